#pragma once

#include "link/controller_type.h"

#include <functional>
#include <string>
#include <string_view>

namespace quendal {

class ControllerLink;

// The server's side of one ComServer client: every received chunk is one
// command for the local link, answered with a reply frame; "SEND" starts a
// program upload whose pieces are collected (each answered "OK") and
// forwarded as one bulk command once the end mark has arrived. While a
// forwarded transaction runs, the client gets an "OK" for every piece the
// link writes and every chunk of a listing it receives, so it knows the
// server is still at work.
class ServerRelay {
public:
    using Sender = std::function<bool(std::string_view bytes)>;
    using Logger = std::function<void(const std::string& line)>;

    enum class Outcome {
        Answered,   // the command was forwarded and the reply frame sent
        Collecting, // part of an upload was taken
        NoReply,    // the local transaction failed: nothing was sent back
        Garbage,    // the chunk cannot be a command: drop the client
        ClientGone, // sending to the client failed
    };

    static constexpr std::size_t kMaxCommandBytes = 1000;
    static constexpr std::size_t kMaxUploadBytes = 1u << 20;

    // Takes over the link's progress notifications until destroyed.
    ServerRelay(ControllerLink& link, Sender send, Logger log);
    ~ServerRelay();
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;

    Outcome received(std::string_view chunk);
    // The client has gone: a half-collected upload is thrown away.
    void reset();
    bool collecting() const { return m_collecting; }

    // STX, status, text and the end mark of the type (ETX CR LF, ETX, or
    // nothing and no text for PRQ-alpha); never a checksum.
    static std::string replyFrame(unsigned char status, std::string_view text,
                                  ControllerType type);
    // The command as it may appear in a log: control bytes as <hex>,
    // passwords hidden.
    static std::string logText(std::string_view command);

private:
    Outcome collect(std::string_view chunk);
    Outcome forward(std::string_view command, bool bulk);
    bool sendToClient(std::string_view bytes);

    ControllerLink& m_link;
    Sender m_send;
    Logger m_log;
    std::string m_collected;
    bool m_collecting = false;
    bool m_clientGone = false;
};

} // namespace quendal
