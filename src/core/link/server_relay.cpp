/*
 * Relays one network client's commands to a local ControllerLink and frames the replies.
 * received() screens each chunk, starts upload collection on "SEND", and otherwise forwards the
 * chunk; collect() gathers upload pieces until the end mark and then forwards them as one bulk
 * command. m_clientGone remembers a failed send until the next received() call, so later sends in
 * the same transaction are skipped. The constructor takes over the link's echo callback to send
 * progress "OK"s, and the destructor switches it off.
 */
#include "link/server_relay.h"

#include "link/control_bytes.h"
#include "link/controller_link.h"

#include <cstdio>

namespace quendal {

namespace {

constexpr std::string_view kUploadEnd = "\x03\r\n";

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

ServerRelay::ServerRelay(ControllerLink& link, Sender send, Logger log)
    : m_link(link), m_send(std::move(send)), m_log(std::move(log)) {
    m_link.echoEnabled = true;
    // Each echo the link reports during a transaction becomes an "OK" to the client; the
    // callback's arguments are ignored.
    m_link.echoWindow = [this](int, std::string_view) { sendToClient("OK"); };
}

ServerRelay::~ServerRelay() {
    m_link.echoEnabled = false;
    m_link.echoWindow = nullptr;
}

void ServerRelay::reset() {
    if (m_collecting)
        m_log("upload of " + std::to_string(m_collected.size()) +
              " bytes discarded, not forwarded");
    m_collected.clear();
    m_collecting = false;
}

// Once a send fails, nothing more goes out until received() clears the flag.
bool ServerRelay::sendToClient(std::string_view bytes) {
    if (m_clientGone)
        return false;
    if (!m_send(bytes))
        m_clientGone = true;
    return !m_clientGone;
}

std::string ServerRelay::replyFrame(unsigned char status, std::string_view text,
                                    ControllerType type) {
    std::string frame;
    frame += ctl::STX;
    frame += static_cast<char>(status);
    // A PRQ-alpha frame is only STX and the status byte, with no text and no end mark.
    if (type == ControllerType::PrqAlpha)
        return frame;
    frame += text;
    frame += ctl::ETX;
    if (type == ControllerType::QraWra) {
        frame += ctl::CR;
        frame += ctl::LF;
    }
    return frame;
}

std::string ServerRelay::logText(std::string_view command) {
    // Commands longer than two characters that start with PA or PS are masked: "PAsecret" logs as
    // "PA********", while a bare "PA" is shown as it is.
    if (command.size() > 2 && (command.substr(0, 2) == "PA" || command.substr(0, 2) == "PS"))
        return std::string(command.substr(0, 2)) + "********";
    std::string text;
    for (const char c : command) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            char hex[8];
            // Example: ETX (0x03) is written as "<03>".
            std::snprintf(hex, sizeof hex, "<%02X>", byte);
            text += hex;
        }
    }
    return text;
}

ServerRelay::Outcome ServerRelay::received(std::string_view chunk) {
    m_clientGone = false;
    // The client program never sends NUL; a command never outgrows the frame.
    if (chunk.find('\0') != std::string_view::npos)
        return Outcome::Garbage;
    // Upload pieces are checked before the command size limit, so a piece may be larger than
    // kMaxCommandBytes.
    if (m_collecting)
        return collect(chunk);
    if (chunk.empty() || chunk.size() > kMaxCommandBytes)
        return Outcome::Garbage;
    if (chunk == "SEND") {
        m_collected.clear();
        m_collecting = true;
        m_log("SEND: collecting an upload");
        // SEND is answered with a fixed frame: STX, ACK, ETX, CR, LF.
        const std::string ack = {ctl::STX, ctl::ACK, ctl::ETX, ctl::CR, ctl::LF};
        return sendToClient(ack) ? Outcome::Collecting : Outcome::ClientGone;
    }
    return forward(chunk, false);
}

// Pieces of an upload: the client ends it with EOT and then ETX CR LF; only
// the whole upload is forwarded, without that end mark, so the controller
// gets the same frame as over its own line.
ServerRelay::Outcome ServerRelay::collect(std::string_view chunk) {
    // An upload that would pass 1 MiB in total is refused as garbage.
    if (m_collected.size() + chunk.size() > kMaxUploadBytes)
        return Outcome::Garbage;
    m_collected += chunk;
    // Complete only when an EOT has arrived somewhere and the text ends with ETX CR LF; those
    // three bytes are then cut off, so the EOT stays in the forwarded upload.
    const bool complete = m_collected.find(ctl::EOT) != std::string::npos &&
                          endsWith(m_collected, kUploadEnd);
    if (!complete)
        return sendToClient("OK") ? Outcome::Collecting : Outcome::ClientGone;
    std::string upload = std::move(m_collected);
    upload.resize(upload.size() - kUploadEnd.size());
    // Collection ends before forwarding, so the next chunk is read as a new command.
    reset();
    return forward(upload, true);
}

ServerRelay::Outcome ServerRelay::forward(std::string_view command, bool bulk) {
    m_log(bulk ? "upload of " + std::to_string(command.size()) + " bytes"
               : "command " + logText(command));
    std::string reply;
    // bulkSend is raised only for this one call and lowered afterwards, whatever the result.
    m_link.bulkSend = bulk;
    const bool ok = m_link.SendCommand(command, reply, false);
    m_link.bulkSend = false;
    if (!ok) {
        // Answering with the previous status would report a failure as success;
        // without a reply the client reports its own time-out.
        m_log("  no reply from the controller, none sent");
        return m_clientGone ? Outcome::ClientGone : Outcome::NoReply;
    }
    // The status byte only chooses the log word here; it goes into the reply frame unchanged.
    const bool nak = m_link.lastStatus == static_cast<unsigned char>(ctl::NAK);
    m_log(std::string("  ") + (nak ? "NAK " : "ACK ") + logText(reply));
    if (!sendToClient(replyFrame(m_link.lastStatus, reply, m_link.controllerType)))
        return Outcome::ClientGone;
    return Outcome::Answered;
}

} // namespace quendal
