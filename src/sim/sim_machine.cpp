/*
 * Simulates the axes, digital I/O and A/D channels a controller drives, and answers the machine
 * part of its commands. handle() parses every blank-separated part with parse()/parseIo() and
 * executes them only if all of them parse. sync() is meant to run before a command. It lets
 * positions catch up with the elapsed time at each axis's parameter-14 frequency, and it takes in
 * counter and temperature writes made through the parameter memory. Positions are in steps; the
 * counter is position minus origin.
 */
#include "sim_machine.h"

#include "parameter_register_memory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quendal::sim {

namespace {

// Optional sign, digits, optional decimal point: a distance or target.
bool number(std::string_view text, double& value) {
    // The character check rejects letters, blanks, "inf" and hex up front. strtod must then
    // consume the whole text, so "1.2.3" stops after "1.2" and "+-" consumes nothing, and both
    // fail.
    if (text.empty() || text.find_first_not_of("+-.0123456789") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

// One to three plain decimal digits with no sign, so the value is always 0..999.
bool digits(std::string_view text, int& value) {
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    value = std::atoi(std::string(text).c_str());
    return true;
}

} // namespace

void SimMachine::reset() {
    // Only the motion stops; position, origin, target and the referenced flag are kept.
    for (Axis& a : axes)
        a.motion = Motion::Idle;
}

void SimMachine::setAxisCount(int count) {
    // A count outside 1..kMaxAxes is clamped. Added axes start with the Axis defaults, and
    // shrinking drops the last axes.
    axes.resize(static_cast<std::size_t>(std::clamp(count, 1, kMaxAxes)));
}

void SimMachine::setInput(int number, bool on) {
    // Input numbers outside 1..kInputs are ignored.
    if (number >= 1 && number <= kInputs)
        inputs[static_cast<std::size_t>(number - 1)] = on ? '1' : '0';
}

bool SimMachine::output(int number) const {
    // An output number out of range reads as off.
    return number >= 1 && number <= kOutputs &&
           outputs[static_cast<std::size_t>(number - 1)] == '1';
}

long SimMachine::counter(int axis) const {
    // at() throws for an axis outside 1..axes.size(). Example: position 2000.6 with origin 2000
    // gives counter 1.
    const Axis& a = axes.at(static_cast<std::size_t>(axis - 1));
    return std::lround(a.position - a.origin);
}

void SimMachine::setTravel(double steps) {
    // The limits are centred on each axis's present position, not its counter. With the defaults,
    // setTravel(500) puts them at 1500 and 2500.
    for (Axis& a : axes) {
        a.minTravel = a.position - steps;
        a.maxTravel = a.position + steps;
    }
}

bool SimMachine::limitActive() const {
    return std::any_of(axes.begin(), axes.end(), [](const Axis& a) {
        // A position exactly at a limit counts as tripped.
        return a.position <= a.minTravel || a.position >= a.maxTravel;
    });
}

bool SimMachine::powerStageError() const {
    return std::any_of(axes.begin(), axes.end(), [](const Axis& a) { return a.powerStageError; });
}

std::string SimMachine::limitSwitchText() const {
    // The two leading characters are fixed at "00". Each axis then adds '2' when both of its
    // limits are tripped (possible only when minTravel >= maxTravel), '+' or '-' for one, and '0'
    // for none. Two default axes give "0000".
    std::string text = "00";
    for (const Axis& a : axes) {
        const bool minus = a.position <= a.minTravel;
        const bool plus = a.position >= a.maxTravel;
        text += plus && minus ? '2' : plus ? '+' : minus ? '-' : '0';
    }
    return text;
}

std::string SimMachine::extendedStatusText() const {
    std::string text;
    for (const Axis& a : axes) {
        // Bit 3 is set unless the power stage has failed, in which case the word holds bit 0
        // instead. Example: a default idle, unreferenced axis at 45 °C gives 0x0108, written as
        // "0108".
        unsigned word = 1u << 3; // power stage activated
        if (a.powerStageError)
            word = 1u << 0;
        if (a.temperature > 80)
            word |= 1u << 2;
        if (a.position <= a.minTravel)
            word |= 1u << 4;
        if (a.position >= a.maxTravel)
            word |= 1u << 5;
        if (a.motion == Motion::Idle)
            word |= 1u << 8;
        if (a.referenced)
            word |= 1u << 9;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", word);
        text += hex;
    }
    return text;
}

// --- time ---------------------------------------------------------------------

void SimMachine::sync(ParameterRegisterMemory& memory, ControllerType type, Clock::time_point now) {
    // PRQ-alpha keeps the counter in parameter 21, the other families in parameter 20.
    const int counterParameter = type == ControllerType::PrqAlpha ? 21 : 20;
    // Only axes that both the machine and the parameter memory have are synced.
    const int count = std::min(memory.axisCount(), static_cast<int>(axes.size()));
    // The per-axis caches follow the axis count. A new entry is empty, so an axis's first sync
    // ignores whatever the parameters already hold.
    m_written.resize(axes.size());
    m_frequency.resize(axes.size(), 1000);
    m_writtenTemperature.resize(axes.size());
    // The first call only records the time; no motion is applied for any time before it.
    const double seconds = m_started ? std::chrono::duration<double>(now - m_last).count() : 0.0;
    m_started = true;
    m_last = now;
    for (int i = 0; i < count; ++i) {
        Axis& a = axes[static_cast<std::size_t>(i)];
        // A counter written since (a "P21S0" after a reference run, a program's "P20S").
        const std::string& stored = memory.parameter(i + 1, counterParameter);
        double value = 0;
        // A stored counter that differs from what sync last wrote came from outside, so the origin
        // shifts to make the counter read that value. Example: position 5000 and stored "100" give
        // origin 4900 and counter 100. A non-numeric write is ignored and then overwritten.
        if (!m_written[i].empty() && stored != m_written[i] && number(stored, value))
            a.origin = a.position - value;
        // A non-numeric, zero or negative parameter 14 becomes 1 step per second.
        m_frequency[i] = std::max(1, std::atoi(memory.parameter(i + 1, 14).c_str()));
        if (seconds > 0)
            advance(a, seconds, m_frequency[i]);
        // Written after advance(), so the parameters read back the position reached by now.
        m_written[i] = std::to_string(counter(i + 1));
        memory.setParameter(i + 1, counterParameter, m_written[i]);
        memory.setParameter(i + 1, 22, m_written[i]); // the encoder follows the motor
        // A parameter set sent to the controller writes 49 too: the simulated
        // stage then reports that temperature, so a sent set reads back unchanged.
        const std::string& storedTemperature = memory.parameter(i + 1, 49);
        // A value no int holds is not taken: the stage keeps, and reports, its last one.
        double temperature = 0;
        // The INT range check keeps the static_cast below defined for huge values such as "1e20".
        if (!m_writtenTemperature[i].empty() && storedTemperature != m_writtenTemperature[i] &&
            number(storedTemperature, temperature) && temperature >= INT_MIN &&
            temperature <= INT_MAX)
            a.temperature = static_cast<int>(temperature);
        // Writing back what the axis holds means a rejected value is replaced by the last accepted
        // temperature.
        m_writtenTemperature[i] = std::to_string(a.temperature);
        memory.setParameter(i + 1, 49, m_writtenTemperature[i]);
    }
}

void SimMachine::advance(Axis& a, double seconds, double frequency) {
    if (a.motion == Motion::Idle)
        return;
    // Example: direction +1 at frequency 1000 for 0.5 s moves from 2000 to 2500.
    double next = a.position + a.direction * frequency * seconds;
    const bool toTarget = a.motion != Motion::Continuous;
    // A target move that reaches or passes its target stops exactly on it. A reference run there
    // also sets the origin to the target, zeroing the counter.
    if (toTarget && (a.direction > 0 ? next >= a.target : next <= a.target)) {
        next = a.target;
        if (a.motion == Motion::ReferenceMinus || a.motion == Motion::ReferencePlus) {
            a.origin = a.target;
            a.referenced = true;
        }
        a.motion = Motion::Idle;
    }
    // A continuous jog runs until it reaches a travel limit. Any move reaching a limit is clamped
    // to it and stops, even short of its target.
    if (next <= a.minTravel || next >= a.maxTravel) {
        next = std::clamp(next, a.minTravel, a.maxTravel);
        a.motion = Motion::Idle;
    }
    a.position = next;
}

void SimMachine::startTarget(Axis& a, double target) {
    a.target = target;
    // A target equal to the position needs no move: the axis stays idle with direction +1.
    a.direction = target >= a.position ? 1 : -1;
    a.motion = target == a.position ? Motion::Idle : Motion::Target;
}

// --- commands -----------------------------------------------------------------

std::optional<SimMachine::Parsed> SimMachine::parse(std::string_view part, ControllerType type) {
    Parsed p;
    if (part == "IAR" || part == "SUI" || part == "SE") {
        p.kind = part == "IAR" ? Kind::AxisCount : part == "SUI" ? Kind::Limits : Kind::Extended;
        return p;
    }
    if (part == "AD1R" || part == "AD2R") {
        p.kind = Kind::AdRead;
        // part[2] is '1' or '2', giving A/D channel index 0 or 1.
        p.number = part[2] - '1';
        return p;
    }
    // A leading digit 1..8 names an axis; whether that axis exists is checked only in execute().
    if (part.size() >= 2 && part[0] >= '1' && part[0] <= '8') {
        p.axis = part[0] - '0';
        // The rest is "=H" rest query, "S" stop, "L+"/"L-" jog, "0+"/"0-" reference run, "A<n>"
        // absolute target or "<n>" relative move. A plain "0" is a minus reference run only on
        // PRQ-alpha, so "10" on other families parses as a relative move of 0.
        const std::string_view rest = part.substr(1);
        if (rest == "=H")
            p.kind = Kind::Rest;
        else if (rest == "S")
            p.kind = Kind::Stop;
        else if (rest == "L+" || rest == "L-") {
            p.kind = Kind::Continuous;
            p.value = rest[1] == '+' ? 1 : -1;
        } else if (rest == "0+")
            p.kind = Kind::ReferencePlus;
        else if (rest == "0-" || (rest == "0" && type == ControllerType::PrqAlpha))
            p.kind = Kind::ReferenceMinus;
        else if (rest[0] == 'A' && number(rest.substr(1), p.value))
            p.kind = Kind::Absolute;
        else if (number(rest, p.value))
            p.kind = Kind::Relative;
        else
            return std::nullopt;
        return p;
    }
    // A part not starting with an axis digit is tried as an I/O command.
    return parseIo(part, type);
}

std::optional<SimMachine::Parsed> SimMachine::parseIo(std::string_view part, ControllerType type) {
    Parsed p;
    if (part.size() < 3)
        return std::nullopt;
    const std::string_view head = part.substr(0, 2);
    // Accepts AG<n>R to read output group n, AG<n>S<bits> to set it from '0'/'1' characters, and
    // EG<n>R to read input group n. EG parts must end in R.
    if ((head == "AG" || head == "EG") && (part.back() == 'R' || head == "AG")) {
        const std::size_t letter = part.find_first_of("RS", 2);
        // The group number is the one to three digits between the head and the first R or S.
        if (letter == std::string_view::npos || !digits(part.substr(2, letter - 2), p.number))
            return std::nullopt;
        p.bits = part.substr(letter + 1);
        if (part[letter] == 'R' && p.bits.empty())
            p.kind = head == "AG" ? Kind::OutputGroupRead : Kind::InputGroupRead;
        else if (part[letter] == 'S' && head == "AG" &&
                 p.bits.find_first_not_of("01") == std::string_view::npos)
            p.kind = Kind::OutputGroupSet;
        else
            return std::nullopt;
        return p;
    }
    // AR/ER followed by two-digit numbers reads listed outputs or inputs; the even length makes
    // the digits come in pairs. Example: "ER0105" lists inputs 1 and 5.
    if ((head == "AR" || head == "ER") && part.size() % 2 == 0) {
        p.kind = head == "AR" ? Kind::OutputListRead : Kind::InputListRead;
        p.bits = part.substr(2);
        return p.bits.find_first_not_of("0123456789") == std::string_view::npos ? std::optional(p)
                                                                                : std::nullopt;
    }
    if (part[0] != 'A')
        return std::nullopt;
    // PRQ-alpha switches an output with A<two digits><0|1>; "A071" turns output 7 on.
    if (type == ControllerType::PrqAlpha) {
        if (part.size() != 4 || (part[3] != '0' && part[3] != '1') ||
            !digits(part.substr(1, 2), p.number))
            return std::nullopt;
        p.kind = Kind::OutputSwitch;
        p.value = part[3] == '1';
        return p;
    }
    const char last = part.back();
    // Other families use A<number>S to set and A<number>R to reset, so "A12S" sets output 12.
    if ((last != 'S' && last != 'R') || !digits(part.substr(1, part.size() - 2), p.number))
        return std::nullopt;
    p.kind = Kind::OutputSwitch;
    p.value = last == 'S';
    return p;
}

bool SimMachine::understands(std::string_view command, ControllerType type) {
    return parseAll(command, type).has_value();
}

std::optional<std::vector<SimMachine::Parsed>> SimMachine::parseAll(std::string_view command,
                                                                    ControllerType type) {
    std::vector<Parsed> parts;
    while (!command.empty()) {
        // Runs of blanks give empty parts, which are skipped.
        const std::size_t blank = command.find(' ');
        const std::string_view part = command.substr(0, blank);
        command = blank == std::string_view::npos ? std::string_view{} : command.substr(blank + 1);
        if (part.empty())
            continue;
        auto parsed = parse(part, type);
        if (!parsed)
            return std::nullopt; // a part of another family: not a machine command
        parts.push_back(*parsed);
    }
    // A command of blanks only is not a machine command.
    if (parts.empty())
        return std::nullopt;
    return parts;
}

SimMachine::Answer SimMachine::handle(std::string_view command, ControllerType type) {
    const auto parts = parseAll(command, type);
    if (!parts)
        return std::nullopt;
    // Kept for executeIo(), whose input group width depends on the family.
    m_type = type;
    // Starts as ACK with no text, and each part's result replaces it. The reply is therefore the
    // text of the last part executed, or the NAK that stopped the run; parts before a NAK keep
    // their effect.
    std::pair<bool, std::string> result{true, {}};
    for (const Parsed& p : *parts) {
        result = execute(p);
        if (!result.first)
            break;
    }
    return result;
}

std::pair<bool, std::string> SimMachine::execute(const Parsed& p) {
    // An axis beyond the configured count is a NAK; axis 0 means the part names no axis, and a is
    // then null.
    if (p.axis > static_cast<int>(axes.size()))
        return {false, {}};
    Axis* a = p.axis > 0 ? &axes[static_cast<std::size_t>(p.axis - 1)] : nullptr;
    switch (p.kind) {
    case Kind::AxisCount:
        return {true, std::to_string(axes.size())};
    case Kind::Limits:
        return {true, limitSwitchText()};
    case Kind::Extended:
        return {true, extendedStatusText()};
    case Kind::AdRead:
        return {true, std::to_string(ad[p.number])};
    case Kind::Rest:
        // "E" when the axis stands, "N" while it moves.
        return {true, a->motion == Motion::Idle ? "E" : "N"};
    case Kind::Stop:
        a->motion = Motion::Idle;
        return {true, {}};
    case Kind::Continuous:
        a->motion = Motion::Continuous;
        a->direction = static_cast<int>(p.value);
        return {true, {}};
    case Kind::ReferenceMinus:
    case Kind::ReferencePlus: {
        const bool minus = p.kind == Kind::ReferenceMinus;
        // The run heads for the chosen initiator, whose position the origin takes on arrival (see
        // advance()).
        startTarget(*a, minus ? a->minusInitiator : a->plusInitiator);
        if (a->motion == Motion::Idle) { // already standing at the initiator
            a->origin = a->position;
            a->referenced = true;
        } else
            a->motion = minus ? Motion::ReferenceMinus : Motion::ReferencePlus;
        return {true, {}};
    }
    case Kind::Absolute:
        // The target is relative to the origin: with origin 2000, "1A500" targets position 2500,
        // counter 500.
        startTarget(*a, a->origin + p.value);
        return {true, {}};
    case Kind::Relative:
        // Relative to the physical position, so a pending target is replaced by one measured from
        // where the axis stands now.
        startTarget(*a, a->position + p.value);
        return {true, {}};
    default:
        return executeIo(p);
    }
}

std::pair<bool, std::string> SimMachine::executeIo(const Parsed& p) {
    // An out-of-range group gives an empty slice, which the callers turn into a NAK.
    const auto slice = [](const std::string& bits, int first, int count) {
        if (first < 0 || first + count > static_cast<int>(bits.size()))
            return std::string();
        return bits.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
    };
    const auto listed = [](const std::string& bits, std::string_view numbers) {
        std::string text;
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
            // Each digit pair is an I/O number counted from 1, and a number out of range reads as
            // '0'. Example: "020399" on outputs gives outputs 2 and 3, then '0'.
            const int n = (numbers[i] - '0') * 10 + (numbers[i + 1] - '0');
            text += n >= 1 && n <= static_cast<int>(bits.size()) ? bits[n - 1] : '0';
        }
        return text;
    };
    switch (p.kind) {
    case Kind::OutputGroupRead: {
        // Output groups are 8 wide, so group 2 covers outputs 9 to 16.
        const std::string bits = slice(outputs, (p.number - 1) * 8, 8);
        return {!bits.empty(), bits};
    }
    case Kind::InputGroupRead: {
        // Input groups are 8 wide on VKL and 16 wide otherwise, giving 16 or 8 groups of the 128
        // inputs.
        const int width = m_type == ControllerType::Vkl ? 8 : 16;
        const std::string bits = slice(inputs, (p.number - 1) * width, width);
        return {!bits.empty(), bits};
    }
    case Kind::OutputGroupSet: {
        const int first = (p.number - 1) * 8;
        // Fewer than 8 bits replace only the group's first outputs. More than 8, or bits that run
        // past the last output, are a NAK.
        if (p.number < 1 || first + static_cast<int>(p.bits.size()) > kOutputs || p.bits.size() > 8)
            return {false, {}};
        outputs.replace(static_cast<std::size_t>(first), p.bits.size(), p.bits);
        return {true, {}};
    }
    case Kind::OutputListRead:
        return {true, listed(outputs, p.bits)};
    case Kind::InputListRead:
        return {true, listed(inputs, p.bits)};
    case Kind::OutputSwitch:
        if (p.number < 1 || p.number > kOutputs)
            return {false, {}};
        outputs[static_cast<std::size_t>(p.number - 1)] = p.value != 0 ? '1' : '0';
        return {true, {}};
    default:
        // Kinds that execute() handles itself never reach this switch.
        return {false, {}};
    }
}

} // namespace quendal::sim
