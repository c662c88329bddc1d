/*
 * Helpers for the --json flag: registering it, printing a value indented by two spaces, and
 * running a text-printing command with its stdout caught into lines.
 */
#include "cli_json.h"

#include <CLI/CLI.hpp>

#include <sstream>

namespace quendal::cli {

void addJsonFlag(CLI::App& command, bool& json) {
    command.add_flag("--json", json, "Print the result as JSON (one value on stdout)");
}

void printJson(std::ostream& out, const nlohmann::ordered_json& value) {
    out << value.dump(2) << std::endl;
}

int captureOutput(CliContext& context, const std::function<int(CliContext&)>& print,
                  std::vector<std::string>& lines) {
    std::ostringstream buffer;
    // The capturing context is built without `in`, so print() sees a null input stream.
    CliContext captured{context.options, context.link, context.op, buffer, context.err};
    const int status = print(captured);
    std::istringstream text(buffer.str());
    for (std::string line; std::getline(text, line);) {
        // Strips the CR of CR LF line ends so that each captured line holds only its text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return status;
}

} // namespace quendal::cli
