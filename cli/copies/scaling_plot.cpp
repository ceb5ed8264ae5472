// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/scaling_plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cli/report/plot_scale.h"
#include "cli/report/svg_parts.h"
#include "results/categories.h"

namespace {

constexpr double kWidth = 720, kHeight = 440;
constexpr double kRight = 30, kTop = 60, kBottom = 70;
constexpr double kPlotHeight = kHeight - kTop - kBottom;
// The left margin: room for the rotated axis label, and a digit width for
// each digit of the widest tick label.
constexpr double kLeftFixed = 48, kDigitWidth = 7;

class Plot {
public:
    Plot(const Scale& x, const Scale& y)
        : left(kLeftFixed + kDigitWidth * static_cast<double>(Whole(y.top).size())),
          width(kWidth - left - kRight),
          xTop_(x.top),
          yTop_(y.top) {}
    double X(double copies) const { return left + copies / xTop_ * width; }
    double Y(double score) const { return kTop + kPlotHeight - score / yTop_ * kPlotHeight; }

    const double left, width;

private:
    double xTop_, yTop_;
};

std::string Axes(const Plot& plot, const Scale& xScale, const Scale& yScale) {
    std::string svg;
    for (double y = 0; y <= yScale.top + yScale.step / 1000; y += yScale.step) {
        svg += SvgLine(plot.left, plot.Y(y), plot.left + plot.width, plot.Y(y), "class=\"grid\"");
        svg += SvgText(plot.left - 8, plot.Y(y) + 4, Whole(y), "end");
    }
    for (double x = 0; x <= xScale.top + xScale.step / 1000; x += xScale.step) {
        svg += SvgLine(plot.X(x), kTop + kPlotHeight, plot.X(x), kTop + kPlotHeight + 5,
                       "class=\"axis\"");
        svg += SvgText(plot.X(x), kTop + kPlotHeight + 20, Whole(x), "middle");
    }
    svg += SvgLine(plot.left, kTop, plot.left, kTop + kPlotHeight, "class=\"axis\"");
    svg += SvgLine(plot.left, kTop + kPlotHeight, plot.left + plot.width, kTop + kPlotHeight,
                   "class=\"axis\"");
    return svg;
}

std::string Points(const Plot& plot, const std::vector<std::pair<double, double>>& points) {
    std::string list;
    for (const auto& point : points)
        list += SvgNumber(plot.X(point.first)) + "," + SvgNumber(plot.Y(point.second)) + " ";
    return list;
}

}  // namespace

std::string ScalingSvg(const ScalingReport& report) {
    const char* category = CategoryOf(report.test).name;
    const double one = report.rows.empty() ? 0 : report.rows.front().totals.totalScore;
    double xTop = 1, measuredTop = 0;
    std::vector<std::pair<double, double>> measured, ideal{{0, 0}};
    for (const ScalingRow& row : report.rows) {
        xTop = std::max(xTop, static_cast<double>(row.copies));
        measuredTop = std::max(measuredTop, static_cast<double>(row.totals.totalScore));
        measured.emplace_back(row.copies, row.totals.totalScore);
    }
    ideal.emplace_back(xTop, one * xTop);
    const Scale xScale(xTop), yScale(std::max({measuredTop, one * xTop, 1.0}));
    const Plot plot(xScale, yScale);

    std::string svg =
        SvgStart(kWidth, kHeight,
                 ".axis{stroke:#222;stroke-width:1}.grid{stroke:#ddd;stroke-width:1}"
                 ".ideal{stroke:#888;stroke-width:1.5;stroke-dasharray:6 4;fill:none}"
                 ".measured{stroke:#1f5fa8;stroke-width:2;fill:none}.point{fill:#1f5fa8}");
    svg += SvgText(kWidth / 2, 22,
                   std::string(category) + " test in parallel copies, " +
                       std::to_string(report.seconds) + " s per run, " +
                       OnlineCpusText(report.onlineCpus),
                   "middle", " font-size=\"15\" font-weight=\"bold\"");
    svg += SvgText(kWidth / 2, 42, report.description, "middle");
    svg += Axes(plot, xScale, yScale);
    svg += "<polyline class=\"ideal\" points=\"" + Points(plot, ideal) + "\"/>\n";
    svg += "<polyline class=\"measured\" points=\"" + Points(plot, measured) + "\"/>\n";
    for (const auto& point : measured)
        svg += "<circle class=\"point\" cx=\"" + SvgNumber(plot.X(point.first)) + "\" cy=\"" +
               SvgNumber(plot.Y(point.second)) + "\" r=\"3.5\"/>\n";
    svg += SvgText(plot.left + plot.width / 2, kHeight - 20,
                   "copies running at once (processes of 2 worker threads each)", "middle");
    const std::string yLabel = std::string("total ") + category + " score (points)";
    svg += "<text transform=\"translate(22 " + SvgNumber(kTop + kPlotHeight / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">" + XmlEscaped(yLabel) + "</text>\n";
    // The legend, top left inside the plot.
    const double lx = plot.left + 16, ly = kTop + 16;
    svg += SvgLine(lx, ly, lx + 28, ly, "class=\"measured\"");
    svg += SvgText(lx + 36, ly + 4, "measured total score", "start");
    svg += SvgLine(lx, ly + 18, lx + 28, ly + 18, "class=\"ideal\"");
    svg += SvgText(lx + 36, ly + 22, "ideal: copies \u00d7 the one-copy score", "start");
    return svg + "</svg>\n";
}
