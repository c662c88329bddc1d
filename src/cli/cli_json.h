#pragma once

#include "cli_command.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quendal::cli {

// --json for commands that print lists or values, for scripts. A command
// adds it in two steps:
//   define():  addJsonFlag(*subcommand, m_json);
//   run():     if (m_json) { ...build a nlohmann::json value...;
//                            printJson(context.out, value); }
// A command that already prints its result as text can keep that code and
// convert the text: captureOutput() runs it with stdout caught. The JSON is
// one value on stdout followed by a newline; diagnostics stay on stderr, and
// nothing is printed on stdout when the command fails.
void addJsonFlag(CLI::App& command, bool& json);
void printJson(std::ostream& out, const nlohmann::ordered_json& value);

// Runs `print` with context.out replaced by a buffer; returns its status and
// the lines it printed (without line ends) in `lines`.
int captureOutput(CliContext& context, const std::function<int(CliContext&)>& print,
                  std::vector<std::string>& lines);

} // namespace quendal::cli
