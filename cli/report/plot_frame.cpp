// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/plot_frame.h"

#include "cli/report/svg_parts.h"

namespace {

// Places a plot inside its picture and draws the grid, ticks and axis lines around it as SVG.
// PlotFrame fixes the margins once, and its X and Y then map values to picture coordinates.
// GridAndTicks therefore needs the same scales the frame was built from.
constexpr double kRight = 30;
// The left margin: room for the rotated axis label, and a digit width for
// each digit of the widest tick label.
constexpr double kLeftFixed = 48, kDigitWidth = 7;

}  // namespace

// The width is worked out from `left`, so `left` must stay declared before it in the class. A y
// axis up to 2500 has four digits and gets a left margin of 48 + 4 * 7 = 76.
PlotFrame::PlotFrame(double pictureWidth, double top, double height, const Scale& x, const Scale& y)
    : left(kLeftFixed + kDigitWidth * static_cast<double>(Whole(y.top).size())),
      width(pictureWidth - left - kRight),
      top(top),
      height(height),
      xTop_(x.top),
      yTop_(y.top) {}

std::string GridAndTicks(const PlotFrame& frame, const Scale& x, const Scale& y) {
    std::string svg;
    const double bottom = frame.top + frame.height;
    // The extra thousandth of a step keeps the topmost tick should rounding put the sum slightly
    // above the top.
    for (double value = 0; value <= y.top + y.step / 1000; value += y.step) {
        svg += SvgLine(frame.left, frame.Y(value), frame.left + frame.width, frame.Y(value),
                       "class=\"grid\"");
        svg += SvgText(frame.left - 8, frame.Y(value) + 4, Whole(value), "end");
    }
    for (double value = 0; value <= x.top + x.step / 1000; value += x.step) {
        svg += SvgLine(frame.X(value), bottom, frame.X(value), bottom + 5, "class=\"axis\"");
        svg += SvgText(frame.X(value), bottom + 20, Whole(value), "middle");
    }
    return svg;
}

std::string AxisLines(const PlotFrame& frame) {
    const double bottom = frame.top + frame.height;
    return SvgLine(frame.left, frame.top, frame.left, bottom, "class=\"axis\"") +
           SvgLine(frame.left, bottom, frame.left + frame.width, bottom, "class=\"axis\"");
}
