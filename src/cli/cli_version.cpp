/*
 * Builds the --version text from the build-time QUENDAL_VERSION and QUENDAL_BUILD macros.
 */
#include "cli_version.h"

namespace quendal::cli {

std::string cliVersionText() {
    return std::string("quendal-cli ") + QUENDAL_VERSION + " (" + QUENDAL_BUILD + ")";
}

} // namespace quendal::cli
