#include "link/controller_link.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_ids_net.h"
#include "app/string_table.h"
#include "link/command_frame.h"
#include "link/control_bytes.h"
#include "link/serial_port.h"

#include <algorithm>
#include <thread>

namespace quendal {

using namespace std::chrono;

namespace {

constexpr milliseconds kPumpSlice{10};
constexpr milliseconds kQuietSlice{100};
// Each "OK" of the server stands for one 32-character piece of its own upload.
constexpr int kAckProgressStep = 32;

std::unique_ptr<Transport> openSerialPort(const std::string& name, const std::string& params,
                                          std::string& message) {
    SerialOpenError error = SerialOpenError::None;
    return SerialPort::open(name, params, error, message);
}

} // namespace

// Marks the link busy for the length of one transaction.
class ControllerLink::BusyGuard {
public:
    explicit BusyGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyGuard() { m_flag = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& m_flag;
};

// One command on its way: what it is and which progress display it drives.
struct ControllerLink::Transaction {
    std::string_view command;
    // The framing the command went out with; the reply is read by it even if
    // the type or checksum setting changes while the transaction waits.
    ControllerType type = ControllerType::Vkl;
    bool checksumOn = false;
    bool serial = true;
    bool progress = false; // a progress bar is shown for this transaction
    bool listing = false;  // "J": the bar follows the received bytes
    bool relay = false;    // ComServer: bare text to a server copy of the program
    long receivedBytes = 0;
    int ackProgress = 0; // ComServer: bar position of the next "OK" from the server
};

ControllerLink::ControllerLink(Operator& op, const Clock& clock)
    : m_operator(op), m_clock(clock), m_portOpener(openSerialPort) {}

ControllerLink::~ControllerLink() = default;

void ControllerLink::setNetworkTransport(std::unique_ptr<Transport> transport) {
    m_network = std::move(transport);
}

void ControllerLink::closeNetwork() {
    m_network.reset();
    connected = false;
}

bool ControllerLink::checkConnection() {
    Transport* transport = activeTransport();
    if (!transport || m_busy || transport->stillOpen())
        return true;
    connectionLost(*transport);
    return false;
}

Transport* ControllerLink::activeTransport() const {
    return mode == ConnectionMode::Serial ? m_serial.get() : m_network.get();
}

bool ControllerLink::fail(LinkFailure failure) {
    m_lastFailure = failure;
    return false;
}

bool ControllerLink::TogglePort(const std::string& name, const std::string& params) {
    // Reached from a window message dispatched during a wait: the waiting
    // transaction still reads from the port, so it stays as it is.
    if (m_busy) {
        m_lastOpenError = tr(sid::PortSwitchWhileBusy);
        return fail(LinkFailure::Busy);
    }
    portName = name;
    portParams = params;
    if (portOpen) {
        m_serial.reset();
        portOpen = false;
        return true;
    }
    m_lastOpenError.clear();
    m_serial = m_portOpener(name, params, m_lastOpenError);
    if (!m_serial)
        return false;
    portOpen = true;
    m_lostPort.clear();
    return true;
}

bool ControllerLink::requireOpen(bool serialOnly) {
    if (mode == ConnectionMode::Serial || serialOnly) {
        if (portOpen && m_serial)
            return true;
        m_operator.message("COM not open");
        return fail(LinkFailure::PortNotOpen);
    }
    if (connected && m_network)
        return true;
    m_operator.message("Not Connected");
    return fail(LinkFailure::NotConnected);
}

bool ControllerLink::SendCommand(std::string_view command, std::string& reply,
                                 bool showTimeoutMessage) {
    if (m_busy)
        return fail(LinkFailure::Busy);
    m_lastFailure = LinkFailure::None;
    if (mode == ConnectionMode::Serial) {
        if (!portOpen || !m_serial) {
            m_operator.message("COM not open");
            return fail(LinkFailure::PortNotOpen);
        }
        return transaction(*m_serial, command, reply, showTimeoutMessage, false);
    }
    if (!connected || !m_network) {
        if (showTimeoutMessage)
            m_operator.message("Not Connected");
        return fail(LinkFailure::NotConnected);
    }
    if (mode != ConnectionMode::ComServer)
        return transaction(*m_network, command, reply, showTimeoutMessage, false);
    if (controllerType == ControllerType::PrqAlpha) {
        m_operator.message(tr(sid::ComServerNoPrqAlpha), MessageIcon::Warning);
        return fail(LinkFailure::Unsupported);
    }
    return transaction(*m_network, command, reply, showTimeoutMessage, true);
}

// What a transaction sends and shows. ComServer (relay) commands travel as
// bare text; the server frames them for its own line and never adds a
// checksum to its reply.
void ControllerLink::beginTransaction(Transaction& tx, std::string_view command, bool relay) const {
    tx.command = command;
    tx.type = controllerType;
    tx.relay = relay;
    tx.checksumOn = relay ? false : checksumOn;
    tx.serial = mode == ConnectionMode::Serial;
    const bool showsProgress =
        relay ? tx.type == ControllerType::QraWra : tx.type != ControllerType::Vkl;
    const bool bulk = bulkSend && !(relay && command == "SEND");
    tx.progress = showsProgress && (command == "J" || bulk);
    tx.listing = tx.progress && !bulkSend;
}

bool ControllerLink::transaction(Transport& transport, std::string_view command, std::string& reply,
                                 bool showTimeoutMessage, bool relay) {
    BusyGuard busy(m_busy);
    Transaction tx;
    beginTransaction(tx, command, relay);
    std::string frame;
    if (!relay)
        frame = BuildFrame(command, tx.type, addressPrefix, tx.checksumOn);
    else if (bulkSend)
        frame = std::string(command) + ctl::ETX + ctl::CR + ctl::LF;
    else
        frame = std::string(command);
    if (tx.progress) {
        const int upper = bulkSend ? static_cast<int>(command.size()) : progressTotal;
        m_operator.progressBegin(bulkSend ? sid::SendingPrograms : sid::ReceivingPrograms, 1,
                                 static_cast<std::uint16_t>(upper));
    }
    // Every failure below removes a progress bar this transaction created, so
    // a failed upload never leaves the link looking busy.
    auto endProgress = [&] {
        if (tx.progress)
            m_operator.progressEnd();
    };

    if (!transport.purgeInput()) {
        endProgress();
        if (transport.lineLost()) {
            connectionLost(transport);
            return fail(LinkFailure::ConnectionLost);
        }
        return fail(LinkFailure::PurgeFailed);
    }
    const bool written = !relay     ? writeFramed(transport, tx, frame)
                         : bulkSend ? writeRelayed(transport, tx, frame)
                                    : transport.write(frame) || writeFailed(transport);
    if (!written) {
        endProgress();
        return false;
    }
    std::string received;
    if (!waitForReply(transport, tx, received)) {
        endProgress();
        if (m_lastFailure == LinkFailure::Timeout && showTimeoutMessage)
            m_operator.message(tr(sid::InterfaceTimeout), MessageIcon::Warning);
        if (m_lastFailure == LinkFailure::ReplyTooLong && showTimeoutMessage)
            m_operator.message(tr(sid::ReplyTooLong), MessageIcon::Warning);
        return false;
    }
    const ParsedReply parsed = ParseReply(received, tx.type, tx.checksumOn);
    lastStatus = parsed.status;
    reply = parsed.text;
    if (parsed.status == static_cast<unsigned char>(ctl::NAK)) {
        m_wantsChecksum = !relay && RefusalCarriesChecksum(parsed, tx.checksumOn);
        ++m_refusals;
        m_lastRefused = command;
    }
    if (tx.progress) {
        m_operator.progressEnd();
        m_operator.statusText(StatusPane::Message, tr(sid::Ready));
    }
    timedOut = false;
    return true;
}

bool ControllerLink::writeFailed(Transport& transport) {
    if (transport.lineLost()) {
        connectionLost(transport);
        return fail(LinkFailure::ConnectionLost);
    }
    m_operator.message(formatText(tr(sid::WriteFailed), {transport.name(), transport.errorText()}),
                       MessageIcon::Error);
    return fail(LinkFailure::WriteFailed);
}

bool ControllerLink::writeFramed(Transport& transport, Transaction& tx, const std::string& frame) {
    if (!bulkSend)
        return transport.write(frame) || writeFailed(transport);

    // Program upload: pieces of 32 characters with the progress bar following,
    // closed by an empty piece at the end offset.
    std::size_t offset = 0;
    for (;;) {
        const std::string_view piece = std::string_view(frame).substr(
            std::min(offset, frame.size()), kBulkPieceSize);
        if (!piece.empty() && !transport.write(piece))
            return writeFailed(transport);
        if (!m_operator.mainWindowAlive())
            return fail(LinkFailure::WindowGone);
        if (echoEnabled && echoWindow && tx.serial)
            echoWindow(1027, {});
        if (tx.progress)
            m_operator.progressSetPosition(static_cast<int>(offset));
        m_operator.pump();
        if (piece.empty())
            return true;
        offset += piece.size();
    }
}

// ComServer upload: the text with its end mark in pieces of 512 characters,
// a millisecond apart, until all of it is out.
bool ControllerLink::writeRelayed(Transport& transport, Transaction& tx, const std::string& text) {
    for (std::size_t offset = 0; offset < text.size(); offset += kRelayPieceSize) {
        if (!transport.write(std::string_view(text).substr(offset, kRelayPieceSize)))
            return writeFailed(transport);
        std::this_thread::sleep_for(milliseconds(1));
        if (tx.progress)
            m_operator.progressSetPosition(static_cast<int>(offset));
    }
    return true;
}

// The server acknowledges the pieces it takes with "OK" ahead of its reply
// frame; TCP may deliver several of them, or the last with the reply, in one
// chunk. They move the bar and are not part of the reply.
void ControllerLink::takeProgressAcks(std::string& received, Transaction& tx) {
    while (received.size() >= 2 && received.compare(0, 2, "OK") == 0) {
        received.erase(0, 2);
        if (tx.progress)
            m_operator.progressSetPosition(tx.ackProgress);
        tx.ackProgress += kAckProgressStep;
        m_operator.pump();
    }
}

milliseconds ControllerLink::pollSlice(bool pumping, Clock::time_point deadline) const {
    const auto remaining = duration_cast<milliseconds>(deadline - m_clock.now()) + milliseconds(1);
    return std::clamp(remaining, milliseconds(0), pumping ? kPumpSlice : kQuietSlice);
}

bool ControllerLink::waitForReply(Transport& transport, Transaction& tx, std::string& received) {
    const bool pumping = (tx.serial && pumpWhileWaiting) || tx.listing;
    // The time-out counts from when the command has left, not from when the
    // driver took it: a long upload may still be on the wire.
    auto deadline = m_clock.now() + milliseconds(timeoutMs) +
                    duration_cast<Clock::duration>(transport.untilSent());
    std::string chunk;
    for (;;) {
        if (!m_operator.mainWindowAlive())
            return fail(LinkFailure::WindowGone);
        chunk.clear();
        const Transport::ReadResult got = transport.read(chunk, pollSlice(pumping, deadline));
        if (got.lost) {
            connectionLost(transport);
            return fail(LinkFailure::ConnectionLost);
        }
        if (got.count > 0) {
            deadline = m_clock.now() + milliseconds(timeoutMs);
            if (!m_operator.mainWindowAlive())
                return fail(LinkFailure::WindowGone);
            received += chunk;
            if (tx.relay)
                takeProgressAcks(received, tx);
            if (tx.listing) {
                tx.receivedBytes += static_cast<long>(got.count);
                m_operator.progressSetPosition(static_cast<int>(tx.receivedBytes));
                if (echoEnabled && echoWindow && tx.serial)
                    echoWindow(1028, chunk);
                m_operator.pump();
            }
            if (received.size() > kMaxReplyBytes)
                return fail(LinkFailure::ReplyTooLong);
        }
        if (ReplyComplete(received, tx.type))
            return true;
        if (m_clock.now() > deadline) {
            timedOut = true;
            return fail(LinkFailure::Timeout);
        }
        if (pumping)
            m_operator.pump();
    }
}

void ControllerLink::connectionLost(Transport& transport) {
    const int textId =
        &transport == m_serial.get() ? sid::ConnectionLost : sid::NetworkConnectionLost;
    const std::string text = formatText(tr(textId), {transport.name(), transport.errorText()});
    if (&transport == m_serial.get()) {
        m_lostPort = portName;
        m_serial.reset();
        portOpen = false;
    } else {
        m_network.reset();
        connected = false;
    }
    m_operator.message(text, MessageIcon::Error);
}

// Reads until `done` says the collected text is complete, the time-out after
// the last received byte passes, or (noWait) after the first look.
bool ControllerLink::collect(Transport& transport, std::string& received,
                             const std::function<bool(const std::string&)>& done, bool noWait) {
    auto deadline = m_clock.now() + milliseconds(timeoutMs);
    for (;;) {
        if (!m_operator.mainWindowAlive())
            return fail(LinkFailure::WindowGone);
        const auto got =
            transport.read(received, noWait ? milliseconds(0) : pollSlice(pumpWhileWaiting, deadline));
        if (got.lost) {
            connectionLost(transport);
            return fail(LinkFailure::ConnectionLost);
        }
        if (got.count > 0)
            deadline = m_clock.now() + milliseconds(timeoutMs);
        if (noWait || done(received)) {
            timedOut = false;
            return true;
        }
        if (received.size() > kMaxReplyBytes)
            return fail(LinkFailure::ReplyTooLong);
        if (m_clock.now() > deadline) {
            timedOut = true;
            return fail(LinkFailure::Timeout);
        }
        if (pumpWhileWaiting)
            m_operator.pump();
    }
}

// The firmware operations refuse to run inside another transaction and need
// an open line (the serial port for the framed boot and raw bytes).
bool ControllerLink::beginLoaderOperation(bool serialOnly) {
    if (m_busy)
        return fail(LinkFailure::Busy);
    m_lastFailure = LinkFailure::None;
    return requireOpen(serialOnly);
}

bool ControllerLink::SendRaw(std::string_view text, bool noWait) {
    std::string received;
    return SendRaw(text, noWait, received);
}

bool ControllerLink::SendRaw(std::string_view text, bool noWait, std::string& received) {
    received.clear();
    if (!beginLoaderOperation(false))
        return false;
    BusyGuard busy(m_busy);
    Transport& transport = *activeTransport();
    if (mode != ConnectionMode::ComServer) {
        if (!transport.purgeInput())
            return fail(LinkFailure::PurgeFailed);
        if (!transport.write(text))
            return fail(LinkFailure::WriteFailed);
    }
    return collect(
        transport, received,
        [](const std::string& r) { return !r.empty() && (r.back() == ctl::ACK || r.back() == ctl::ETX); },
        noWait);
}

bool ControllerLink::SendFramedBoot(std::string_view command, std::string& reply) {
    if (!beginLoaderOperation(true))
        return false;
    BusyGuard busy(m_busy);
    // Boot frames always carry the checksum and end in ETX CR LF.
    const std::string frame = BuildFrame(command, ControllerType::QraWra, addressPrefix, true);
    if (!m_serial->write(frame))
        return fail(LinkFailure::WriteFailed);
    std::string received;
    if (!collect(*m_serial, received,
                 [](const std::string& r) { return !r.empty() && r.back() == ctl::ETX; }, false))
        return false;
    reply = received;
    return true;
}

bool ControllerLink::SendBytes(const void* data, std::string& reply, char endCharacter,
                               bool noWait, std::size_t count) {
    if (!beginLoaderOperation(true))
        return false;
    BusyGuard busy(m_busy);
    if (!m_serial->purgeInput())
        return fail(LinkFailure::PurgeFailed);
    if (!m_serial->write(std::string_view(static_cast<const char*>(data), count)))
        return fail(LinkFailure::WriteFailed);
    std::string received;
    const bool ok = collect(
        *m_serial, received,
        [endCharacter](const std::string& r) { return r.find(endCharacter) != std::string::npos; },
        noWait);
    if (ok)
        reply = received;
    return ok;
}

} // namespace quendal
