#pragma once

#include <string>

namespace quendal::cli {

// The progress line drawn on a terminal: a bar, the percentage and the rate,
// e.g. "[##########..........]  50 %     123.4 lines/s". `done` of `total`
// items after `elapsedSeconds`; always the same width, so redrawing it after
// a carriage return covers the previous one.
std::string progressLine(long done, long total, double elapsedSeconds, const std::string& unit);

} // namespace quendal::cli
