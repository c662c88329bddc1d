/*
 * Moves programs between the editors and a VKL controller's program memory. send() fills the
 * shared send queue with triples of name, data text and block count. sendQueue() announces each
 * program with "QP" and answers an existing name with replaceExisting(), which receives every
 * other program back into the queue and then deletes all of them; after that it uploads the
 * blocks. receiveOne() reads a program line by line with "J", either into a new document or into
 * the queue. When a failure follows the deleting, offerToSaveUnsent() offers the programs now held
 * only in the queue as files.
 */
#include "transfer/vkl_program_protocol.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "transfer/program_directory.h"
#include "transfer/vkl_data_text.h"

#include <cstdlib>

namespace quendal {

namespace {
// Lines tolerated beyond the count a program announces before its end mark.
constexpr int kExtraLines = 8;
} // namespace

// sendQueue() and offerToSaveUnsent() step through the queue by threes in this order, and read the
// block count back with atoi.
void VklProgramProtocol::enqueue(std::vector<std::string>& queue, const std::string& name,
                                 const std::string& programText) {
    const VklDataText data = VklDataText::build(name, programText);
    queue.push_back(name);
    queue.push_back(data.text);
    queue.push_back(std::to_string(data.blocks));
}

bool VklProgramProtocol::send(const std::optional<NamedProgram>& program) {
    AppState& state = m_context.state;
    std::size_t characterCount = 0;
    // With resendPending the queue already holds programs taken off the controller, so they count
    // as deleted and survivors start at triple 0. A fresh program takes triple 0, and its
    // survivors start at triple 1.
    m_firstSurvivor = 0;
    m_survivorsDeleted = state.resendPending;
    if (!state.resendPending && program) {
        state.sendQueue.clear();
        std::vector<std::string> lines;
        for (const std::string& line : program->lines)
            lines.push_back(program->fromEditor ? trimBlanks(line) : line);
        const std::string text = VklDataText::programText(lines);
        characterCount = text.size();
        enqueue(state.sendQueue, program->name, text);
        m_firstSurvivor = 1;
    }
    m_firstUnsent = 0;
    const Outcome outcome = sendQueue(characterCount);
    if (outcome == Outcome::Declined)
        return false;
    if (outcome == Outcome::Failed) {
        offerToSaveUnsent();
        return false;
    }
    if (state.resendPending)
        m_context.op.message(tr(sid::SelectedProgramsDeleted), MessageIcon::Information);
    else if (!m_context.link.timedOut && !state.programRunning)
        m_context.op.message(tr(sid::AllProgramsTransmitted), MessageIcon::Information);
    if (!m_context.link.timedOut)
        m_context.send("IFL");
    return true;
}

bool VklProgramProtocol::announce(const std::string& name, std::size_t characterCount,
                                  std::string& reply) {
    // The announcement is "QP", the name, " S" and the count, e.g. "QPDEMO S1234"; its reply
    // decides what sendQueue() does next.
    return m_context.send("QP" + name + " S" + std::to_string(characterCount), reply);
}

VklProgramProtocol::Outcome VklProgramProtocol::sendQueue(std::size_t characterCount) {
    AppState& state = m_context.state;
    // The queue may grow while it is sent: replacing a program appends the others.
    for (std::size_t i = 0; i + 2 < state.sendQueue.size(); i += 3) {
        // The name is copied because replaceExisting() appends to the queue, which can move its
        // strings. The loop test i + 2 < size admits only whole triples.
        const std::string name = state.sendQueue[i];
        if (!m_context.send("IFR"))
            return Outcome::Failed;
        if (!m_context.op.mainWindowAlive())
            return Outcome::Failed;
        std::string reply;
        if (!announce(name, characterCount, reply))
            return Outcome::Failed;
        // "E" (the name exists) leads to the overwrite question, "K" means no free memory, and "O"
        // goes on to the blocks; any other reply is shown as a refusal.
        if (reply == "E") {
            if (m_context.op.question(tr(sid::ProgramExistsOverwrite), Buttons::YesNo) !=
                Answer::Yes) {
                m_context.send("IFL");
                return Outcome::Declined;
            }
            if (!replaceExisting(name) || !announce(name, characterCount, reply))
                return Outcome::Failed;
        } else if (reply == "K") {
            m_context.op.message(tr(sid::NoFreeMemory), MessageIcon::Error);
            state.programRunning = false;
            return Outcome::Failed;
        } else if (reply != "O") {
            m_context.op.message(m_context.programRefusal(reply), MessageIcon::Error);
            state.programRunning = false;
            return Outcome::Failed;
        }
        const std::size_t blocks = static_cast<std::size_t>(std::atoi(state.sendQueue[i + 2].c_str()));
        if (!sendBlocks(state.sendQueue[i + 1], blocks))
            return Outcome::Failed;
        // This is set only after the blocks went through, so a failure inside this triple leaves
        // it among the unsent.
        m_firstUnsent = i + 3;
    }
    return Outcome::Done;
}

// The program exists: keep the others in the queue, delete all, go on.
bool VklProgramProtocol::replaceExisting(const std::string& name) {
    AppState& state = m_context.state;
    ProgramDirectory directory(m_context);
    const auto entries = directory.list(ListingMode::Controller);
    if (!entries)
        return false;
    // Every program except the one being replaced and the one named by transferName is taken off
    // into the queue, behind the triples already there.
    std::vector<std::string> others;
    for (const std::string& entry : *entries)
        if (entry != state.transferName && entry != name)
            others.push_back(entry);
    if (!receiveSelected(others, true))
        return false;
    state.transferRunning = true;
    // "QDP*.*" deletes all programs. From here on a failure makes the received programs survivors
    // that are offered for saving.
    if (!m_context.send("QDP*.*"))
        return false;
    m_survivorsDeleted = true;
    return true;
}

bool VklProgramProtocol::sendBlocks(const std::string& dataText, std::size_t blocks) {
    Operator& op = m_context.op;
    op.progressBegin(sid::SendingPrograms, 1, static_cast<int>(blocks));
    bool complete = true;
    for (std::size_t j = 0; j < blocks && complete; ++j) {
        const std::size_t at = j * VklDataText::kBlockSize;
        // A block is sent only while its offset lies inside the data text, so a count larger than
        // the text's blocks fails at the first missing block.
        complete = at < dataText.size() &&
                   m_context.send(std::string_view(dataText).substr(at, VklDataText::kBlockSize));
        if (complete && m_context.refused()) {
            complete = false;
            op.message(m_context.programRefusal("NAK"), MessageIcon::Error);
        }
        op.progressStep();
        op.pump();
        complete = complete && op.mainWindowAlive();
    }
    op.progressEnd();
    if (complete)
        op.statusText(StatusPane::Message, tr(sid::Ready));
    return complete;
}

ReceiveResult VklProgramProtocol::receiveOne(const std::string& name, bool resend) {
    AppState& state = m_context.state;
    Operator& op = m_context.op;
    state.receivedLines.clear();
    std::string reply;
    if (!m_context.send("QP" + name + " R", reply))
        return ReceiveResult::Failed;
    // A reply of "O" followed by the line count, e.g. "O12", starts the listing. Any other reply,
    // an empty one included, is reported as not on the controller.
    if (reply.empty() || reply.front() != 'O') {
        op.message(tr(sid::ProgramWord) + name + tr(sid::NotOnController), MessageIcon::Error);
        return ReceiveResult::NotOnController;
    }
    // atoi of the text after "O" gives the announced count, or 0 when it is missing or negative.
    // Progress spans count + 1 steps, e.g. 1 to 13 for "O12".
    const int lines = std::max(0, std::atoi(reply.c_str() + 1));
    op.progressBegin(sid::ReceivingPrograms, 1, lines + 1);
    std::string text;
    bool whole = true;
    for (int received = 0;; ++received) {
        if (!m_context.send("J", reply) || !op.mainWindowAlive()) {
            whole = false;
            break;
        }
        if (reply.find(ctl::EOT) != std::string::npos || m_context.refused())
            break;
        // The end mark must come after the announced lines; without it the
        // listing would go on for ever.
        if (received >= lines + kExtraLines) {
            // With "O12", the 21st reply (received 20) that still has no end mark fails, so at
            // most 20 lines are taken.
            op.message(
                formatText(tr(sid::ProgramLongerThanAnnounced), {name, std::to_string(lines)}),
                MessageIcon::Error);
            // The progress bar is closed here because this return skips the progressEnd() at the
            // end of the method.
            m_context.link.replyNotUnderstood();
            op.progressEnd();
            return ReceiveResult::Failed;
        }
        // A resend keeps the raw replies, each ended by CR, as program text for the queue. A
        // normal receive trims trailing blanks and keeps the lines for the document.
        if (resend)
            text += reply + ctl::CR;
        else
            state.receivedLines.push_back(trimTrailingBlanks(reply));
        op.progressStep();
        op.pump();
    }
    // One more "J" acknowledges the end of the listing.
    whole = whole && m_context.send("J");
    // A resent program is queued even after a timeout but then counts as Failed. A received one
    // opens its document only when there was no timeout, and transferName is set just for the hook
    // call.
    if (whole && resend) {
        enqueue(state.sendQueue, name, text);
    } else if (whole && !m_context.link.timedOut) {
        state.programReceived = true;
        state.transferName = name;
        if (m_context.hooks.openReceivedProgram)
            m_context.hooks.openReceivedProgram();
        state.transferName.clear();
    }
    op.progressEnd();
    return whole && !m_context.link.timedOut ? ReceiveResult::Received : ReceiveResult::Failed;
}

// Receiving for the operator, every name is tried: one that is not on the
// controller has been named and does not stop the others. Taking programs
// off to send them back (resend) stops at the first that does not come.
bool VklProgramProtocol::receiveSelected(const std::vector<std::string>& names, bool resend) {
    bool all = true;
    for (const std::string& name : names) {
        const ReceiveResult result = receiveOne(name, resend);
        if (result == ReceiveResult::Failed || (resend && result != ReceiveResult::Received))
            return false;
        all = all && result == ReceiveResult::Received;
    }
    m_context.op.statusText(StatusPane::Message, tr(sid::Ready));
    if (!all)
        return false;
    if (!resend && !m_context.link.timedOut)
        m_context.op.message(tr(sid::AllProgramsReceived), MessageIcon::Information);
    return true;
}

// Programs taken off the controller that did not get back on it must not be
// lost: name them and offer to keep them as files.
void VklProgramProtocol::offerToSaveUnsent() {
    const std::vector<std::string>& queue = m_context.state.sendQueue;
    // Before the delete every queued survivor is still on the controller, so there is nothing to
    // offer.
    if (!m_survivorsDeleted)
        return;
    std::vector<RecoveredProgram> unsent;
    std::string names;
    // The start skips triples already sent and, with a fresh program at triple 0, that program
    // (m_firstSurvivor 1 gives index 3). For example, once the survivor at index 3 is sent,
    // m_firstUnsent 6 starts at the next one.
    for (std::size_t i = std::max(m_firstUnsent, m_firstSurvivor * 3); i + 2 < queue.size(); i += 3) {
        unsent.push_back({queue[i], VklDataText::lines(queue[i + 1])});
        names += (names.empty() ? "" : ", ") + queue[i];
    }
    if (unsent.empty())
        return;
    Operator& op = m_context.op;
    // A No answer or a missing hook keeps nothing. A declined save dialog leaves the error empty
    // and shows no message.
    if (op.question(formatText(tr(sid::ProgramsNotResent), {names}), Buttons::YesNo,
                    MessageIcon::Warning) != Answer::Yes ||
        !m_context.hooks.saveRecoveredPrograms)
        return;
    std::string error;
    const auto folder = m_context.hooks.saveRecoveredPrograms(unsent, error);
    if (folder)
        op.message(formatText(tr(sid::RecoveredProgramsSaved), {folder->string()}),
                   MessageIcon::Warning);
    else if (!error.empty())
        op.message(formatText(tr(sid::RecoveredProgramsNotSaved), {error}), MessageIcon::Error);
}

} // namespace quendal
