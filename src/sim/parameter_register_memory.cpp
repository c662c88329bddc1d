/*
 * Holds a controller's parameters per axis and its registers as text, and answers the commands
 * that read and set them. parse() takes one command apart into a Parsed record, and understands()
 * checks that every blank-separated part parses. handle() then runs each part through handleOne()
 * in order and answers with the last reply. configure() fills the values from the family's default
 * parameter file, which defaultValuesOf() caches across controllers.
 */
#include "parameter_register_memory.h"

#include "app/string_table.h"
#include "documents/default_parameter_file.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>

namespace quendal::sim {

namespace {

// Leading decimal number of `text`; its length in `used` (0 when there is none).
int leadingNumber(std::string_view text, std::size_t& used) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus, so "-3P1R" gives -3 with used 2; a text starting with a
    // letter gives used 0 and value 0.
    used = result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text.data()) : 0;
    return used > 0 ? value : 0;
}

// X, Y and Z stand for axes 1 to 3, so "XP20R" addresses the same value as "1P20R".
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

// One command of the family taken apart: what it addresses and whether it
// reads or sets (the value follows the 'S').
struct Parsed {
    enum class Kind { Status, Keep, DeleteRegisters, Parameter, Register };
    explicit Parsed(Kind k) : kind(k) {}
    Kind kind;
    int axis = 0;
    int number = 0;
    bool set = false;
    std::string_view value;
};

// "<number>R" or "<number>S<value>".
std::optional<Parsed> numberedAccess(Parsed parsed, std::string_view rest) {
    // Something must follow the number: "12R" reads, "12S5" sets 5, and "12S" sets an empty value,
    // while "12" alone and "12R1" are refused.
    std::size_t used = 0;
    parsed.number = leadingNumber(rest, used);
    if (used == 0 || used >= rest.size())
        return std::nullopt;
    if (rest[used] == 'R' && used + 1 == rest.size())
        return parsed;
    if (rest[used] != 'S')
        return std::nullopt;
    parsed.set = true;
    parsed.value = rest.substr(used + 1);
    return parsed;
}

std::optional<Parsed> parse(std::string_view command) {
    if (command == "S")
        return Parsed(Parsed::Kind::Status);
    if (command == "SA")
        return Parsed(Parsed::Kind::Keep);
    if (command == "QDR")
        return Parsed(Parsed::Kind::DeleteRegisters);
    // A command of three or more characters starting with R is a register access, as in "R5R";
    // "RR" falls through and fails the P check below.
    if (command.size() > 2 && command.front() == 'R')
        return numberedAccess(Parsed(Parsed::Kind::Register), command.substr(1));
    std::size_t used = 0;
    int axis = leadingNumber(command, used);
    // A leading number takes precedence; an axis letter stands in only when there is no number.
    if (used == 0 && !command.empty() && axisOfLetter(command.front()) > 0) {
        axis = axisOfLetter(command.front());
        used = 1;
    }
    // For example, "2P14S500" sets parameter 14 of axis 2 to "500".
    if (used == 0 || used >= command.size() || command[used] != 'P')
        return std::nullopt;
    Parsed parsed(Parsed::Kind::Parameter);
    parsed.axis = axis;
    return numberedAccess(parsed, command.substr(used + 1));
}

// Calls `each` for every blank-separated part; false as soon as it does.
template <typename Each> bool forEachPart(std::string_view command, Each each) {
    // Runs of blanks are skipped, and an empty or all-blank text yields false, so understands("")
    // is false.
    bool any = false;
    while (!command.empty()) {
        const std::size_t blank = command.find(' ');
        const std::string_view part = command.substr(0, blank);
        if (!part.empty()) {
            if (!each(part))
                return false;
            any = true;
        }
        command = blank == std::string_view::npos ? std::string_view{} : command.substr(blank + 1);
    }
    return any;
}

// The values of the type's default parameter file. Every simulated controller
// starts from them, so the file is read once and read again only when it
// changed (another data folder, a new time stamp or size).
std::vector<std::string> defaultValuesOf(ControllerType type) {
    struct Cached {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::vector<std::string> values;
    };
    static std::mutex mutex;
    static std::map<std::filesystem::path, Cached> cache;

    // Only the English file is located; with no file there are no values, and configure fills
    // zeros.
    const auto file = DefaultParameterFile::locate(type, Language::English);
    if (!file)
        return {};
    std::error_code error;
    const auto written = std::filesystem::last_write_time(*file, error);
    // If the time stamp or size cannot be read, the cache is neither used nor updated, and the
    // file is read afresh each time.
    const auto size = error ? 0 : std::filesystem::file_size(*file, error);
    // The lock covers both lookup and reading, so controllers configured at once read the file
    // only once between them, provided the first read succeeds.
    std::lock_guard guard(mutex);
    const auto found = cache.find(*file);
    if (!error && found != cache.end() && found->second.written == written &&
        found->second.size == size)
        return found->second.values;
    std::vector<std::string> values;
    std::vector<std::string> descriptions;
    // A failed read is not cached, so the next call tries the file again.
    if (DefaultParameterFile::read(*file, values, descriptions) && !error)
        cache[*file] = Cached{written, size, values};
    return values;
}

} // namespace

