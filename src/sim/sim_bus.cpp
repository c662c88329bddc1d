#include "sim_bus.h"

#include "command_families.h"
#include "link/command_frame.h"
#include "link/control_bytes.h"

#include <algorithm>

namespace quendal::sim {

namespace {

bool isAddressCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
bool isHexDigit(char c) { return isAddressCharacter(c) || (c >= 'a' && c <= 'f'); }

// The text between STX and ETX.
std::string_view frameText(std::string_view raw) {
    const std::size_t etx = raw.find(ctl::ETX);
    return raw.substr(1, etx - 1);
}

bool carriesChecksum(std::string_view body) {
    const std::size_t n = body.size();
    return n >= 3 && body[n - 3] == ':' && isHexDigit(body[n - 2]) && isHexDigit(body[n - 1]);
}

} // namespace

SimBus::SimBus(int baud) : m_baud(baud) { CommandFamilies::installAll(m_commands); }

SimController& SimBus::addController(ControllerType type, char address) {
    std::lock_guard guard(m_mutex);
    m_controllers.push_back(std::make_unique<SimController>(type, address, m_baud));
    return *m_controllers.back();
}

ControllerType SimBus::dialect() const {
    std::lock_guard guard(m_mutex);
    return m_controllers.empty() ? ControllerType::QraWra : m_controllers.front()->type;
}

int SimBus::baud() const {
    std::lock_guard guard(m_mutex);
    return m_baud;
}

void SimBus::setBaud(int baud) {
    std::lock_guard guard(m_mutex);
    m_baud = baud;
}

SimMisbehaviour SimBus::misbehaviour() const {
    std::lock_guard guard(m_mutex);
    return m_misbehaviour;
}

void SimBus::setMisbehaviour(const SimMisbehaviour& misbehaviour) {
    std::lock_guard guard(m_mutex);
    m_misbehaviour = misbehaviour;
}

void SimBus::setPace(bool pace) {
    std::lock_guard guard(m_mutex);
    m_pace = pace;
}

bool SimBus::paced() const {
    std::lock_guard guard(m_mutex);
    return m_pace;
}

Clock::duration SimBus::characterTime(int baud) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(10)) / baud;
}

// On a paced line the bytes read now are taken to have started crossing the
// wire now or, when earlier bytes are still on it, right behind them. A frame
// has arrived when its last byte is through.
void SimBus::receive(SimLine& line, std::string_view bytes, Clock::time_point now) {
    std::lock_guard guard(m_mutex);
    const Clock::duration perByte = m_pace ? characterTime(m_baud) : Clock::duration{};
    line.inboundDoneAt =
        std::max(now, line.inboundDoneAt) + perByte * static_cast<long>(bytes.size());
    line.splitter.feed(bytes);
    while (auto frame = line.splitter.next()) {
        const auto behind = perByte * static_cast<long>(line.splitter.pending());
        handleFrame(line, *frame, now, line.inboundDoneAt - behind);
    }
}

// The first character of an addressed family's frame is its address when it
// is a hex digit; otherwise the frame goes to the first controller. PRQ-alpha
// frames carry no address and go to the first PRQ-alpha controller.
SimBus::Addressed SimBus::addressee(std::string_view text) const {
    Addressed result;
    if (dialect() == ControllerType::PrqAlpha) {
        for (std::size_t i = 0; i < m_controllers.size(); ++i)
            if (m_controllers[i]->type == ControllerType::PrqAlpha) {
                result.index = static_cast<int>(i);
                break;
            }
        result.body = text;
        return result;
    }
    if (!text.empty() && isAddressCharacter(text.front())) {
        for (std::size_t i = 0; i < m_controllers.size(); ++i)
            if (m_controllers[i]->address == text.front() &&
                m_controllers[i]->type != ControllerType::PrqAlpha) {
                result.index = static_cast<int>(i);
                break;
            }
        result.body = text.substr(1);
        return result;
    }
    result.index = m_controllers.empty() ? -1 : 0;
    result.body = text;
    return result;
}

