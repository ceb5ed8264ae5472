// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/scoring.h"

#include <cstdio>

#include "platform/translation.h"

std::uint32_t ScoreOf(TestKind kind, const std::uint32_t* c) {
    using U = std::uint64_t;
    switch (kind) {
        case TestKind::Cpu:
            return static_cast<std::uint32_t>((2 * U{c[1]} + c[2]) / 3);
        case TestKind::Fpu:
            return static_cast<std::uint32_t>((3 * U{c[1]} + c[2]) >> 2);
        case TestKind::Card2D:
            return static_cast<std::uint32_t>((6 * U{c[1]} + 400 * U{c[2]} + 3000 * U{c[3]}) / 11);
        case TestKind::Hdd:
            return static_cast<std::uint32_t>(((3 * U{c[2]} + 2 * U{c[1]}) >> 10) / 5);
        default:
            return 0;
    }
}

std::string ResultLine(TestKind kind, std::uint32_t score, const std::uint32_t* c) {
    using platform::Translated;
    char line[128];
    switch (kind) {
        case TestKind::Cpu:
        case TestKind::Fpu:
            std::snprintf(
                line, sizeof line,
                Translated(N_("Result: %1$u (%2$u matrix mult, %3$u list sort).")).c_str(), score,
                c[1], c[2]);
            break;
        case TestKind::Card2D:
            std::snprintf(
                line, sizeof line,
                Translated(
                    N_("Result: %1$u (%2$u chars/s, %3$u ellipses/s, %4$u FPS with BitBlt)."))
                    .c_str(),
                score, c[1], c[2], c[3]);
            break;
        case TestKind::Hdd:
            std::snprintf(
                line, sizeof line,
                Translated(N_("Result: %1$u (%2$u KB/s read, %3$u KB/s  write).")).c_str(), score,
                c[2] >> 10, c[1] >> 10);
            break;
        default:
            return std::string();
    }
    return line;
}

std::vector<std::uint32_t> CountsInFileOrder(TestKind kind, const std::uint32_t* c) {
    switch (kind) {
        case TestKind::Card2D:
            return {c[1], c[2], c[3]};
        case TestKind::Hdd:
            return {c[2], c[1]};
        default:
            return {c[1], c[2]};
    }
}
