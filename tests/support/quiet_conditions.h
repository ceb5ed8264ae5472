// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "benchmark_page/benchmark_page.h"

// Services whose run conditions give no notes, so that a completion box shows
// its message alone whatever the machine running the tests is doing.
inline BenchmarkPageLogic::Services QuietConditions(BenchmarkPageLogic::Services services = {}) {
    services.beginConditions = [](TestKind test) {
        RunConditions conditions;
        conditions.test = test;
        return conditions;
    };
    services.endConditions = [](RunConditions&) {};
    return services;
}