void SimBus::handleFrame(SimLine& line, const std::string& raw, Clock::time_point now,
                         Clock::time_point arrived) {
    SimFrameRecord entry;
    entry.raw = raw;
    if (line.clientRate && *line.clientRate != m_baud) {
        entry.fate = FrameFate::WrongRate;
        m_log.record(std::move(entry));
        return;
    }
    if (line.output.closing()) {
        // The line has been dropped after its last reply: nothing more is heard.
        entry.fate = FrameFate::AfterDrop;
        m_log.record(std::move(entry));
        return;
    }
    ++line.framesHeard;
    const std::string_view text = frameText(raw);
    const Addressed to = addressee(text);
    entry.controllerIndex = to.index;
    const bool dropLine = m_misbehaviour.closeAfterFrames > 0 &&
                          line.framesHeard >= m_misbehaviour.closeAfterFrames;
    if (to.index < 0) {
        entry.fate = FrameFate::NotAddressed;
    } else if (m_misbehaviour.neverAnswer ||
               (m_misbehaviour.silentAfterFrames > 0 &&
                line.framesHeard > m_misbehaviour.silentAfterFrames)) {
        entry.fate = FrameFate::Suppressed;
    } else {
        entry.reply =
            answer(*m_controllers[static_cast<std::size_t>(to.index)], text, to.body, now);
        schedule(line, entry.reply, arrived + m_misbehaviour.late);
    }
    if (dropLine)
        line.output.closeAfterQueued();
    m_log.record(std::move(entry));
}

// Checks the frame's checksum against the controller's mode, runs the
// command and frames the reply (under the mode that was in force when the
// command arrived).
std::string SimBus::answer(SimController& controller, std::string_view text,
                          std::string_view body, Clock::time_point now) {
    auto refuse = [&] { return frameReply(controller, ctl::NAK, {}); };
    if (controller.type != ControllerType::PrqAlpha) {
        const bool checked = carriesChecksum(body);
        if (checked != controller.checksumMode)
            return refuse();
        // The checksum covers address, command and ':'.
        if (checked && checksumDigits(text.substr(0, text.size() - 2)) != text.substr(text.size() - 2))
            return refuse();
    }
    if (m_misbehaviour.nakEverything)
        return refuse();
    std::string_view command = body;
    if (controller.checksumMode && controller.type != ControllerType::PrqAlpha)
        command.remove_suffix(3);
    SimReply reply = m_commands.dispatch(controller, *this, command, now);
    std::string framed = frameReply(controller, reply.status, reply.text);
    if (reply.afterReply)
        reply.afterReply();
    return framed;
}

std::string SimBus::frameReply(const SimController& controller, char status, std::string_view text) {
    std::string reply;
    reply.reserve(text.size() + 8);
    reply += ctl::STX;
    reply += status;
    reply += text;
    if (controller.checksumMode && controller.type != ControllerType::PrqAlpha) {
        reply += ':';
        reply += checksumDigits(std::string_view(reply).substr(1));
    }
    reply += ctl::ETX;
    if (controller.type != ControllerType::Vkl) {
        reply += ctl::CR;
        reply += ctl::LF;
    }
    return reply;
}

std::string SimBus::garbage() const {
    static constexpr std::string_view noise = "#*?~%&@!";
    std::string bytes;
    for (int i = 0; i < m_misbehaviour.garbageBytes; ++i)
        bytes += noise[static_cast<std::size_t>(i) % noise.size()];
    return bytes;
}

void SimBus::schedule(SimLine& line, const std::string& reply, Clock::time_point start) {
    const std::string bytes = garbage() + reply;
    const bool trickles =
        m_misbehaviour.trickledFrames == 0 || line.framesHeard <= m_misbehaviour.trickledFrames;
    const auto trickle = trickles ? m_misbehaviour.trickle : std::chrono::milliseconds(0);
    if (trickle.count() == 0 && !m_pace) {
        line.output.push(start, bytes);
        return;
    }
    if (trickle.count() == 0) {
        schedulePaced(line, bytes, start);
        return;
    }
    const Clock::duration perByte = m_pace ? characterTime(m_baud) : Clock::duration{};
    Clock::time_point due = start;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            due += trickle;
        due = std::max(due, line.output.lastDue()) + perByte;
        line.output.push(due, std::string(1, bytes[i]));
    }
}

// A receiving UART hands its bytes on in groups, as its FIFO fills or the
// line falls quiet; each group is released when its last byte is through,
// so no byte reaches the program before it could have crossed the wire.
void SimBus::schedulePaced(SimLine& line, const std::string& bytes, Clock::time_point start) {
    constexpr std::size_t kFifoBytes = 16;
    const Clock::duration perByte = characterTime(m_baud);
    const Clock::time_point first = std::max(start, line.output.lastDue());
    for (std::size_t at = 0; at < bytes.size(); at += kFifoBytes) {
        const std::size_t count = std::min(kFifoBytes, bytes.size() - at);
        const Clock::time_point through = first + perByte * static_cast<long>(at + count);
        line.output.push(through, bytes.substr(at, count));
    }
}

} // namespace quendal::sim
