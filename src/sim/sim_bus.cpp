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

// The families keep their state in the controllers, not in the handlers, so
// the buses share one table, built on first use.
const SimCommandTable& everyFamily() {
    static const SimCommandTable table = [] {
        SimCommandTable families;
        CommandFamilies::installAll(families);
        return families;
    }();
    return table;
}

} // namespace

SimBus::SimBus(int baud) : m_commands(&everyFamily()), m_baud(baud) {}

SimCommandTable& SimBus::commands() {
    std::lock_guard guard(m_mutex);
    if (!m_ownCommands) {
        m_ownCommands = std::make_unique<SimCommandTable>(*m_commands);
        m_commands = m_ownCommands.get();
    }
    return *m_ownCommands;
}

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
    if (m_commands->rawReceiver() && !m_controllers.empty()) {
        line.raw += bytes;
        takeRaw(line, now, perByte);
        return;
    }
    line.splitter.feed(bytes);
    takeFrames(line, now, perByte);
}

void SimBus::takeFrames(SimLine& line, Clock::time_point now, Clock::duration perByte) {
    while (auto frame = line.splitter.next()) {
        const auto behind =
            perByte * static_cast<long>(line.splitter.pending() + line.raw.size());
        handleFrame(line, *frame, now, line.inboundDoneAt - behind);
    }
}

void SimBus::takeRaw(SimLine& line, Clock::time_point now, Clock::duration perByte) {
    while (!line.raw.empty()) {
        if (line.splitter.pending() > 0) {
            // Inside a command frame (whose data may hold any byte): on up to its ETX.
            // A frame that has its ETX and waits for CR LF takes one byte at a
            // time, so the bytes after it reach the loaders however the reads fell.
            const std::size_t etx = line.splitter.awaitingTrailer() ? 0 : line.raw.find(ctl::ETX);
            const std::size_t count = etx == std::string::npos ? line.raw.size() : etx + 1;
            line.splitter.feed(std::string_view(line.raw).substr(0, count));
            line.raw.erase(0, count);
            takeFrames(line, now, perByte);
            continue;
        }
        SimRawResult result =
            m_commands->rawReceiver()(*m_controllers.front(), *this, line.raw, now);
        if (result.kind == SimRawResult::Kind::Wait)
            return;
        const std::size_t count = std::clamp<std::size_t>(result.count, 1, line.raw.size());
        const std::string taken = line.raw.substr(0, count);
        line.raw.erase(0, count);
        if (result.kind == SimRawResult::Kind::Pass) {
            line.splitter.feed(taken);
            takeFrames(line, now, perByte);
            continue;
        }
        const auto behind = perByte * static_cast<long>(line.raw.size());
        handleRaw(line, taken, result.reply, line.inboundDoneAt - behind);
    }
}

// Whether a frame or record that arrived is lost to the line's state (wrong
// rate, line dropped); `entry` is logged then.
bool SimBus::heardAsDropped(SimLine& line, SimFrameRecord& entry) {
    if (line.clientRate && *line.clientRate != m_baud) {
        entry.fate = FrameFate::WrongRate;
        m_log.record(std::move(entry));
        return true;
    }
    if (line.output.closing()) {
        // The line has been dropped after its last reply: nothing more is heard.
        entry.fate = FrameFate::AfterDrop;
        m_log.record(std::move(entry));
        return true;
    }
    return false;
}

void SimBus::handleRaw(SimLine& line, const std::string& record,
                       const std::optional<std::string>& reply, Clock::time_point arrived) {
    SimFrameRecord entry;
    entry.raw = record;
    entry.controllerIndex = 0;
    if (heardAsDropped(line, entry))
        return;
    ++line.framesHeard;
    const bool dropLine = m_misbehaviour.closeAfterFrames > 0 &&
                          line.framesHeard >= m_misbehaviour.closeAfterFrames;
    if (m_misbehaviour.neverAnswer) {
        entry.fate = FrameFate::Suppressed;
    } else if (reply) {
        entry.reply = *reply;
        const Clock::time_point start = arrived + m_misbehaviour.late;
        if (m_pace)
            schedulePaced(line, *reply, start);
        else
            line.output.push(start, *reply);
    }
    if (dropLine)
        line.output.closeAfterQueued();
    m_log.record(std::move(entry));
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
    if (heardAsDropped(line, entry))
        return;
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
    if (carriesChecksum(body) && m_commands->isBootCommand(body.substr(0, body.size() - 3)))
        return answerBoot(controller, text, body, now);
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
    SimReply reply = m_commands->dispatch(controller, *this, command, now);
    std::string framed = reply.raw ? *reply.raw : frameReply(controller, reply.status, reply.text);
    if (reply.afterReply)
        reply.afterReply();
    return framed;
}

// A boot command carries its checksum in any checksum mode; its answer is
// STX, status, text and ETX alone.
std::string SimBus::answerBoot(SimController& controller, std::string_view text,
                               std::string_view body, Clock::time_point now) {
    auto bootFrame = [](char status, std::string_view replyText) {
        return std::string(1, ctl::STX) + status + std::string(replyText) + ctl::ETX;
    };
    if (checksumDigits(text.substr(0, text.size() - 2)) != text.substr(text.size() - 2) ||
        m_misbehaviour.nakEverything)
        return bootFrame(ctl::NAK, {});
    SimReply reply = m_commands->dispatch(controller, *this, body.substr(0, body.size() - 3), now);
    std::string framed = reply.raw ? *reply.raw : bootFrame(reply.status, reply.text);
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
