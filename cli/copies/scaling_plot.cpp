// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/scaling_plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cli/report/plot_frame.h"
#include "cli/report/plot_scale.h"
#include "cli/report/svg_parts.h"
#include "results/categories.h"

namespace {

// Draws a scaling report as one SVG string. ScalingSvg collects the measured points and the ideal
// line in copies and score points, sizes both scales to hold them, and PlotFrame then turns those
// values into picture coordinates. Elements are appended from back to front, since SVG paints
// later ones over earlier ones.
constexpr double kWidth = 720, kHeight = 440;
constexpr double kTop = 60, kBottom = 70;
// 440 less the margins of 60 and 70 leaves 310 for the plot itself.
constexpr double kPlotHeight = kHeight - kTop - kBottom;

std::string Axes(const PlotFrame& plot, const Scale& xScale, const Scale& yScale) {
    return GridAndTicks(plot, xScale, yScale) + AxisLines(plot);
}

// Gives the points attribute of a polyline: x,y pairs set apart by spaces, in picture coordinates.
// No points give an empty string.
std::string Points(const PlotFrame& plot, const std::vector<std::pair<double, double>>& points) {
    std::string list;
    for (const auto& point : points)
        list += SvgNumber(plot.X(point.first)) + "," + SvgNumber(plot.Y(point.second)) + " ";
    return list;
}

}  // namespace

std::string ScalingSvg(const ScalingReport& report) {
    const char* category = CategoryOf(report.test).name;
    // The first row is the base of the ideal line, so the one-copy row must lead, as
    // RunScalingSteps arranges.
    const double one = report.rows.empty() ? 0 : report.rows.front().totals.totalScore;
    // Starting at 1 keeps the range of the copies axis above zero when there are no rows.
    double xTop = 1, measuredTop = 0;
    std::vector<std::pair<double, double>> measured, ideal{{0, 0}};
    for (const ScalingRow& row : report.rows) {
        xTop = std::max(xTop, static_cast<double>(row.copies));
        measuredTop = std::max(measuredTop, static_cast<double>(row.totals.totalScore));
        measured.emplace_back(row.copies, row.totals.totalScore);
    }
    // Two points make the line: with a one-copy score of 1000 and up to 8 copies it runs from 0,0
    // to 8,8000.
    ideal.emplace_back(xTop, one * xTop);
    // The height must take in whichever line is taller, and the 1.0 keeps the range above zero
    // when every score is 0.
    const Scale xScale(xTop), yScale(std::max({measuredTop, one * xTop, 1.0}));
    const PlotFrame plot(kWidth, kTop, kPlotHeight, xScale, yScale);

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
    // Moved first and turned afterwards, the text spins about its own middle at 22,215 and reads
    // upwards.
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
