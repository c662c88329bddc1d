// quendal-cli's command line: the arguments, cut at NUL bytes, parsed as the
// program parses them (nothing is opened or run). Properties: no exception
// escapes the parser; a command line it accepts names a command and holds
// usable options; one it refuses says why, or printed help or the version.
#include "cli_app.h"
#include "fuzz_bytes.h"

#include <sstream>

namespace {

std::vector<std::string> argumentsOf(std::string_view bytes) {
    std::vector<std::string> argv;
    while (!bytes.empty() && argv.size() < 32) {
        const std::size_t end = std::min(bytes.find('\0'), bytes.size());
        argv.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return argv;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendal;
    const fuzz::FuzzBytes in(data, size);
    std::ostringstream out;
    std::ostringstream err;
    cli::CliApp app(out, err);
    std::string error;
    const auto options = app.parse(argumentsOf(in.rest()), error);
    if (!options) {
        fuzz::require(!error.empty() || !out.str().empty(), "a refused command line says why");
        return 0;
    }
    fuzz::require(!options->command.empty(), "an accepted command line names a command");
    fuzz::require(options->timeoutMs > 0, "a positive time-out");
    const auto type = static_cast<int>(options->type);
    fuzz::require(type >= 0 && type <= 2, "a controller type");
    fuzz::require(options->address.empty() ||
                      (options->address.size() == 1 &&
                       std::string_view("0123456789ABCDEF").find(options->address[0]) !=
                           std::string_view::npos),
                  "a bus address");
    return 0;
}
