/*
 * Runs "info". report collects the firmware information over the link and prints it for the
 * terminal. With --json, run captures the lines report would print and rebuilds them into one JSON
 * object. A refused query still prints the report but ends with the refused status, which the JSON
 * carries as "refused".
 */
#include "info_cli_command.h"

#include "../cli_json.h"
#include "link/controller_link.h"
#include "link/firmware_information.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

namespace {

// The report's lines as JSON: "Controllertype: VKL" gives the type, each
// "Label:<tab>version" line one processor.
nlohmann::ordered_json reportAsJson(const std::vector<std::string>& lines, bool refused) {
    // Both keys start out present, as an empty type and an empty processor array, even if no line
    // matches.
    nlohmann::ordered_json json{{"controllerType", ""}, {"processors", nlohmann::json::array()}};
    const std::string typeLabel = "Controllertype: ";
    for (const std::string& line : lines) {
        const auto colon = line.find(':');
        // rfind(label, 0) == 0 is a prefix test. The type line is taken here and is never also
        // counted as a processor.
        if (line.rfind(typeLabel, 0) == 0) {
            json["controllerType"] = line.substr(typeLabel.size());
        } else if (colon != std::string::npos) {
            // Tabs after the colon are skipped, so "Main:\t\t1.04" gives name "Main" and version
            // "1.04". A line that ends at the colon gives version "".
            const auto value = line.find_first_not_of('\t', colon + 1);
            json["processors"].push_back(
                {{"name", line.substr(0, colon)},
                 {"version", value == std::string::npos ? "" : line.substr(value)}});
        }
    }
    json["refused"] = refused;
    return json;
}

} // namespace

CLI::App* InfoCliCommand::define(CLI::App& app) {
    CLI::App* info = app.add_subcommand("info", "Print the firmware information of the controller");
    addJsonFlag(*info, m_json);
    return info;
}

int InfoCliCommand::run(CliContext& context) {
    if (!m_json)
        return report(context);
    std::vector<std::string> lines;
    const int status = captureOutput(
        context, [this](CliContext& c) { return report(c); }, lines);
    // JSON is printed only for ok or refused. On a link failure nothing reaches out and the status
    // is returned as is.
    if (status == ExitOk || status == ExitRefused)
        printJson(context.out, reportAsJson(lines, status == ExitRefused));
    return status;
}

int InfoCliCommand::report(CliContext& context) {
    bool refused = false;
    const auto report = FirmwareInformation::collect(context.link, &refused);
    // An empty report means the link failed, and nothing is printed.
    if (!report)
        return ExitLinkFailed;
    context.out << forTerminal(*report) << std::endl;
    // A refused query leaves its line empty: the report is not the controller's.
    return refused ? refusedStatus(context.link, context.err) : ExitOk;
}

} // namespace quendal::cli