void ParameterRegisterMemory::configure(ControllerType type, int axisCount) {
    m_type = type;
    m_axisCount = axisCount;
    std::vector<std::string> defaults = defaultValuesOf(type);
    // The values are first cut or padded to the family's parameter count, then padded to
    // kParameterSlots, so slots past the family count become "0" even when the file has more
    // values.
    defaults.resize(static_cast<std::size_t>(parameterCountOf(type)));
    defaults.resize(kParameterSlots);
    for (std::string& value : defaults)
        if (value.empty())
            value.assign(1, '0');
    // Every axis gets its own copy of the same defaults.
    m_parameters.assign(static_cast<std::size_t>(axisCount), defaults);
    // PRQ-alpha controllers have 200 registers and other families 1000, all starting at "0".
    m_registers.assign(static_cast<std::size_t>(type == ControllerType::PrqAlpha ? 200 : 1000),
                       std::string(1, '0'));
}

const std::string& ParameterRegisterMemory::parameter(int axis, int number) const {
    // at() throws std::out_of_range for an axis or number outside the configured range, unlike
    // handleOne, which answers a refusal.
    return m_parameters.at(static_cast<std::size_t>(axis - 1)).at(static_cast<std::size_t>(number - 1));
}

void ParameterRegisterMemory::setParameter(int axis, int number, std::string value) {
    m_parameters.at(static_cast<std::size_t>(axis - 1)).at(static_cast<std::size_t>(number - 1)) =
        std::move(value);
}

const std::string& ParameterRegisterMemory::registerValue(int number) const {
    return m_registers.at(static_cast<std::size_t>(number - 1));
}

bool ParameterRegisterMemory::understands(std::string_view command) {
    return forEachPart(command, [](std::string_view part) { return parse(part).has_value(); });
}

std::optional<ParameterRegisterMemory::Reply> ParameterRegisterMemory::handle(
    std::string_view command) {
    // Because every part is checked first, a command with one bad part changes nothing.
    if (!understands(command))
        return std::nullopt;
    std::optional<Reply> last;
    forEachPart(command, [&](std::string_view part) {
        // Every part is executed, so "1P1S5 1P1R" sets the value and then reads back "5".
        last = handleOne(part);
        return true;
    });
    return last;
}

std::optional<ParameterRegisterMemory::Reply> ParameterRegisterMemory::handleOne(
    std::string_view command) {
    const auto parsed = parse(command);
    if (!parsed)
        return std::nullopt;
    std::string* slot = nullptr;
    switch (parsed->kind) {
    case Parsed::Kind::Status:
        // "S" answers the axis count, and "SA" is acknowledged without changing anything.
        return Reply{true, std::to_string(m_axisCount)};
    case Parsed::Kind::Keep:
        return Reply{true, {}};
    case Parsed::Kind::DeleteRegisters:
        for (std::string& value : m_registers)
            value.assign(1, '0');
        return Reply{true, {}};
    case Parsed::Kind::Parameter:
        // Parameter numbers are checked against kParameterSlots rather than the family count, so
        // slots past the family count can still be read and set.
        if (parsed->axis < 1 || parsed->axis > m_axisCount || parsed->number < 1 ||
            parsed->number > kParameterSlots)
            return Reply{false, {}};
        slot = &m_parameters[static_cast<std::size_t>(parsed->axis - 1)]
                            [static_cast<std::size_t>(parsed->number - 1)];
        break;
    case Parsed::Kind::Register:
        if (parsed->number < 1 || parsed->number > registerCount())
            return Reply{false, {}};
        slot = &m_registers[static_cast<std::size_t>(parsed->number - 1)];
        break;
    }
    if (!parsed->set)
        return Reply{true, *slot};
    // The value is stored verbatim, so "1P14S" stores an empty value.
    slot->assign(parsed->value);
    return Reply{true, {}};
}

} // namespace quendal::sim
