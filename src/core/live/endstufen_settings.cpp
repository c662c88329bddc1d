/*
 * Reads and writes the power stage parameters of one axis over the controller link, one command
 * transaction per parameter. readVariant() replaces the current scale with one chosen by parameter
 * 48, which then sets the maxima and display texts. read() and apply() walk the fields in kOrder,
 * and the first failure or refusal ends either walk. set() only changes values held in memory. The
 * m_known flags, set by a successful read or by set(), decide which fields apply() writes;
 * m_modified tracks operator changes since the last full read or apply.
 */
#include "live/endstufen_settings.h"

#include "app/operator.h"
#include "app/power_string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"

#include <charconv>

namespace quendal {

namespace {

// Enum order, which parameterOf() turns into the sequence 40, 41, 42, 45, 43 that both read() and
// apply() follow.
constexpr EndstufenSettings::Field kOrder[] = {
    EndstufenSettings::Stop, EndstufenSettings::Run, EndstufenSettings::Boost,
    EndstufenSettings::Resolution, EndstufenSettings::Delay};

// Trims spaces at both ends and accepts the rest only if from_chars consumes all of it: " 25 "
// gives 25, "-3" gives -3, "25A", "" and an all-space reply give nullopt.
std::optional<int> decimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

EndstufenSettings::EndstufenSettings(ControllerLink& link, int axis)
    : m_link(link), m_axis(axis), m_scale(link.controllerType, false) {}

int EndstufenSettings::parameterOf(Field field) {
    // Indexed by the Field value, so Resolution (3) maps to 45 and Delay (4) to 43.
    static constexpr int kParameters[kFieldCount] = {40, 41, 42, 45, 43};
    return kParameters[field];
}

std::string EndstufenSettings::readCommand(int axis, int parameter) {
    return std::to_string(axis) + "P" + std::to_string(parameter) + "R";
}

std::string EndstufenSettings::writeCommand(int axis, int parameter, int value) {
    return std::to_string(axis) + "P" + std::to_string(parameter) + "S" + std::to_string(value);
}

int EndstufenSettings::maximum(Field field) const {
    switch (field) {
    case Resolution:
        return m_scale.resolutionMax();
    case Delay:
        return m_scale.delayMax();
    default:
        return m_scale.currentMax();
    }
}

std::string EndstufenSettings::text(Field field) const {
    switch (field) {
    case Resolution:
        return m_scale.resolutionText(m_values[field]);
    case Delay:
        return PowerStageScale::delayText(m_values[field]);
    default:
        return m_scale.ampereText(m_values[field]);
    }
}

bool EndstufenSettings::readVariant() {
    std::string reply;
    if (!m_link.SendCommand(readCommand(m_axis, 48), reply, true))
        return false;
    // Only a reply of exactly "1" selects the fine scale; any other reply, "1 " included, gives
    // the standard one.
    m_scale = PowerStageScale(m_link.controllerType, reply == "1");
    return true;
}

bool EndstufenSettings::readOne(Field field) {
    const std::string command = readCommand(m_axis, parameterOf(field));
    std::string reply;
    if (!m_link.SendCommand(command, reply, true))
        return false;
    // A refusal or a reply that is no number must not become a 0 that a
    // later Apply would write as the motor current.
    if (m_link.lastStatus != static_cast<unsigned char>(ctl::ACK)) {
        m_link.op().message(formatText(tr(sid::PowerValueRefused), {command}), MessageIcon::Error);
        return false;
    }
    const auto value = decimal(reply);
    if (!value) {
        m_link.replyNotUnderstood();
        m_link.op().message(formatText(tr(sid::PowerValueNotNumber), {command, reply}),
                            MessageIcon::Error);
        return false;
    }
    // Stored only after an ACK and a fully numeric reply, so a failed field keeps its old value
    // and known flag.
    m_values[field] = *value;
    m_known[field] = true;
    return true;
}

bool EndstufenSettings::read() {
    for (Field field : kOrder)
        if (!readOne(field))
            return false;
    // Only a complete read clears the flag; a read that stops early leaves the fields already read
    // known and m_modified as it was.
    m_modified = false;
    return true;
}

bool EndstufenSettings::set(Field field, int value) {
    // The minimum is 0 for every field, so for example -1 is refused with nothing changed.
    if (value < minimum(field) || value > maximum(field))
        return false;
    // Setting a known field to the value it already has does not mark the page modified.
    if (!m_known[field] || m_values[field] != value)
        m_modified = true;
    m_values[field] = value;
    m_known[field] = true;
    return true;
}

bool EndstufenSettings::apply() {
    for (Field field : kOrder) {
        // A field never read or set is skipped, so its zero is never written.
        if (!m_known[field])
            continue;
        const std::string command = writeCommand(m_axis, parameterOf(field), m_values[field]);
        std::string reply;
        if (!m_link.SendCommand(command, reply, true))
            return false;
        // A refusal ends the walk, but the writes before it have already reached the controller.
        if (m_link.lastStatus != static_cast<unsigned char>(ctl::ACK)) {
            m_link.op().message(formatText(tr(sid::PowerValueRefused), {command}),
                                MessageIcon::Error);
            return false;
        }
    }
    m_modified = false;
    return true;
}

} // namespace quendal
