// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/timeline_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/kind_descriptor.h"
#include "cli/report/plot_frame.h"
#include "cli/report/plot_scale.h"
#include "cli/report/svg_parts.h"
#include "cli/stats/median_interval.h"

namespace {

// Draws a run's timeline as one standalone SVG string. TimelineSvg has LinesOf regroup the samples
// into one line for each slot and turn their rates into percentages of that line's median, then
// takes the axis tops from the run's length and the highest point. A single PlotFrame built on
// those scales places the grid, the median line and the curves, so they agree with each other.
// Elements are appended in painting order, later ones on top. Curves and legend both pick a colour
// by the line's index, which keeps them matched.
constexpr double kWidth = 720, kHeight = 490;
constexpr double kTop = 60, kBottom = 120;
// 490 - 60 - 120 leaves 310 for the plot. The 120 below it must hold the axis label, both figures
// and the legend, whose baseline lies 104 under the plot.
constexpr double kPlotHeight = kHeight - kTop - kBottom;
// Taken modulo their number, so a fifth line gets the first colour again.
constexpr const char* kColours[] = {"#1f5fa8", "#c0392b", "#2e8b57", "#8e44ad"};

// One worker's samples in one phase, as (seconds, per cent of their median).
struct Line {
    std::string name;
    std::vector<std::pair<double, double>> points;
};

std::string SeriesName(const KindDescriptor& kind, int slot) {
    for (const RateDescriptor& rate : kind.rates)
        if (rate.slot == slot) return rate.metricsName;
    // A slot that the test's descriptor doesn't list still gets a name, so the legend has no blank
    // entry.
    return "worker " + std::to_string(slot);
}

// The slot a worker's phase counted in names it: a test with phases has one worker.
std::vector<Line> LinesOf(const KindDescriptor& kind, const RunTimeline& timeline) {
    std::vector<Line> lines;
    std::vector<std::vector<double>> rates;
    std::vector<int> keys;
    for (const TimelineSample& sample : timeline.samples) {
        for (std::size_t w = 0; w < sample.rates.size(); ++w) {
            // Slots count from 1. Without phases worker 0 is slot 1 and worker 1 is slot 2; with a
            // phase divisor the worker index is ignored, and phase 2 is slot 3.
            const int slot = 1 + (kind.phaseDivisor != 0 ? sample.phase : static_cast<int>(w));
            const auto at = std::find(keys.begin(), keys.end(), slot);
            // The keys, lines and rates grow together and share this index. For a slot not met
            // before it equals their old size, which is where the three additions below put the
            // new entry.
            const std::size_t i = static_cast<std::size_t>(at - keys.begin());
            if (at == keys.end()) {
                keys.push_back(slot);
                lines.push_back({SeriesName(kind, slot), {}});
                rates.emplace_back();
            }
            // The raw rate is kept for now: the median it is divided by is known only after the
            // last sample.
            lines[i].points.emplace_back(sample.seconds, sample.rates[w]);
            rates[i].push_back(sample.rates[w]);
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Rates of 50, 100 and 110 have the median 100 and become 50, 100 and 110 %; rates of 5,
        // 10 and 11 give the same curve. A median of 0 draws the whole line at 0 instead of
        // dividing by it.
        const double median = SampleMedian(rates[i]);
        for (auto& point : lines[i].points)
            point.second = median > 0 ? point.second / median * 100 : 0;
    }
    return lines;
}

std::string Axes(const PlotFrame& plot, const Scale& xScale, const Scale& yScale) {
    // The median line sits at 100 for every series, since each was scaled to its own median. It
    // goes after the grid and before the axes, so the axes cover its ends.
    return GridAndTicks(plot, xScale, yScale) +
           SvgLine(plot.left, plot.Y(100), plot.left + plot.width, plot.Y(100),
                   "class=\"median\"") +
           AxisLines(plot);
}

std::string Polyline(const PlotFrame& plot, const Line& line, const char* colour) {
    std::string svg = "<polyline class=\"rate\" stroke=\"" + std::string(colour) + "\" points=\"";
    for (const auto& point : line.points)
        svg += SvgNumber(plot.X(point.first)) + "," + SvgNumber(plot.Y(point.second)) + " ";
    svg += "\"/>\n";
    // The dots also keep a line of one sample visible, as a polyline with a single point draws no
    // stroke.
    for (const auto& point : line.points)
        svg += "<circle cx=\"" + SvgNumber(plot.X(point.first)) + "\" cy=\"" +
               SvgNumber(plot.Y(point.second)) + "\" r=\"3\" fill=\"" + colour + "\"/>\n";
    return svg;
}

std::string StabilityLine(const RunTimeline& timeline) {
    if (!timeline.stability) return "too few samples, or cycles in them, for a stability figure";
    char text[96];
    std::snprintf(text, sizeof text, "stability %.3f (the lowest sample over its median)",
                  *timeline.stability);
    return text;
}

}  // namespace

std::string TimelineSvg(const RunReport& report) {
    const KindDescriptor& kind = DescriptorOf(report.test);
    const RunTimeline timeline = report.timeline.value_or(RunTimeline{});
    const std::vector<Line> lines = LinesOf(kind, timeline);
    // The last sample ends a few milliseconds after the run's length: the axis stops there.
    const double xTop = std::max<double>(report.seconds, 1);
    // Starting at 110 keeps the median line at 100 under the top even without samples. A highest
    // point of 140 raises the top to 140.
    double yTop = 110;
    for (const Line& line : lines)
        for (const auto& point : line.points) yTop = std::max(yTop, point.second);
    const Scale xScale(xTop), yScale(yTop);
    const PlotFrame plot(kWidth, kTop, kPlotHeight, xScale, yScale);

    std::string svg = SvgStart(kWidth, kHeight,
                               ".axis{stroke:#222;stroke-width:1}.grid{stroke:#ddd;stroke-width:1}"
                               ".median{stroke:#888;stroke-width:1.5;stroke-dasharray:6 4}"
                               ".rate{stroke-width:2;fill:none}");
    svg += SvgText(kWidth / 2, 22,
                   std::string(kind.category.name) + " test timeline, " +
                       std::to_string(report.seconds) + " s run",
                   "middle", " font-size=\"15\" font-weight=\"bold\"");
    svg += SvgText(kWidth / 2, 42, report.record.description, "middle");
    svg += Axes(plot, xScale, yScale);
    for (std::size_t i = 0; i < lines.size(); ++i)
        svg += Polyline(plot, lines[i], kColours[i % std::size(kColours)]);
    svg += SvgText(plot.left + plot.width / 2, kTop + kPlotHeight + 40,
                   "seconds since the run started (each sample at its end)", "middle");
    svg += "<text transform=\"translate(22 " + SvgNumber(kTop + kPlotHeight / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">rate (% of its median)</text>\n";
    svg += SvgText(plot.left + plot.width / 2, kTop + kPlotHeight + 60, StabilityLine(timeline),
                   "middle");
    // Without a fall this row stays blank; the legend below keeps its place either way.
    if (timeline.fall)
        svg += SvgText(plot.left + plot.width / 2, kTop + kPlotHeight + 78,
                       RateFallNote(*timeline.fall).text, "middle");
    // The legend, in a row under the axis' label and the figures.
    double lx = plot.left;
    const double ly = kTop + kPlotHeight + 104;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string style =
            "class=\"rate\" stroke=\"" + std::string(kColours[i % std::size(kColours)]) + "\"";
        // Drawn 4 above the text's baseline, so the stroke runs beside the middle of the letters.
        svg += SvgLine(lx, ly - 4, lx + 28, ly - 4, style.c_str());
        svg += SvgText(lx + 36, ly, lines[i].name, "start");
        // The text's width is estimated at 8 units a byte, as nothing here measures it: a name of
        // 6 bytes moves the next entry on by 36 + 48 + 20 = 104.
        lx += 36 + 8 * static_cast<double>(lines[i].name.size()) + 20;
    }
    svg += SvgLine(lx, ly - 4, lx + 28, ly - 4, "class=\"median\"");
    svg += SvgText(lx + 36, ly, "median", "start");
    return svg + "</svg>\n";
}
