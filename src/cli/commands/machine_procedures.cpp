/*
 * Carries out the live-operation commands over a ControllerLink. checkArguments validates a flat
 * argument list of positional words plus --absolute, --no-wait, --json and --watch MS. run
 * dispatches on the command name and relies on those checks when it dereferences parsed numbers.
 * Procedures send commands with ask, which counts only an ACK as success, and failed maps errors
 * to 2 for a link failure or to the refusal status. Waiting and watching loops install an
 * InterruptScope so that Ctrl-C ends them, and io and status each read their monitors through
 * pollOnce with the timers stopped.
 */
#include "machine_procedures.h"

#include "../cli_command.h"

#include "app/app_state.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "live/io_mon_qra.h"
#include "live/io_monitor.h"
#include "live/live_string_ids.h"
#include "live/motion_commands.h"
#include "live/status_erweitert.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace quendal::cli {

// Set by the SIGINT handler and polled by the loops; volatile makes each read go back to memory.
// Every InterruptScope resets it to 0.
volatile int MachineProcedures::interruptRequested = 0;

namespace {

// Procedure statuses: kOk and kRefused are returned directly, and kLinkFailed is what failed()
// gives for a link failure.
constexpr int kOk = 0;
constexpr int kRefused = 1;
constexpr int kLinkFailed = 2;

// The whole text must be a decimal int within [low, high]. "12" against 1..8 fails the range, "3x"
// fails the end check, and "" fails on ec. "+5" fails too, because from_chars accepts no plus
// sign.
std::optional<int> integer(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

bool has(const std::vector<std::string>& args, const std::string& flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

// The arguments that are not flags, with the value of --watch taken out.
std::vector<std::string> positional(const std::vector<std::string>& args) {
    // For example, {"1", "-250", "--absolute"} gives {"1", "-250"}, and {"--watch", "500",
    // "--json"} gives {}. A trailing "--watch" with no value just ends the loop.
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--watch")
            ++i;
        else if (args[i] == "--absolute" || args[i] == "--no-wait" || args[i] == "--json")
            continue;
        else
            words.push_back(args[i]);
    }
    return words;
}

std::optional<int> watchPeriod(const std::vector<std::string>& args) {
    const auto it = std::find(args.begin(), args.end(), "--watch");
    // A "--watch" as the last entry has no value and gives nullopt, which checkArguments reports
    // as an error.
    if (it == args.end() || it + 1 == args.end())
        return std::nullopt;
    return integer(*(it + 1), 10, 3'600'000);
}

// SIGINT sets the flag for as long as this lives; the old handler comes back after.
class InterruptScope {
public:
    InterruptScope() {
        // The flag is reset before the handler is installed, so an earlier Ctrl-C does not end
        // this scope at once.
        MachineProcedures::interruptRequested = 0;
        struct sigaction action {};
        // A captureless lambda converts to the plain function pointer sa_handler needs; it only
        // sets the flag. sa_flags stays 0 from value-initialization.
        action.sa_handler = [](int) { MachineProcedures::interruptRequested = 1; };
        sigemptyset(&action.sa_mask);
        // The previous action is saved in m_old for the destructor, so waitForRest and io each
        // restore whatever handler was there before them.
        sigaction(SIGINT, &action, &m_old);
    }
    ~InterruptScope() { sigaction(SIGINT, &m_old, nullptr); }
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
    struct sigaction m_old {};
};

const char* onOff(Lamp lamp) {
    // Only Grey counts as off; any other lamp colour gives "1".
    return lamp == Lamp::Grey ? "0" : "1";
}

std::string limitWord(Lamp lamp) {
    // Red gives ACTIVE, Green gives free, and any other lamp gives unknown.
    return lamp == Lamp::Red ? "ACTIVE" : lamp == Lamp::Green ? "free" : "unknown";
}

} // namespace

const std::vector<std::string>& MachineProcedures::commands() {
    static const std::vector<std::string> names = {"position",  "move", "reference", "stop",
                                                   "frequency", "io",   "output",    "status"};
    return names;
}

std::optional<std::string> MachineProcedures::checkArguments(const std::string& command,
                                                             const std::vector<std::string>& args) {
    // Each branch checks the word shape that run later indexes without further tests. An unmatched
    // name returns "unknown command".
    const std::vector<std::string> words = positional(args);
    const auto axisOk = [&](std::size_t i) {
        return words.size() > i && integer(words[i], 1, 8).has_value();
    };
    // Only the word count matters for these commands, since flags are removed first; "stop --json"
    // therefore passes.
    if (command == "position" || command == "stop" || command == "status")
        return words.empty() ? std::nullopt
                             : std::optional<std::string>("takes no arguments besides --json");
    if (command == "move") {
        if (words.size() != 2 || !axisOk(0))
            return "give AXIS (1 to 8) and DISTANCE";
        if (!MotionCommands::isMoveText(words[1]))
            return "DISTANCE \"" + words[1] + "\" is not a number (e.g. 500, -250, +12.5)";
        return std::nullopt;
    }
    if (command == "reference")
        return words.size() == 2 && axisOk(0) && (words[1] == "plus" || words[1] == "minus")
                   ? std::nullopt
                   : std::optional<std::string>("give AXIS (1 to 8) and plus or minus");
    if (command == "frequency")
        return words.size() == 2 && axisOk(0) && integer(words[1], 1, 1'000'000)
                   ? std::nullopt
                   : std::optional<std::string>("give AXIS (1 to 8) and HZ (1 to 1000000)");
    if (command == "io") {
        // A bad or missing --watch period is reported before the word check. "io 5" fails with
        // "takes only --watch MS".
        if (has(args, "--watch") && !watchPeriod(args))
            return "--watch needs a period of 10 to 3600000 ms";
        return words.empty() ? std::nullopt : std::optional<std::string>("takes only --watch MS");
    }
    if (command == "output")
        return words.size() == 2 && integer(words[0], 1, 128) &&
                       (words[1] == "on" || words[1] == "off")
                   ? std::nullopt
                   : std::optional<std::string>("give the output number and on or off");
    return "unknown command";
}

// Precondition: checkArguments returned nullopt for the same arguments, because the integer()
// results below are dereferenced unchecked. Any name not matched earlier runs status.
int MachineProcedures::run(const std::string& command, const std::vector<std::string>& args) {
    const std::vector<std::string> words = positional(args);
    const bool json = has(args, "--json");
    const bool wait = !has(args, "--no-wait");
    if (command == "position")
        return position(json);
    if (command == "move")
        return move(*integer(words[0], 1, 8), words[1], has(args, "--absolute"), wait);
    if (command == "reference")
        return reference(*integer(words[0], 1, 8), words[1] == "minus", wait);
    if (command == "stop")
        return stop();
    if (command == "frequency")
        return frequency(*integer(words[0], 1, 8), *integer(words[1], 1, 1'000'000));
    if (command == "io")
        return io(json, watchPeriod(args));
    if (command == "output")
        return output(*integer(words[0], 1, 128), words[1] == "on");
    return status(json);
}

// The link has said why it failed; a refusal is said here.
int MachineProcedures::failed() const {
    // refusedStatus gets m_err so it can report the refusal and choose the status.
    return m_link.lastFailure() != LinkFailure::None ? kLinkFailed : refusedStatus(m_link, m_err);
}

bool MachineProcedures::ask(const std::string& command, std::string& reply) {
    // Success needs both a completed send and an ACK status byte. A NAK leaves lastFailure at
    // None, so failed() takes the refusal path.
    return m_link.SendCommand(command, reply, true) &&
           m_link.lastStatus == static_cast<unsigned char>(ctl::ACK);
}

std::optional<int> MachineProcedures::axisCount() {
    std::string reply;
    if (!ask("IAR", reply))
        return std::nullopt;
    int count = 0;
    // The from_chars result is ignored, so a non-numeric reply leaves count at 0. The clamp keeps
    // the result within 0..8, so "12" gives 8.
    std::from_chars(reply.data(), reply.data() + reply.size(), count);
    return std::clamp(count, 0, 8);
}

int MachineProcedures::position(bool json) {
    const auto count = axisCount();
    if (!count)
        return failed();
    nlohmann::json axes = nlohmann::json::array();
    // If a counter read fails partway, text lines already printed stay. The JSON is printed only
    // after every axis was read.
    for (int axis = 1; axis <= *count; ++axis) {
        std::string counter;
        if (!ask(MotionCommands::counterRead(axis, m_link.controllerType), counter))
            return failed();
        if (json)
            axes.push_back({{"axis", axis}, {"counter", counter}});
        else
            m_out << "axis " << axis << ": " << counter << "\n";
    }
    if (json)
        m_out << nlohmann::json{{"axes", axes}}.dump() << "\n";
    return kOk;
}

int MachineProcedures::waitForRest(int axis) {
    InterruptScope scope;
    for (;;) {
        // On Ctrl-C the axis is told to stop, its reply is ignored, and the wait ends with
        // kRefused.
        if (interruptRequested) {
            std::string ignored;
            m_link.SendCommand(MotionCommands::stop(axis), ignored, true);
            m_err << "interrupted: axis " << axis << " told to stop\n";
            return kRefused;
        }
        std::string reply;
        if (!ask(MotionCommands::restQuery(axis), reply))
            return failed();
        // A reply of "N" means still moving. Any other reply counts as at rest, and the axis is
        // polled every 50 ms.
        if (reply != "N")
            return kOk;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int MachineProcedures::move(int axis, const std::string& distance, bool absolute, bool wait) {
    std::string reply;
    if (!ask(MotionCommands::move({axis}, distance, absolute, false), reply))
        return failed();
    if (!wait)
        return kOk;
    // Only after the axis rests is its counter read back and printed; with --no-wait nothing is
    // printed.
    if (const int status = waitForRest(axis); status != kOk)
        return status;
    if (!ask(MotionCommands::counterRead(axis, m_link.controllerType), reply))
        return failed();
    m_out << "axis " << axis << ": " << reply << "\n";
    return kOk;
}

int MachineProcedures::reference(int axis, bool minus, bool wait) {
    std::string reply;
    if (!ask(MotionCommands::reference({axis}, minus, m_link.controllerType, false), reply))
        return failed();
    if (!wait)
        return kOk;
    if (const int status = waitForRest(axis); status != kOk)
        return status;
    // PRQ-alpha controllers keep their counter after a minus reference run.
    if (minus && m_link.controllerType == ControllerType::PrqAlpha &&
        !ask(MotionCommands::zeroCounter({axis}, false), reply))
        return failed();
    if (!ask(MotionCommands::counterRead(axis, m_link.controllerType), reply))
        return failed();
    m_out << "axis " << axis << ": " << reply << "\n";
    return kOk;
}

int MachineProcedures::stop() {
    // A failed count query is not an error here, and a reported count of 0 also falls back to 8
    // axes.
    const auto count = axisCount();
    int status = kOk;
    // Without an axis count every axis a controller can have is told to stop;
    // an axis that refuses is named and the others are still told.
    for (int axis = 1; axis <= (count && *count > 0 ? *count : 8); ++axis) {
        std::string reply;
        if (!m_link.SendCommand(MotionCommands::stop(axis), reply, true)) {
            // A timeout is recorded as kLinkFailed and the remaining axes are still sent the stop.
            // Any other link failure returns at once.
            if (m_link.lastFailure() != LinkFailure::Timeout)
                return kLinkFailed;
            status = kLinkFailed;
        } else if (m_link.lastStatus == static_cast<unsigned char>(ctl::NAK)) {
            m_err << formatText(tr(sid::ReadRefused), {MotionCommands::stop(axis)}) << std::endl;
            status = std::max(status, kRefused);
        }
    }
    return status;
}

int MachineProcedures::frequency(int axis, int hertz) {
    std::string reply;
    return ask(MotionCommands::frequencySet(axis, hertz), reply) ? kOk : failed();
}

int MachineProcedures::io(bool json, std::optional<int> watchMs) {
    AppState state;
    state.controllerType = m_link.controllerType;
    InterruptScope scope;
    const bool vkl = m_link.controllerType == ControllerType::Vkl;
    IoMonitor vklMonitor(m_link, state, m_op);
    IoMonQra qraMonitor(m_link, state, m_op);
    // A refused read leaves its lamps dark: they are no reading.
    const int refusalsBefore = m_link.refusals();
    // Both monitors are built, but only the one for the controller type is opened and polled.
    if (!(vkl ? vklMonitor.open() : qraMonitor.open()))
        return failed();
    // Both monitors' timers are stopped, so readings happen only through pollOnce in this loop.
    vklMonitor.timers().stopAll();
    qraMonitor.timers().stopAll();
    do {
        // Any refusal counted since before open ends the command through failed(), even on a later
        // watch cycle.
        if (!(vkl ? vklMonitor.pollOnce() : qraMonitor.pollOnce()) ||
            m_link.refusals() != refusalsBefore)
            return failed();
        std::string inputs, outputs;
        std::vector<std::pair<Lamp, Lamp>> limits;
        if (vkl) {
            // VKL gives 8 inputs, 8 outputs and limit rows for at most two axes.
            for (int k = 0; k < 8; ++k) {
                inputs += onOff(vklMonitor.inputLamp(k));
                outputs += onOff(vklMonitor.outputLamp(k));
            }
            for (int axis = 0; axis < std::min(vklMonitor.axisCount(), 2); ++axis)
                limits.push_back(vklMonitor.limitLamps(axis));
        } else {
            // QRA/WRA gives 32 inputs as two groups of 16 and 16 outputs as two groups of 8. For
            // example, k = 17 reads group 1, place 1.
            for (int k = 0; k < 32; ++k)
                inputs += onOff(qraMonitor.inputLamp(k / 16, k % 16));
            for (int k = 0; k < 16; ++k)
                outputs += onOff(qraMonitor.outputLamp(k / 8, k % 8));
            for (int axis = 0; axis < qraMonitor.limitRows(); ++axis)
                limits.push_back(qraMonitor.limitLamps(axis));
        }
        if (json) {
            nlohmann::json rows = nlohmann::json::array();
            for (std::size_t i = 0; i < limits.size(); ++i)
                rows.push_back({{"axis", i + 1},
                                {"plus", limitWord(limits[i].first)},
                                {"minus", limitWord(limits[i].second)}});
            m_out
                << nlohmann::json{{"inputs", inputs}, {"outputs", outputs}, {"limits", rows}}.dump()
                << std::endl;
        } else {
            m_out << "inputs:  " << inputs << "\noutputs: " << outputs << "\n";
            for (std::size_t i = 0; i < limits.size(); ++i)
                m_out << "limit switches axis " << i + 1 << ": plus " << limitWord(limits[i].first)
                      << ", minus " << limitWord(limits[i].second) << "\n";
            m_out << std::flush;
        }
        // The wait runs in 10 ms steps so Ctrl-C is noticed quickly. Without --watch this loop is
        // skipped and the do-while ends after one reading.
        for (int waited = 0; watchMs && waited < *watchMs && !interruptRequested; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (watchMs && !interruptRequested);
    return kOk;
}

int MachineProcedures::output(int number, bool on) {
    std::string reply;
    // Reads the output back after setting it. PRQ-alpha asks "AR" plus two digits and uses the
    // reply's first character. The others ask "AG<group>R" and use place (number-1)%8. For
    // example, output 11 gives "AG2R" at place 2, or "AR11" on PRQ-alpha.
    const auto read = [&](bool& state) {
        char twoDigits[8];
        std::snprintf(twoDigits, sizeof twoDigits, "%02d", number);
        const int group = (number - 1) / 8 + 1;
        const std::string query = m_link.controllerType == ControllerType::PrqAlpha
                                      ? std::string("AR") + twoDigits
                                      : "AG" + std::to_string(group) + "R";
        const std::size_t index =
            m_link.controllerType == ControllerType::PrqAlpha ? 0 : (number - 1) % 8;
        if (!ask(query, reply))
            return false;
        // A reply too short to reach the index reads as off.
        state = index < reply.size() && reply[index] == '1';
        return true;
    };
    switch (m_link.controllerType) {
    case ControllerType::Vkl:
        // VKL handles outputs 1 to 8 only; a higher number returns kRefused without sending.
        // Output 3 on is sent as "A3S", off as "A3R".
        if (number > 8 || !ask("A" + std::to_string(number) + (on ? "S" : "R"), reply))
            return number > 8 ? kRefused : failed();
        break;
    case ControllerType::PrqAlpha: {
        char text[8];
        std::snprintf(text, sizeof text, "A%02d%c", number, on ? '1' : '0');
        // Output 5 on is sent as "A051". A number above 99 returns kRefused without sending.
        if (number > 99 || !ask(text, reply))
            return number > 99 ? kRefused : failed();
        break;
    }
    case ControllerType::QraWra: {
        // The group is written as a whole: read it, change one place.
        const int group = (number - 1) / 8 + 1;
        if (!ask("AG" + std::to_string(group) + "R", reply))
            return failed();
        // The reply is padded or cut to 8 places with '0'. For example, output 11 on with reply
        // "10000000" sends "AG2S10100000".
        std::string bits = reply;
        bits.resize(8, '0');
        bits[static_cast<std::size_t>((number - 1) % 8)] = on ? '1' : '0';
        if (!ask("AG" + std::to_string(group) + "S" + bits, reply))
            return failed();
        break;
    }
    }
    bool state = false;
    if (!read(state))
        return failed();
    m_out << "output " << number << ": " << (state ? "on" : "off") << "\n";
    // The read-back decides the status: the actual state is printed, and a state different from
    // the one asked for gives kRefused.
    return state == on ? kOk : kRefused;
}

int MachineProcedures::status(bool json) {
    AppState state;
    state.controllerType = m_link.controllerType;
    StatusErweitert monitor(m_link, state, m_op);
    const int refusalsBefore = m_link.refusals();
    // As in io, any refusal during open or the single poll ends the command through failed().
    if (!monitor.open() || !monitor.pollOnce() || m_link.refusals() != refusalsBefore)
        return failed();
    monitor.timers().stopAll();
    // The text ids for the general status bits depend on the controller type.
    const int generalBase = m_link.controllerType == ControllerType::QraWra
                                ? sid::QraGeneralBit0
                                : sid::GeneralStatusBit0;
    nlohmann::json axes = nlohmann::json::array();
    for (int axis = 0; axis < monitor.axisCount(); ++axis) {
        const auto lamps = monitor.extendedLamps(axis);
        std::vector<std::string> set;
        // Each axis has 10 extended bits; every bit whose lamp is not Grey contributes its
        // translated name.
        for (int bit = 0; bit < 10; ++bit)
            if (lamps[static_cast<std::size_t>(bit)] != Lamp::Grey)
                set.push_back(tr(sid::ExtendedBit0 + bit));
        if (json) {
            axes.push_back({{"axis", axis + 1}, {"word", monitor.statusWord(axis)}, {"set", set}});
            continue;
        }
        m_out << "axis " << axis + 1 << ":";
        for (const std::string& word : set)
            m_out << (&word == &set.front() ? " " : ", ") << word;
        m_out << "\n";
    }
    std::vector<std::string> general;
    for (int bit = 0; bit < 8; ++bit)
        if (monitor.generalLamps()[static_cast<std::size_t>(bit)] != Lamp::Grey)
            general.push_back(tr(generalBase + bit));
    nlohmann::json temperatures = nlohmann::json::array();
    // Temperatures are collected only when the monitor shows them, and for at most the first two
    // axes.
    if (monitor.temperatureShown())
        for (int axis = 0; axis < std::min(monitor.axisCount(), 2); ++axis)
            temperatures.push_back(monitor.temperature(axis));
    if (json) {
        m_out << nlohmann::json{{"axes", axes},
                                {"general", general},
                                {"temperatures", temperatures},
                                {"autorun", monitor.autorunName()}}
                     .dump()
              << "\n";
        return kOk;
    }
    m_out << "general:";
    for (const std::string& word : general)
        m_out << (&word == &general.front() ? " " : ", ") << word;
    m_out << "\n";
    // The loop runs over the collected count, but each text comes from temperatureText, labelled X
    // for the first axis and Y for the second.
    for (std::size_t axis = 0; axis < temperatures.size(); ++axis)
        m_out << "power stage temperature " << (axis == 0 ? "X" : "Y") << ": "
              << monitor.temperatureText(static_cast<int>(axis)) << "\n";
    m_out << "autorun: " << monitor.autorunName() << "\n";
    return kOk;
}

} // namespace quendal::cli
