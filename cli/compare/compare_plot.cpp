// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_plot.h"

#include <algorithm>
#include <cmath>

#include "cli/compare/compare_text.h"
#include "cli/report/svg_parts.h"

namespace {

// Draws a comparison report as one SVG string. Each test gets a panel, and its Axis is fitted to
// that test's own scores, so positions in two panels are not on one scale. Panel hands the same
// Axis to the helpers for dots, bars, band and ticks, which keeps them aligned. CompareSvg stacks
// the panels by index below two title lines and ends with a legend. SVG paints in document order,
// so the order in which the strings are appended decides what lies on top.
constexpr double kWidth = 760, kLeft = 60, kRight = 30;
constexpr double kHead = 56, kPanel = 120;
// 760 - 60 - 30 = 670 units are left for the scores.
constexpr double kAxisWidth = kWidth - kLeft - kRight;
// Within a panel: the caption, then the rows of BASE and NEW, then the axis.
constexpr double kCaption = 18, kBaseRow = 44, kNewRow = 70, kAxis = 90;

// One test's axis: its lowest and highest value with a margin.
class Axis {
public:
    // Needs at least one score, since the smallest and largest are dereferenced below.
    // BuildComparison keeps this by comparing only tests with runs on both sides.
    explicit Axis(const TestComparison& test) {
        std::vector<double> all = test.base.runs.scores;
        all.insert(all.end(), test.next.runs.scores.begin(), test.next.runs.scores.end());
        // The interval's ends can lie beyond every dot, so they widen the axis too and the band
        // fits in.
        if (HasInterval(test))
            for (double end :
                 {IntervalEnd(test, test.percent.low), IntervalEnd(test, test.percent.high)})
                all.push_back(end);
        const auto [lowest, highest] = std::minmax_element(all.begin(), all.end());
        // Scores from 100 to 200 get a margin of 8, thus an axis from 92 to 208. The second term
        // keeps the width above 0 when all values are equal, or X would divide by 0: 100 alone
        // gives 99 to 101.
        const double margin = std::max((*highest - *lowest) * 0.08, std::max(*highest, 1.0) * 0.01);
        low_ = std::max(0.0, *lowest - margin);
        high_ = *highest + margin;
    }
    // Linear from low_ at 60 to high_ at 730: on an axis from 92 to 208, a score of 150 lands at
    // 395.
    double X(double score) const { return kLeft + (score - low_) / (high_ - low_) * kAxisWidth; }
    double Low() const { return low_; }
    double High() const { return high_; }

    // For these two verdicts Compare returns before it fills in `percent`, so there is no interval
    // to draw.
    static bool HasInterval(const TestComparison& test) {
        return test.verdict != Verdict::TooFewRuns && test.verdict != Verdict::NoBaseline;
    }
    // Where a difference in per cent of BASE's median lands in scores.
    static double IntervalEnd(const TestComparison& test, double percent) {
        // Undoes the scaling in Compare: with a median of 200, an end at 5 % lies at 210.
        return test.base.median * (1 + percent / 100);
    }

private:
    double low_ = 0, high_ = 1;
};

std::string Dots(const Axis& axis, const std::vector<double>& scores, double y, const char* kind) {
    std::string svg;
    for (double score : scores)
        svg += "<circle class=\"" + std::string(kind) + "\" cx=\"" + SvgNumber(axis.X(score)) +
               "\" cy=\"" + SvgNumber(y) + "\" r=\"4\"/>\n";
    return svg;
}

std::string MedianBar(const Axis& axis, double median, double y) {
    return SvgLine(axis.X(median), y - 10, axis.X(median), y + 10, "class=\"median\"");
}

std::string IntervalBand(const Axis& axis, const TestComparison& test, double y) {
    const double from = axis.X(Axis::IntervalEnd(test, test.percent.low));
    const double to = axis.X(Axis::IntervalEnd(test, test.percent.high));
    // At least one unit wide, so that an interval whose ends coincide still shows.
    return "<rect class=\"interval\" x=\"" + SvgNumber(from) + "\" y=\"" + SvgNumber(y - 8) +
           "\" width=\"" + SvgNumber(std::max(to - from, 1.0)) + "\" height=\"16\"/>\n";
}

std::string AxisLine(const Axis& axis, double y) {
    std::string svg = SvgLine(kLeft, y, kLeft + kAxisWidth, y, "class=\"axis\"");
    for (int step = 0; step <= 4; ++step) {
        // Five ticks at the quarters: 92, 121, 150, 179 and 208 on an axis from 92 to 208. Only
        // the label is rounded, the tick stays at the exact value.
        const double score = axis.Low() + (axis.High() - axis.Low()) * step / 4;
        svg += SvgLine(axis.X(score), y, axis.X(score), y + 4, "class=\"axis\"");
        svg += SvgText(axis.X(score), y + 16, ScoreText(std::round(score)), "middle");
    }
    return svg;
}

std::string Panel(const TestComparison& test, double top) {
    const Axis axis(test);
    std::string svg = SvgText(kLeft, top + kCaption, test.test + ": " + VerdictSentence(test),
                              "start", " font-weight=\"bold\"");
    svg += SvgText(kLeft - 8, top + kBaseRow + 4, "BASE", "end");
    svg += SvgText(kLeft - 8, top + kNewRow + 4, "NEW", "end");
    // The band goes first so that NEW's dots and median bar are painted over it.
    if (Axis::HasInterval(test)) svg += IntervalBand(axis, test, top + kNewRow);
    svg += Dots(axis, test.base.runs.scores, top + kBaseRow, "base");
    svg += Dots(axis, test.next.runs.scores, top + kNewRow, "new");
    svg += MedianBar(axis, test.base.median, top + kBaseRow);
    svg += MedianBar(axis, test.next.median, top + kNewRow);
    return svg + AxisLine(axis, top + kAxis);
}

}  // namespace

std::string CompareSvg(const CompareReport& report) {
    // Two tests give 56 + 2 * 120 + 40 = 336, where the last 40 hold the legend.
    const double height = kHead + kPanel * static_cast<double>(report.tests.size()) + 40;
    std::string svg =
        SvgStart(kWidth, height,
                 ".axis{stroke:#222;stroke-width:1}.median{stroke:#222;stroke-width:2}"
                 ".base{fill:#888;fill-opacity:0.7}.new{fill:#1f5fa8;fill-opacity:0.7}"
                 ".interval{fill:#1f5fa8;fill-opacity:0.15;stroke:#1f5fa8;stroke-width:1}");
    svg += SvgText(kWidth / 2, 22, "BASE: " + report.basePath, "middle", " font-size=\"14\"");
    svg += SvgText(kWidth / 2, 40, "NEW: " + report.newPath, "middle", " font-size=\"14\"");
    for (std::size_t i = 0; i < report.tests.size(); ++i)
        svg += Panel(report.tests[i], kHead + kPanel * static_cast<double>(i));
    svg += SvgText(kLeft, height - 14,
                   "dots: the runs' scores; bars: each side's median; band: the interval of "
                   "the difference, laid from BASE's median",
                   "start", " font-size=\"11\"");
    return svg + "</svg>\n";
}
