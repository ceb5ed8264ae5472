// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/plot_scale.h"

#include <algorithm>
#include <cmath>

// Chooses round tick steps for an axis and ends the axis on a tick.
std::string Whole(double value) { return std::to_string(std::llround(value)); }

double TickStep(double top) {
    const double rough = std::max(top / 5, 1.0);
    const double power = std::pow(10, std::floor(std::log10(rough)));
    // The smallest factor that reaches `rough` wins: a top of 1100 gives rough 220 and power 100,
    // so the step is 250.
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
        // Below ten, 2.5 would give a step that is not whole.
        if (factor == 2.5 && power < 10) continue;
        if (factor * power >= rough) return factor * power;
    }
    return 10 * power;
}

Scale::Scale(double largest) : step(TickStep(largest)), top(std::ceil(largest / step) * step) {}
