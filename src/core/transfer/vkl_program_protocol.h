#pragma once

#include "transfer/block_program_protocol.h"
#include "transfer/transfer_context.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal {

// The program memory protocol of VKL controllers: programs go up in
// 256-character blocks from a send queue, come back one "J" per line, and an
// existing program is replaced by deleting all programs and sending the
// others back.
class VklProgramProtocol {
public:
    explicit VklProgramProtocol(TransferContext& context) : m_context(context) {}

    // Sends `program` (or, with resendPending set, the queue as it is).
    // True when every queued program reached the controller.
    bool send(const std::optional<NamedProgram>& program);

    // Receives the named programs into new documents, or (resend) appends
    // them to the send queue. True when every program came back whole.
    bool receiveSelected(const std::vector<std::string>& names, bool resend);

    // Appends the queue triple of a program: name, data text, block count.
    static void enqueue(std::vector<std::string>& queue, const std::string& name,
                        const std::string& programText);

private:
    enum class Outcome { Done, Failed, Declined };

    Outcome sendQueue(std::size_t characterCount);
    bool announce(const std::string& name, std::size_t characterCount, std::string& reply);
    bool replaceExisting(const std::string& name);
    bool sendBlocks(const std::string& dataText, std::size_t blocks);
    ReceiveResult receiveOne(const std::string& name, bool resend);
    void offerToSaveUnsent();

    TransferContext& m_context;
    // Queue entries from this index on hold programs taken off the controller
    // that have not been sent back yet.
    std::size_t m_firstUnsent = 0;
    std::size_t m_firstSurvivor = 0;
    bool m_survivorsDeleted = false;
};

} // namespace quendal
