/*
 * Drives the status monitor on top of LiveWindowLogic. open reads the axis count and the autorun
 * name, and on VKL parameter 48, then starts the Poll timer at the link's interval. Each tick runs
 * pollOnce, which reads SE, SB and, when parameter 48 was "1", the temperatures, and stores words,
 * lamps and temperature bars for the accessors. A failed SE read closes the window, while a failed
 * later read only marks the values stale; in either case the timer stops.
 */
#include "live/status_erweitert.h"

#include "app/app_state.h"
#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "live/live_string_ids.h"

#include <algorithm>
#include <cctype>

namespace quendal {

StatusErweitert::StatusErweitert(ControllerLink& link, AppState& state, Operator& op)
    : LiveWindowLogic(link, state, op) {}

std::string StatusErweitert::withoutTrailingSpaces(std::string text) {
    // For an all-blank string find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
    // is erased. Only spaces are trimmed.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool StatusErweitert::open() {
    std::string autorun;
    std::string p48;
    // Evaluation stops at the first failing step. XP48R is sent only on VKL; otherwise p48 stays
    // empty and the temperature flag stays false.
    const bool ok = readAxisCount() && send("IBR", autorun, true) &&
                    (m_link.controllerType != ControllerType::Vkl || send("XP48R", p48, true));
    if (!ok) {
        requestClose();
        return false;
    }
    m_autorun = withoutTrailingSpaces(autorun);
    m_temperatureFlag = p48 == "1";
    m_timers.start(Poll, m_link.intervalMs);
    return true;
}

void StatusErweitert::onTimer(int id) {
    if (id != Poll)
        return;
    // The timer keeps its cadence while the polls succeed.
    if (pollOnce())
        followInterval(Poll);
    else
        m_timers.stop(Poll);
}

unsigned StatusErweitert::extendedWord(const std::string& reply, int axis) {
    // Each axis owns four characters. Reading stops at the reply's end or at the first non-hex
    // character, so a short or broken reply gives a partial value. Example: axis 1 of "00FF1A2B"
    // reads "1A2B" as 0x1A2B, which is 6699.
    const std::size_t start = static_cast<std::size_t>(axis) * 4;
    unsigned word = 0;
    for (std::size_t i = start; i < std::min(start + 4, reply.size()); ++i) {
        const unsigned char c = static_cast<unsigned char>(reply[i]);
        if (!std::isxdigit(c))
            break;
        word = word * 16 +
               static_cast<unsigned>(std::isdigit(c) ? c - '0' : std::toupper(c) - 'A' + 10);
    }
    return word;
}

bool StatusErweitert::pollOnce() {
    if (!read("SE", m_extendedReply, false)) {
        reportTimeout();
        requestClose();
        return false;
    }
    for (int a = 0; a < kMaxAxes; ++a)
        m_words[a] = a < m_axisCount ? extendedWord(m_extendedReply, a) : 0;
    if (!read("SB", m_generalReply, true)) {
        markStale();
        return false;
    }
    m_generalLamps = LampRules::generalStatus(LampRules::reversed(m_generalReply), m_latch);
    // The Y temperature is read only when there are at least two axes.
    if (m_temperatureFlag && (!readTemperature(0) || (m_axisCount >= 2 && !readTemperature(1)))) {
        markStale();
        return false;
    }
    // m_polled becomes true only after a fully answered poll.
    m_polled = true;
    pollAnswered();
    return true;
}

bool StatusErweitert::readTemperature(int axis) {
    std::string& reply = m_temperatureReply[axis];
    if (!read(axis == 0 ? "XP49R" : "YP49R", reply, true))
        return false;
    const int t = decimal(reply);
    // The bar position is clamped to 0 … 100, while the colour band uses the unclamped value and
    // the text shows the raw reply.
    m_temperature[axis] = std::clamp(t, 0, 100);
    m_colour[axis] = temperatureBand(t, m_colour[axis]);
    m_temperatureText[axis] = reply + " °C";
    return true;
}

// Exactly 70 and exactly 80 fall through every test and keep the previous colour. Example: 69
// gives cool, 75 warm, 81 hot, and 70 leaves the colour as it was.
StatusErweitert::Rgb StatusErweitert::temperatureBand(int celsius, Rgb previous) {
    if (celsius < 70)
        return kCool;
    if (celsius > 80)
        return kHot;
    if (celsius > 70 && celsius < 80)
        return kWarm;
    return previous;
}

void StatusErweitert::readAutorun() {
    std::string reply;
    if (send("IBR", reply, true))
        m_autorun = withoutTrailingSpaces(reply);
}

void StatusErweitert::setAutorun(const std::string& name) {
    const std::string question = tr(sid::AutorunQuestionStart) + name + tr(sid::AutorunQuestionEnd);
    if (m_op.question(question, Buttons::YesNo, MessageIcon::Question) == Answer::Yes) {
        std::string reply;
        if (!send("IBS" + name, reply, true))
            return;
        // A refusal means the named program is not on the controller.
        if (m_link.lastStatus == ctl::NAK)
            m_op.message(tr(sid::ProgramWord) + name + tr(sid::NotOnController),
                         MessageIcon::Warning);
    }
    // Reached when the operator declines or the IBS transaction succeeds, so the shown name is
    // what the controller holds; a failed IBS transaction returns above without a reread.
    readAutorun();
}

} // namespace quendal
