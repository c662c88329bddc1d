/*
 * Implements the current subcommand, which prints or changes one axis's power stage settings on
 * QRA/WRA and VKL controllers. run checks the controller type and axis count and reads the axis's
 * variant. If any setting option was given, take converts the values, then apply writes them and
 * PowerStageSheet keeps them. A fresh EndstufenSettings is then always read back and printed as
 * aligned text or JSON, so the output shows what the controller holds rather than what was
 * requested.
 */
#include "current_cli_command.h"

#include "../cli_json.h"
#include "app/power_string_ids.h"
#include "app/string_table.h"
#include "live/endstufen_settings.h"
#include "live/power_stage_sheet.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iomanip>

namespace quendal::cli {

using Field = EndstufenSettings::Field;

namespace {

// Column width of the labels in print, colon included.
constexpr int kLabelWidth = 18;

// Any field other than the four named gets the delay label.
int labelId(Field field) {
    switch (field) {
    case EndstufenSettings::Stop:
        return sid::CurrentLabelStop;
    case EndstufenSettings::Run:
        return sid::CurrentLabelRun;
    case EndstufenSettings::Boost:
        return sid::CurrentLabelBoost;
    case EndstufenSettings::Resolution:
        return sid::StepResolutionLabel;
    default:
        return sid::DelayTimeLabel;
    }
}

// The current of a slider position in amperes, to the scale's hundredth.
double amperesAt(const PowerStageScale& scale, int position) {
    // Rounds to two decimals: position 13 at 0.1 A a step gives 1.3 rather than
    // 1.3000000000000003.
    return std::round(position * scale.amperePerStep() * 100) / 100;
}

} // namespace

CLI::App* CurrentCliCommand::define(CLI::App& app) {
    CLI::App* command = app.add_subcommand(
        "current", "Print the power stage settings of an axis, or set them (then \"SA\")");
    // CLI11 accepts 1 to 8 here; run also rejects axes beyond what the controller reports.
    command->add_option("AXIS", m_axis, "Axis 1 to 8")->required()->check(CLI::Range(1, 8));
    command->add_option("--stop", m_stop, "Stop current in amperes")->type_name("A");
    command->add_option("--run", m_run, "Run current in amperes")->type_name("A");
    command->add_option("--boost", m_boost, "Boost current in amperes")->type_name("A");
    command
        ->add_option("--resolution", m_resolution, "Step resolution index (QRA/WRA 0-6, VKL 0-256)")
        ->type_name("N");
    command->add_option("--delay", m_delay, "Run current delay time")
        ->type_name("MS")
        ->check(CLI::Range(0, PowerStageScale::kDelayMax));
    addJsonFlag(*command, m_json);
    // Unmatched extra arguments make parsing fail.
    command->allow_extras(false);
    return command;
}

// Any of the five setting options means a write; with none, current only reads.
bool CurrentCliCommand::writes() const {
    return m_stop || m_run || m_boost || m_resolution || m_delay;
}

// Stops at the first out-of-range value after writing the reason to err; fields already set stay
// in settings, but run then returns ExitUsage without applying them.
bool CurrentCliCommand::take(EndstufenSettings& settings, CliContext& context) const {
    const PowerStageScale& scale = settings.scale();
    const auto outside = [&](const std::string& what, const std::string& low,
                             const std::string& high) {
        context.err << "quendal-cli current: "
                    << formatText(tr(sid::PowerValueOutOfRange), {what, low, high}) << "\n";
        return false;
    };
    // Pointers to the optionals let one loop handle the currents in the order stop, run, boost.
    const std::pair<Field, const std::optional<double>*> currents[] = {
        {EndstufenSettings::Stop, &m_stop},
        {EndstufenSettings::Run, &m_run},
        {EndstufenSettings::Boost, &m_boost}};
    for (const auto& [field, amperes] : currents) {
        if (!*amperes)
            continue;
        // positionOf gives no value for amperes the scale cannot hold; the message then gives the
        // range from 0 to currentMax as ampere text.
        const auto position = scale.positionOf(**amperes);
        std::ostringstream given;
        given << "--"
              << (field == EndstufenSettings::Stop  ? "stop"
                  : field == EndstufenSettings::Run ? "run"
                                                    : "boost")
              << " " << **amperes << " A";
        if (!position)
            return outside(given.str(), scale.ampereText(0), scale.ampereText(scale.currentMax()));
        settings.set(field, *position);
    }
    // Resolution is range-checked by settings.set itself; false means outside 0 to resolutionMax.
    if (m_resolution && !settings.set(EndstufenSettings::Resolution, *m_resolution))
        return outside("--resolution " + std::to_string(*m_resolution), "0",
                       std::to_string(scale.resolutionMax()));
    // The delay needs no check here, as CLI11 already limited it to 0 to kDelayMax.
    if (m_delay)
        settings.set(EndstufenSettings::Delay, *m_delay);
    return true;
}

// Header with the axis, its page title and amperes per step, then one line per field: label padded
// to kLabelWidth, the field's text and, except for the delay, its raw value in parentheses.
void CurrentCliCommand::print(const EndstufenSettings& settings, std::ostream& out) {
    out << "axis " << settings.axis() << " (" << tr(PowerStageSheet::pageTitleId(settings.axis()))
        << "), " << settings.scale().ampereText(1) << " a step\n";
    for (int f = 0; f < EndstufenSettings::kFieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        out << std::left << std::setw(kLabelWidth) << tr(labelId(field)) + ":"
            << settings.text(field);
        if (field != EndstufenSettings::Delay)
            out << " (" << settings.value(field) << ")";
        out << "\n";
    }
}

// {"axis": 2, "name": "Axis Y", "amperePerStep": 0.1, "fineScale": false,
//  "stopCurrent": {"position": 10, "amperes": 1.0}, "runCurrent": {...}, "boostCurrent": {...},
//  "stepResolution": {"index": 4, "text": "1/10  Step"}, "delayMs": 150}
nlohmann::ordered_json CurrentCliCommand::asJson(const EndstufenSettings& settings) {
    // Each current appears as both slider position and amperes rounded by amperesAt.
    const PowerStageScale& scale = settings.scale();
    const auto current = [&](Field field) {
        const int position = settings.value(field);
        return nlohmann::ordered_json{{"position", position},
                                      {"amperes", amperesAt(scale, position)}};
    };
    return {{"axis", settings.axis()},
            {"name", tr(PowerStageSheet::pageTitleId(settings.axis()))},
            {"amperePerStep", scale.amperePerStep()},
            {"fineScale", scale.fine()},
            {"stopCurrent", current(EndstufenSettings::Stop)},
            {"runCurrent", current(EndstufenSettings::Run)},
            {"boostCurrent", current(EndstufenSettings::Boost)},
            {"stepResolution",
             {{"index", settings.value(EndstufenSettings::Resolution)},
              {"text", settings.text(EndstufenSettings::Resolution)}}},
            {"delayMs", settings.value(EndstufenSettings::Delay)}};
}

int CurrentCliCommand::run(CliContext& context) {
    // Refused before the link is used, so nothing is sent.
    if (context.options.type == ControllerType::PrqAlpha) {
        context.err << "quendal-cli current: PRQ-alpha controllers have no power stage settings "
                       "here: use --type qra or vkl. Nothing was sent.\n";
        return ExitUsage;
    }
    // Reading the axis count already talks to the controller; no value means the link failed.
    const auto axes = PowerStageSheet::axisCount(context.link);
    if (!axes)
        return failureStatus(context.link);
    if (m_axis > *axes) {
        context.err << "quendal-cli current: the controller has " << *axes
                    << (*axes == 1 ? " axis" : " axes") << "; AXIS is 1 to " << *axes << "\n";
        return ExitUsage;
    }
    // The variant is read before take, which converts the options with settings.scale().
    EndstufenSettings settings(context.link, m_axis);
    if (!settings.readVariant())
        return failureStatus(context.link);
    if (writes()) {
        if (!take(settings, context))
            return ExitUsage;
        // Only the given values are known, so only they are written.
        if (!settings.apply() || !PowerStageSheet::keep(context.link))
            return failureStatus(context.link);
    }
    // A second object is read from scratch, so the output shows the controller after the write
    // rather than the values taken from the options; on a read-only call this is the only full
    // read.
    EndstufenSettings readBack(context.link, m_axis);
    if (!readBack.readVariant() || !readBack.read())
        return failureStatus(context.link);
    if (m_json)
        printJson(context.out, asJson(readBack));
    else
        print(readBack, context.out);
    return ExitOk;
}

} // namespace quendal::cli
