#pragma once

#include <string>

namespace quendal::cli {

// "quendal-cli 0.1.0 (commit 1a2b3c4d5e, Release)": what --version prints.
std::string cliVersionText();

} // namespace quendal::cli
