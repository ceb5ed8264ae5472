// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/report/plot_scale.h"

// Where a picture's plot lies: below its `top`, `height` high, and from a left
// edge that leaves room for the rotated axis label and the widest y tick label
// to the picture's right margin.
class PlotFrame {
public:
    PlotFrame(double pictureWidth, double top, double height, const Scale& x, const Scale& y);
    double X(double value) const { return left + value / xTop_ * width; }
    double Y(double value) const { return top + height - value / yTop_ * height; }

    const double left, width, top, height;

private:
    double xTop_, yTop_;
};

// The y axis' grid lines with their labels, then the x axis' ticks with theirs.
std::string GridAndTicks(const PlotFrame& frame, const Scale& x, const Scale& y);

// The y and the x axis' lines.
std::string AxisLines(const PlotFrame& frame);
