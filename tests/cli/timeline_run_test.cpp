// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli_process.h"
#include "private_x_server.h"

namespace {

// The 2D test counts each phase in a slot of its own, which the phase's end
// overwrites with its rate: a timeline that did not follow the page's phase
// timers would read rates as counts. Each phase's samples are the drawings
// of that phase, about as many a second as the run's own rate says.
TEST(TimelineRun, TheTwoDTimelineFollowsItsPhases) {
    PrivateXServer server;
    if (server.DisplayName().empty()) GTEST_SKIP() << server.Error();
    const CliOutcome outcome =
        RunCliProcess({"2d", "--seconds", "3", "--json"}, {{"DISPLAY", server.DisplayName()}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    EXPECT_FALSE(json.contains("precise_score"));

    std::map<int, std::vector<double>> byPhase;
    int lastPhase = 0;
    for (const nlohmann::json& sample : json.at("samples")) {
        const int phase = sample.at("phase");
        EXPECT_GE(phase, lastPhase);
        lastPhase = phase;
        ASSERT_EQ(sample.at("rates").size(), 1u);
        byPhase[phase].push_back(sample.at("rates")[0]);
    }
    ASSERT_EQ(byPhase.size(), 3u) << outcome.out;
    // Characters are 16 to a drawing of the text; ellipses and frames one each.
    const double perDrawing[] = {16, 1, 1};
    for (auto& [phase, rates] : byPhase) {
        SCOPED_TRACE(phase);
        std::sort(rates.begin(), rates.end());
        const double median = rates[rates.size() / 2];
        const double runRate =
            json.at("rates")[phase].at("value").get<double>() / perDrawing[phase];
        EXPECT_GT(median, runRate / 3) << outcome.out;
        EXPECT_LT(median, runRate * 3) << outcome.out;
    }
}

}  // namespace
