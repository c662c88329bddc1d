#include "cli_version.h"

#include "app/build_info.h"

namespace quendal::cli {

std::string cliVersionText() {
    return std::string("quendal-cli ") + BuildInfo::version() + " (" + BuildInfo::build() + ")";
}

} // namespace quendal::cli
