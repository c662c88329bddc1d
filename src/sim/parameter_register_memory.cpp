#include "parameter_register_memory.h"

#include "app/string_table.h"
#include "documents/default_parameter_file.h"

#include <algorithm>
#include <charconv>

namespace quendal::sim {

namespace {

// Leading decimal number of `text`; its length in `used` (0 when there is none).
int leadingNumber(std::string_view text, std::size_t& used) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    used = static_cast<std::size_t>(result.ptr - text.data());
    return result.ec == std::errc() ? value : 0;
}

int axisOfLetter(char letter) {
    switch (letter) {
    case 'X':
        return 1;
    case 'Y':
        return 2;
    case 'Z':
        return 3;
    default:
        return 0;
    }
}

} // namespace

ParameterRegisterMemory::ParameterRegisterMemory(ControllerType type, int axisCount)
    : m_type(type), m_axisCount(axisCount),
      m_registers(static_cast<std::size_t>(type == ControllerType::PrqAlpha ? 200 : 1000), "0") {
    std::vector<std::string> defaults;
    std::vector<std::string> descriptions;
    if (const auto file = DefaultParameterFile::locate(type, Language::English))
        DefaultParameterFile::read(*file, defaults, descriptions);
    defaults.resize(static_cast<std::size_t>(parameterCountOf(type)));
    defaults.resize(kParameterSlots, "0");
    for (std::string& value : defaults)
        if (value.empty())
            value.assign(1, '0');
    m_parameters.assign(static_cast<std::size_t>(axisCount), defaults);
}

const std::string& ParameterRegisterMemory::parameter(int axis, int number) const {
    return m_parameters.at(static_cast<std::size_t>(axis - 1)).at(static_cast<std::size_t>(number - 1));
}

void ParameterRegisterMemory::setParameter(int axis, int number, std::string value) {
    m_parameters.at(static_cast<std::size_t>(axis - 1)).at(static_cast<std::size_t>(number - 1)) =
        std::move(value);
}

const std::string& ParameterRegisterMemory::registerValue(int number) const {
    return m_registers.at(static_cast<std::size_t>(number - 1));
}

std::optional<ParameterRegisterMemory::Reply> ParameterRegisterMemory::handle(
    std::string_view command) {
    // Several commands may share one frame, separated by blanks ("1P21S0 2P21S0 ").
    std::optional<Reply> reply;
    while (!command.empty()) {
        const std::size_t blank = command.find(' ');
        const std::string_view one = command.substr(0, blank);
        if (!one.empty()) {
            auto answer = handleOne(one);
            if (!answer)
                return std::nullopt;
            reply = std::move(answer);
        }
        command = blank == std::string_view::npos ? std::string_view{} : command.substr(blank + 1);
    }
    if (reply)
        ++m_handled;
    return reply;
}

std::optional<ParameterRegisterMemory::Reply> ParameterRegisterMemory::handleOne(
    std::string_view command) {
    if (command == "S")
        return Reply{true, std::to_string(m_axisCount)};
    if (command == "SA")
        return Reply{true, ""};
    if (command == "QDR") {
        for (std::string& value : m_registers)
            value.assign(1, '0');
        return Reply{true, ""};
    }
    if (command.size() > 2 && command.front() == 'R')
        return registerCommand(command.substr(1));
    std::size_t used = 0;
    int axis = leadingNumber(command, used);
    if (used == 0 && !command.empty()) {
        axis = axisOfLetter(command.front());
        used = axis > 0 ? 1 : 0;
    }
    if (used == 0 || used >= command.size() || command[used] != 'P')
        return std::nullopt;
    return parameterCommand(axis, command.substr(used + 1));
}

std::optional<ParameterRegisterMemory::Reply> ParameterRegisterMemory::parameterCommand(
    int axis, std::string_view rest) {
    std::size_t used = 0;
    const int number = leadingNumber(rest, used);
    if (used == 0 || used >= rest.size() || (rest[used] != 'R' && rest[used] != 'S'))
        return std::nullopt;
    if (axis < 1 || axis > m_axisCount || number < 1 || number > kParameterSlots)
        return Reply{false, ""};
    std::string& slot =
        m_parameters[static_cast<std::size_t>(axis - 1)][static_cast<std::size_t>(number - 1)];
    if (rest[used] == 'R')
        return used + 1 == rest.size() ? std::optional<Reply>(Reply{true, slot}) : std::nullopt;
    slot = std::string(rest.substr(used + 1));
    return Reply{true, ""};
}

std::optional<ParameterRegisterMemory::Reply> ParameterRegisterMemory::registerCommand(
    std::string_view rest) {
    std::size_t used = 0;
    const int number = leadingNumber(rest, used);
    if (used == 0 || used >= rest.size() || (rest[used] != 'R' && rest[used] != 'S'))
        return std::nullopt;
    if (number < 1 || number > registerCount())
        return Reply{false, ""};
    std::string& slot = m_registers[static_cast<std::size_t>(number - 1)];
    if (rest[used] == 'R')
        return used + 1 == rest.size() ? std::optional<Reply>(Reply{true, slot}) : std::nullopt;
    slot = std::string(rest.substr(used + 1));
    return Reply{true, ""};
}

} // namespace quendal::sim
