/*
 * Builds a fixed-width progress line from a count, a total and the elapsed time: a 30-cell bar,
 * the percentage and either the rate or a dash.
 */
#include "progress_line.h"

#include <algorithm>
#include <cstdio>

namespace quendal::cli {

namespace {

constexpr int kBarWidth = 30;
// Below this the rate says more about the start-up than about the line.
constexpr double kMinSecondsForRate = 0.2;

} // namespace

std::string progressLine(long done, long total, double elapsedSeconds, const std::string& unit) {
    // A total of zero or less counts as one, so the divisions never divide by zero; e.g. done 15
    // of 30 gives 50 % and 15 filled cells.
    total = std::max(total, 1L);
    done = std::clamp(done, 0L, total);
    const int percent = static_cast<int>(done * 100 / total);
    const int filled = static_cast<int>(done * kBarWidth / total);
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "]";
    char numbers[64];
    if (elapsedSeconds >= kMinSecondsForRate)
        std::snprintf(numbers, sizeof numbers, " %3d %%  %9.1f %s/s", percent,
                      static_cast<double>(done) / elapsedSeconds, unit.c_str());
    else
        std::snprintf(numbers, sizeof numbers, " %3d %%  %9s %s/s", percent, "-", unit.c_str());
    return line + numbers;
}

} // namespace quendal::cli
