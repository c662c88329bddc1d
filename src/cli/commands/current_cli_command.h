#pragma once

#include "../cli_command.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace quendal {
class EndstufenSettings;
}

namespace quendal::cli {

// The power stage of one axis:
//   current AXIS                      prints the settings in amperes and words
//   current AXIS [--stop A] [--run A] [--boost A] [--resolution N] [--delay MS]
//                                     writes the given values, then "SA", and prints them
//   ... --json                        prints them as one JSON object instead
// Every value is checked against the controller type's range (and the
// current scale of parameter 48) before anything is written.
class CurrentCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    bool writes() const;
    // Puts the given values into `settings`; false with the reason on err.
    bool take(EndstufenSettings& settings, CliContext& context) const;
    static void print(const EndstufenSettings& settings, std::ostream& out);
    static nlohmann::ordered_json asJson(const EndstufenSettings& settings);

    int m_axis = 0;
    std::optional<double> m_stop;
    std::optional<double> m_run;
    std::optional<double> m_boost;
    std::optional<int> m_resolution;
    std::optional<int> m_delay;
    bool m_json = false;
};

} // namespace quendal::cli
