// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A value rounded to a whole number, as the pictures' tick labels show it.
std::string Whole(double value);

// A whole step of 1, 2, 2.5 or 5 times a power of ten that cuts [0, top]
// into at most five parts.
double TickStep(double top);

// The axis' top: the first tick at or above the largest value.
struct Scale {
    explicit Scale(double largest);
    double step;
    double top;
};
