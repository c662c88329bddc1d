/*
 * Moves programs between the editor and the controller's program memory, one data block each way.
 * To send, it checks that every line fits 32 characters and announces the program with "QP<name>
 * S<count>". It then answers the controller's "K", "V" or "O" reply, asking before an overwrite,
 * and sends the block that dataBlock builds. To receive, it asks for each name with "QP<name> R"
 * and takes the line count from the "O" reply. It then fetches the listing with "J", strips its
 * head and tail, and either opens the lines through a hook or appends them to the caller's list.
 * On QRA/WRA controllers a send is bracketed by "IFR" and "IFL".
 */
#include "transfer/block_program_protocol.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace quendal {

namespace {

// Every program line takes exactly this many characters, both in the sent block and in a received
// listing.
constexpr std::size_t kLineWidth = 32;
// At most this many over-long line numbers are named in the error message; any further ones become
// an ellipsis.
constexpr int kLinesNamed = 10;

// Decimal value at the start of `text`, 0 when there is none.
int leadingNumber(const std::string& text) {
    // atoi skips leading blanks, accepts a sign and stops at the first non-digit, so "12X" gives
    // 12; a negative result is clamped to 0 by the caller.
    return std::atoi(text.c_str());
}

} // namespace

// Lines are trimmed and then padded, so trailing blanks never decide a line's length; e.g.
// nameWidth 6 and two lines give 2 + 6 + 64 + 1 = 73 characters. send keeps lines over 32
// characters out through linesFit.
std::string BlockProgramProtocol::dataBlock(const NamedProgram& program, std::size_t nameWidth) {
    std::string block;
    block += ctl::ACK;
    block += ctl::ETB;
    block += padBlanks(program.name, nameWidth);
    for (const std::string& line : program.lines)
        block += padBlanks(trimTrailingBlanks(line), kLineWidth);
    block += ctl::EOT;
    return block;
}

bool BlockProgramProtocol::sendDataBlock(const NamedProgram& program) {
    // In ComServer mode the controller first gets "SEND"; if that fails, the block is never sent.
    if (m_context.link.mode == ConnectionMode::ComServer && !m_context.send("SEND"))
        return false;
    // bulkSend is raised only around the block and lowered whatever the result, so the commands
    // that follow go out normally.
    m_context.link.bulkSend = true;
    const bool sent = m_context.send(dataBlock(program, nameWidth()));
    m_context.link.bulkSend = false;
    return sent;
}

// A line longer than its 32 characters would run into the next one and
// damage the end of the program: such a program is not sent at all.
bool BlockProgramProtocol::linesFit(const NamedProgram& program) {
    std::string numbers;
    int count = 0;
    for (std::size_t i = 0; i < program.lines.size(); ++i) {
        // Trailing blanks do not count, so a 35-character line ending in three blanks still fits.
        if (trimTrailingBlanks(program.lines[i]).size() <= kLineWidth)
            continue;
        if (++count <= kLinesNamed)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(i + 1);
    }
    if (count == 0)
        return true;
    if (count > kLinesNamed)
        numbers += ", …";
    m_context.op.message(
        formatText(tr(sid::ProgramLinesTooLong), {std::to_string(kLineWidth), numbers}),
        MessageIcon::Error);
    return false;
}

bool BlockProgramProtocol::send(const NamedProgram& program, bool suppressDone) {
    if (!linesFit(program))
        return false;
    // QRA/WRA controllers get "IFR" before the announcement; "IFL" follows once the block has been
    // refused or accepted.
    if (qra() && !m_context.send("IFR"))
        return false;
    std::string reply;
    // The announcement is e.g. "QPDEMO S12" for a 12-line program DEMO; the controller's reply is
    // kept in `reply`.
    if (!m_context.send("QP" + program.name + " S" + std::to_string(program.lines.size()), reply))
        return false;
    // "K" means the controller has no room for the program.
    if (reply == "K") {
        m_context.op.message(tr(sid::NoFreeMemory));
        return false;
    }
    // "V": the program exists. No sends "N" and ends the send; Yes sends "J", whose reply replaces
    // the old one and must then be "O".
    if (reply == "V") {
        if (m_context.op.question(tr(sid::ProgramExistsOverwrite), Buttons::YesNo) != Answer::Yes) {
            m_context.send("N");
            return false;
        }
        if (!m_context.send("J", reply))
            return false;
    }
    if (reply != "O") {
        // Anything but "O" means the controller did not take the program.
        m_context.op.message(m_context.programRefusal(reply), MessageIcon::Error);
        return false;
    }
    // Even after the block has left, a timeout or a NAK counts as failure.
    if (!sendDataBlock(program))
        return false;
    if (m_context.link.timedOut)
        return false;
    if (m_context.refused()) {
        m_context.op.message(m_context.programRefusal("NAK"), MessageIcon::Error);
        if (qra())
            m_context.send("IFL");
        return false;
    }
    // CardTransfer passes suppressDone when writing programs back, so restoring prints no message
    // per program.
    if (!m_context.state.programRunning && !suppressDone)
        m_context.op.message(tr(sid::AllProgramsTransmitted), MessageIcon::Information);
    if (qra() && !m_context.link.timedOut)
        m_context.send("IFL");
    return true;
}

