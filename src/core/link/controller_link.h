#pragma once

#include "app/clock.h"
#include "link/controller_type.h"
#include "link/transport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quendal {

class Operator;

// Why the last transaction or operation failed.
enum class LinkFailure {
    None,
    PortNotOpen,  // "COM not open"
    NotConnected, // Ethernet modes without a connection
    Busy,         // another transaction of this link is still waiting
    PurgeFailed,
    WriteFailed,
    WindowGone,     // the main window was closed while waiting
    Timeout,        // no complete reply within timeoutMs after the last byte
    ReplyTooLong,   // more than kMaxReplyBytes without terminator
    ConnectionLost, // the device or connection disappeared
    Garbled,        // replies came but made no sense (noise on the line)
    Unsupported,    // ComServer with PRQ-alpha: the relay has no end mark for its replies
};

// The one link to a controller. It frames commands, sends them over the
// transport of the current mode, waits for the reply with a time-out that
// restarts with every received chunk, and cuts out the reply text.
// Fields that other parts of the program read and set are public, as named
// throughout the program.
class ControllerLink {
public:
    // Opens a serial port by name and parameter string; returns null and a
    // message on failure. Tests replace it to reach an in-process controller.
    using PortOpener = std::function<std::unique_ptr<Transport>(
        const std::string& portName, const std::string& params, std::string& message)>;
    // Receives the server-mode progress notifications (1027 per written piece,
    // 1028 with each received chunk of a "J" listing).
    using EchoSink = std::function<void(int message, std::string_view chunk)>;

    static constexpr std::size_t kBulkPieceSize = 32;
    static constexpr std::size_t kRelayPieceSize = 512;
    static constexpr std::size_t kMaxReplyBytes = 16u << 20;
    static constexpr int kDefaultTimeoutMs = 5000;

    explicit ControllerLink(Operator& op, const Clock& clock = SteadyClock::instance());
    ~ControllerLink();
    ControllerLink(const ControllerLink&) = delete;
    ControllerLink& operator=(const ControllerLink&) = delete;

    // --- fields ---
    bool portOpen = false;
    bool timedOut = false;
    unsigned char lastStatus = 0;
    std::string addressPrefix;
    int timeoutMs = kDefaultTimeoutMs;
    int intervalMs = 500;
    std::string portName;
    std::string portParams;
    int progressTotal = 1;
    bool bulkSend = false;
    ConnectionMode mode = ConnectionMode::Serial;
    bool connected = false;
    bool echoEnabled = false;
    EchoSink echoWindow;
    bool pumpWhileWaiting = false;
    bool checksumOn = false;
    // The controller family selected in the application; framing follows it.
    ControllerType controllerType = ControllerType::Vkl;

    // --- operations ---
    bool SendCommand(std::string_view command, std::string& reply, bool showTimeoutMessage);
    bool TogglePort(const std::string& name, const std::string& params);

    // Firmware loader operations: unframed text, a checksummed boot frame, raw bytes.
    bool SendRaw(std::string_view text, bool noWait);
    // The same, handing back what the controller sent (a loader's ACK or NAK).
    bool SendRaw(std::string_view text, bool noWait, std::string& received);
    bool SendFramedBoot(std::string_view command, std::string& reply);
    bool SendBytes(const void* data, std::string& reply, char endCharacter, bool noWait,
                   std::size_t count);

    // True while a transaction waits for its reply; a SendCommand started from
    // a timer during that wait returns false at once. Pollers skip their turn.
    bool busy() const { return m_busy; }
    LinkFailure lastFailure() const { return m_lastFailure; }
    // The last refusal carried a checksum while ours is off: the controller
    // wants checksums (see RefusalCarriesChecksum).
    bool controllerWantsChecksum() const { return m_wantsChecksum; }
    // Replies that were refusals (NAK) so far, and the command of the latest.
    int refusals() const { return m_refusals; }
    const std::string& lastRefusedCommand() const { return m_lastRefused; }
    // For a procedure that found the replies meaningless: lastFailure() becomes
    // Garbled until the next command. Returns false.
    bool replyNotUnderstood() { return fail(LinkFailure::Garbled); }
    // Why the last TogglePort open failed, in words for the operator.
    const std::string& lastOpenError() const { return m_lastOpenError; }

    void setPortOpener(PortOpener opener) { m_portOpener = std::move(opener); }
    // The transport of the Ethernet modes, connected by the TCP layer.
    void setNetworkTransport(std::unique_ptr<Transport> transport);
    Transport* networkTransport() const { return m_network.get(); }
    // Drops the network transport and clears `connected`.
    void closeNetwork();
    // Looks, without waiting, whether the line of the current mode is gone
    // (a TCP peer closed it, a serial adapter was unplugged); if it is,
    // reports the loss as a transaction would and returns false.
    bool checkConnection();
    // The serial port whose line was lost and not opened again since; empty
    // when none was (or the operator opened a port since).
    const std::string& lostPort() const { return m_lostPort; }
    Transport* serialTransport() const { return m_serial.get(); }
    Operator& op() const { return m_operator; }
    const Clock& clock() const { return m_clock; }

private:
    class BusyGuard;
    struct Transaction;

    Transport* activeTransport() const;
    bool transaction(Transport& transport, std::string_view command, std::string& reply,
                     bool showTimeoutMessage, bool relay);
    void beginTransaction(Transaction& tx, std::string_view command, bool relay) const;
    bool writeFailed(Transport& transport);
    bool writeFramed(Transport& transport, Transaction& tx, const std::string& frame);
    bool writeRelayed(Transport& transport, Transaction& tx, const std::string& text);
    void takeProgressAcks(std::string& received, Transaction& tx);
    bool waitForReply(Transport& transport, Transaction& tx, std::string& received);
    bool collect(Transport& transport, std::string& received,
                 const std::function<bool(const std::string&)>& done, bool noWait);
    std::chrono::milliseconds pollSlice(bool pumping, Clock::time_point deadline) const;
    void connectionLost(Transport& transport);
    bool fail(LinkFailure failure);
    bool requireOpen(bool serialOnly);
    bool beginLoaderOperation(bool serialOnly);

    Operator& m_operator;
    const Clock& m_clock;
    std::unique_ptr<Transport> m_serial;
    std::unique_ptr<Transport> m_network;
    PortOpener m_portOpener;
    bool m_busy = false;
    LinkFailure m_lastFailure = LinkFailure::None;
    bool m_wantsChecksum = false;
    int m_refusals = 0;
    std::string m_lostPort;
    std::string m_lastRefused;
    std::string m_lastOpenError;
};

} // namespace quendal
