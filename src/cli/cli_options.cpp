/*
 * Declares quendal-cli's global options on a CLI11 app and binds them to the fields of CliOptions.
 * Options with a custom format (--type, --address, --timeout) carry a validator that rejects bad
 * text with a one-line reason. Their callbacks then store the parsed value.
 */
#include "cli_options.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <string_view>

namespace quendal::cli {

namespace {

// "0".."F" (either case) or "none"; returns the address ("" for none).
std::optional<std::string> addressFromText(const std::string& text) {
    // "none" selects no address, stored as the empty string.
    if (text == "none")
        return std::string();
    if (text.size() != 1)
        return std::nullopt;
    // Case is folded, so "a" is stored as "A"; anything other than a single hex digit is rejected.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (std::string_view("0123456789ABCDEF").find(c) == std::string_view::npos)
        return std::nullopt;
    return std::string(1, c);
}

} // namespace

void CliOptions::define(CLI::App& app) {
    app.add_option("--port", port, "Serial device of the controller, e.g. /dev/ttyUSB0")
        ->type_name("DEVICE");
    app.add_option(
           "--params", params,
           "Port settings \"baud, parity, data bits, stop bits\" (default \"115200, n, 8, 1\")")
        ->type_name("SETTINGS");
    app.add_option_function<std::string>(
           "--type", [this](const std::string& v) { type = *controllerTypeFromName(v); },
           "Controller type: qra, vkl or prq (default vkl)")
        ->type_name("qra|vkl|prq")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                return controllerTypeFromName(v) ? ""
                                                 : "must be qra, vkl or prq, not \"" + v + "\"";
            },
            "", "type"));
    app.add_option_function<std::string>(
           "--address", [this](const std::string& v) { address = *addressFromText(v); },
           "Bus address 0 to F, or none (default 0)")
        ->type_name("0..F|none")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                return addressFromText(v) ? "" : "must be 0 to F or none, not \"" + v + "\"";
            },
            "", "address"));
    app.add_flag("--checksum", checksum, "Frames carry a checksum");
    app.add_option("--timeout", timeoutMs, "Reply time-out in milliseconds (default 5000)")
        ->type_name("MS")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                int value = 0;
                std::size_t used = 0;
                try {
                    // Rejects partial and non-numeric text. For example, "12ms" parses only 2 of 4
                    // characters, "abc" throws and sets used to 0, and "0" fails value > 0.
                    value = std::stoi(v, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                return used == v.size() && value > 0 ? ""
                                                     : "must be a positive number of milliseconds";
            },
            "", "timeout"));
    app.add_option_function<std::string>(
           "--lang", [this](const std::string& v) { english = v == "en"; },
           "Language of the messages: de or en (default en)")
        ->type_name("de|en")
        ->check(CLI::IsMember({"de", "en"}).description(""));
    app.add_flag("-y,--yes", yes, "Answer Yes to every question (e.g. to delete or replace)");
}

} // namespace quendal::cli