ReceiveResult BlockProgramProtocol::receiveOne(const std::string& name,
                                               std::vector<std::string>* list) {
    AppState& state = m_context.state;
    // Cleared first, even in list mode, so lines from an earlier program never survive into this
    // one.
    state.receivedLines.clear();
    std::string reply;
    if (!m_context.send("QP" + name + " R", reply))
        return ReceiveResult::Failed;
    // A reply without a leading 'O' gives NotOnController, which receive does not treat as a link
    // failure.
    if (reply.empty() || reply.front() != 'O') {
        m_context.op.message(tr(sid::ProgramWord) + name + tr(sid::NotOnController),
                             MessageIcon::Error);
        return ReceiveResult::NotOnController;
    }
    // The count follows the 'O', e.g. "O12" gives 12; a missing or negative number gives 0.
    const int announced = std::max(0, leadingNumber(reply.substr(1)));
    // 32 characters per announced line, e.g. 12 lines give 384; capped at INT_MAX so a huge count
    // cannot overflow int.
    m_context.link.progressTotal = static_cast<int>(
        std::min<long long>(static_cast<long long>(kLineWidth) * announced, INT_MAX));
    if (!m_context.send("J", reply))
        return ReceiveResult::Failed;
    // The listing carries a head and a tail around the 32-character lines.
    const std::size_t head = qra() ? 9 : 7;
    const std::size_t tail = qra() ? 2 : 4;
    const std::string text =
        reply.size() > head + tail ? reply.substr(head, reply.size() - head - tail) : std::string();
    // Lines that did not arrive are not made up as empty ones: a short or
    // garbled listing is opened with what it holds, and the operator told.
    const int arrived = static_cast<int>((text.size() + kLineWidth - 1) / kLineWidth);
    const int count = std::min(announced, arrived);
    if (count < announced)
        m_context.op.message(formatText(tr(sid::ProgramArrivedIncomplete),
                                        {name, std::to_string(count), std::to_string(announced)}),
                             MessageIcon::Warning);

    // List mode returns before programReceived, transferName or the hook are touched, so no
    // document is opened.
    if (list) {
        list->push_back(name);
        list->push_back(padBlanks(text, kLineWidth * static_cast<std::size_t>(count)));
        list->push_back(std::to_string(count));
        return ReceiveResult::Received;
    }
    for (int i = 0; i < count; ++i) {
        const std::size_t at = kLineWidth * static_cast<std::size_t>(i);
        state.receivedLines.push_back(
            trimTrailingBlanks(at < text.size() ? text.substr(at, kLineWidth) : std::string()));
    }
    // The document is opened only without a timeout; transferName is set just for the hook call,
    // so the hook can name the document.
    if (!m_context.link.timedOut) {
        state.programReceived = true;
        state.transferName = name;
        if (m_context.hooks.openReceivedProgram)
            m_context.hooks.openReceivedProgram();
        state.transferName.clear();
    }
    return ReceiveResult::Received;
}

bool BlockProgramProtocol::receive(const std::vector<std::string>& names,
                                   std::vector<std::string>* list, bool doneMessage) {
    // Every name is tried: one that is not on the controller has been named
    // and does not stop the others.
    bool all = true;
    // Failed stops at once; NotOnController only makes the result false. E.g. with A, B and C
    // where B is missing, A and C still arrive and receive returns false.
    for (const std::string& name : names) {
        const ReceiveResult result = receiveOne(name, list);
        if (result == ReceiveResult::Failed)
            return false;
        all = all && result == ReceiveResult::Received;
    }
    if (m_context.link.timedOut || !all)
        return false;
    if (doneMessage && !list)
        m_context.op.message(tr(sid::AllProgramsReceived), MessageIcon::Information);
    return true;
}

} // namespace quendal
