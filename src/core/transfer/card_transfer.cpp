/*
 * Carries programs, parameter sets and register sets between the PRQ-alpha controller's working
 * memory and its NornCard. Each operation first backs up the part of working memory it will use:
 * programs in list mode through BlockProgramProtocol, a set through a List read. It then sets
 * m_touched and does its work through card commands ("S", "L", "QDM" plus kind letter and name)
 * and the existing transfer classes. restoreBackup writes back what m_touched names, clears the
 * backup, and offers what did not get back as files. Card saves and formatting poll "SM" until the
 * card stops reporting busy.
 */
#include "transfer/card_transfer.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "transfer/block_program_protocol.h"
#include "transfer/parameter_transfer.h"
#include "transfer/program_directory.h"
#include "transfer/program_transfer.h"
#include "transfer/register_transfer.h"

#include <thread>

namespace quendal {

namespace {

// The same 32-character line width as BlockProgramProtocol uses.
constexpr std::size_t kLineWidth = 32;
// "SM" status replies this code acts on: busy keeps waitForCard and formatCard polling, and
// name-exists turns a refused save into an overwrite question.
constexpr const char* kCardBusy = "A";
constexpr const char* kNameExists = "5";

// The lines of a program text padded to 32 characters per line.
std::vector<std::string> linesOf(const std::string& text) {
    // Cuts list-mode text into 32-character slices and trims each one; 64 characters give two
    // lines and empty text gives none.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size(); at += kLineWidth)
        lines.push_back(trimTrailingBlanks(text.substr(at, kLineWidth)));
    return lines;
}

struct DeleteTexts {
    int caption, question, done;
};

// All gets the program texts; DeleteOnCard sends All to formatCard and deleteOnCard refuses it, so
// those texts never act for All.
DeleteTexts deleteTextsOf(CardKind kind) {
    switch (kind) {
    case CardKind::Parameter:
        return {sid::DeleteParameterCaption, sid::ConfirmDeleteCardParameters,
                sid::SelectedParametersDeleted};
    case CardKind::Register:
        return {sid::DeleteRegisterCaption, sid::ConfirmDeleteCardRegisters,
                sid::AllRegistersDeleted};
    default:
        return {sid::DeleteProgramsCaption, sid::ConfirmDeletePrograms,
                sid::SelectedProgramsDeleted};
    }
}

} // namespace

ListingMode cardListingOf(CardKind kind) {
    switch (kind) {
    case CardKind::Parameter:
        return ListingMode::CardParameters;
    case CardKind::Register:
        return ListingMode::CardRegisters;
    default:
        return ListingMode::CardPrograms;
    }
}

// This letter follows "S", "L" or "QDM" in card commands, e.g. "LA" plus a name loads a parameter
// set.
char CardTransfer::letterOf(CardKind kind) {
    switch (kind) {
    case CardKind::Parameter:
        return 'A';
    case CardKind::Register:
        return 'R';
    default:
        return 'P';
    }
}

// --- the controller's working memory ---

bool CardTransfer::backUpPrograms() {
    ProgramDirectory directory(m_ctx);
    // Entries without a name are skipped, and with no names at all nothing is received.
    const auto entries = directory.list(ListingMode::Controller);
    if (!entries)
        return false;
    std::vector<std::string> names;
    for (const std::string& entry : *entries)
        if (const std::string name = directory.nameOf(entry); !name.empty())
            names.push_back(name);
    std::vector<std::string> list;
    if (!names.empty() && !BlockProgramProtocol(m_ctx).receive(names, &list))
        return false;
    // Emplaced even when the controller holds no programs; an empty list then restores as nothing
    // to send.
    m_backup.programs.emplace();
    // The list holds triples of name, text and count; the count is not needed, and i + 2 < size
    // ignores an incomplete triple.
    for (std::size_t i = 0; i + 2 < list.size(); i += 3)
        m_backup.programs->push_back({list[i], linesOf(list[i + 1])});
    return true;
}

bool CardTransfer::readValues(CardKind kind, ReadMode mode, std::vector<std::string>* list) {
    const bool read = kind == CardKind::Parameter
                          ? ParameterTransfer(m_ctx).ReceiveParameters(mode, list)
                          : RegisterTransfer(m_ctx).ReceiveRegisters(mode, list);
    stillRunning();
    return read;
}

bool CardTransfer::backUpValues(CardKind kind) {
    std::vector<std::string> values;
    if (!readValues(kind, ReadMode::List, &values))
        return false;
    if (kind == CardKind::Parameter) {
        m_backup.parameters = std::move(values);
        // The per-axis count is taken as the read left it, so the restore and any backup files use
        // the same layout.
        m_backup.parametersPerAxis = m_ctx.state.parameterCount;
    } else {
        m_backup.registers = std::move(values);
    }
    return true;
}

bool CardTransfer::restorePrograms(CardBackup& unrestored) {
    const std::vector<RecoveredProgram> programs =
        m_backup.programs.value_or(std::vector<RecoveredProgram>{});
    // "QDP*.*" must be accepted before any program goes back; if it is refused, every backed-up
    // program is handed on as unrestored.
    if (!accepted("QDP*.*", false)) {
        unrestored.programs = programs;
        return false;
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const bool sent =
            BlockProgramProtocol(m_ctx).send({programs[i].name, programs[i].lines, false}, true);
        m_ctx.op.pump();
        if (!sent) {
            // The failed program and all after it count as unrestored; e.g. five programs failing
            // at the third leave programs 3 to 5, and the first two stay restored.
            unrestored.programs.emplace(programs.begin() + static_cast<std::ptrdiff_t>(i),
                                        programs.end());
            return false;
        }
    }
    return true;
}

bool CardTransfer::restoreValues(CardBackup& unrestored) {
    // Each present set is tried, and `sent` ends as the result of the last one.
    bool sent = true;
    if (m_backup.parameters) {
        sent = ParameterTransfer(m_ctx).transmitSet(
            {*m_backup.parameters, m_backup.parametersPerAxis}, false);
        if (!sent) {
            unrestored.parameters = m_backup.parameters;
            unrestored.parametersPerAxis = m_backup.parametersPerAxis;
        }
    }
    if (m_backup.registers) {
        sent = RegisterTransfer(m_ctx).transmitValues(*m_backup.registers, false);
        if (!sent)
            unrestored.registers = m_backup.registers;
    }
    return sent;
}

bool CardTransfer::restoreBackup() {
    CardBackup unrestored;
    bool restored = true;
    // Program restores programs, Parameter or Register restore the values, and All restores
    // nothing.
    if (m_touched == CardKind::Program)
        restored = restorePrograms(unrestored);
    else if (m_touched != CardKind::All)
        restored = restoreValues(unrestored);
    stillRunning();
    // Always reset, so the next operation starts with no touched memory and an empty backup.
    m_touched = CardKind::All;
    m_backup.clear();
    if (!unrestored.empty())
        offerBackupFiles(unrestored);
    return restored;
}

// Asks until the files are written or the operator declines.
void CardTransfer::offerBackupFiles(const CardBackup& unrestored) {
    Operator& op = m_ctx.op;
    const std::string question =
        formatText(tr(sid::CardBackupNotRestored), {unrestored.describe()});
    // Repeats while the operator says Yes and a save hook exists. A folder ends with the saved
    // message; an error is shown and the question asked again.
    while (op.question(question, Buttons::YesNo, MessageIcon::Warning) == Answer::Yes &&
           m_ctx.hooks.saveCardBackup) {
        std::string error;
        if (const auto folder = m_ctx.hooks.saveCardBackup(unrestored, error)) {
            op.message(formatText(tr(sid::CardBackupSaved), {folder->string()}),
                       MessageIcon::Warning);
            return;
        }
        if (error.empty())
            return; // the operator cancelled the folder choice
        op.message(formatText(tr(sid::CardBackupNotSaved), {error}), MessageIcon::Error);
    }
}

// --- card commands ---

bool CardTransfer::accepted(const std::string& command, bool onCard) {
    // A failed send returns false without a message. A NAK on a working-memory command names the
    // command; on a card command it adds the "SM" status, or gives no message when that status
    // cannot be read.
    if (!m_ctx.send(command))
        return false;
    if (!m_ctx.refused())
        return true;
    if (!onCard) {
        m_ctx.op.message(formatText(tr(sid::ReadRefused), {command}), MessageIcon::Error);
        return false;
    }
    std::string status;
    if (m_ctx.send("SM", status))
        m_ctx.op.message(formatText(tr(sid::CardRefused), {command, status}), MessageIcon::Error);
    return false;
}

bool CardTransfer::waitForCard() {
    std::string reply;
    for (;;) {
        // Polls until the reply is not busy, pumping events and sleeping m_pollPause in between;
        // it gives up if the link fails or the main window is gone.
        if (!m_ctx.send("SM", reply))
            return false;
        if (reply != kCardBusy)
            return true;
        std::this_thread::sleep_for(m_pollPause);
        m_ctx.op.pump();
        if (!m_ctx.op.mainWindowAlive())
            return false;
    }
}

CardTransfer::SaveOutcome CardTransfer::saveToCard(char kind, const std::string& name) {
    // E.g. 'P' and "DEMO" give "SPDEMO".
    const std::string save = std::string("S") + kind + name;
    if (!m_ctx.send(save))
        return SaveOutcome::Failed;
    if (m_ctx.refused()) {
        std::string status;
        if (!m_ctx.send("SM", status))
            return SaveOutcome::Failed;
        if (status != kNameExists) {
            // Full, missing or busy card: said as the card says it, never taken as saved.
            m_ctx.op.message(formatText(tr(sid::CardRefused), {save, status}), MessageIcon::Error);
            return SaveOutcome::Failed;
        }
        // Yes deletes the object with "QDM" plus kind and name and repeats the save, and both must
        // be accepted. Declined and Failed both leave callers with "not saved".
        const int question =
            kind == 'P' ? sid::CardProgramExistsOverwrite : sid::CardSetExistsOverwrite;
        if (m_ctx.op.question(tr(question), Buttons::YesNo, MessageIcon::Information) !=
            Answer::Yes)
            return SaveOutcome::Declined;
        if (!accepted(std::string("QDM") + kind + name, true) || !accepted(save, true))
            return SaveOutcome::Failed;
    }
    // A save counts only once the card no longer reports busy.
    return waitForCard() ? SaveOutcome::Saved : SaveOutcome::Failed;
}

// --- sending to the card ---

bool CardTransfer::SendProgramToCard() {
    TransferFlagsGuard flags(m_ctx.state, false);
    stillRunning();
    // A failed backup returns before m_touched is set, so nothing is restored over the working
    // memory.
    if (!m_ctx.interfaceOpen() || !backUpPrograms())
        return false;
    m_touched = CardKind::Program;
    bool saved = false;
    if (accepted("QDP*.*", false)) {
        // The result is the program's name unless it is one of the two sentinels, and becomes the
        // name on the card.
        const std::string result = ProgramTransfer(m_ctx).TransmitProgramToCard(true);
        stillRunning();
        if (result != ProgramTransfer::kCancelled && result != ProgramTransfer::kError)
            saved = saveToCard('P', result) == SaveOutcome::Saved;
    }
    // Runs whether or not the save worked, so the working memory always goes back.
    const bool restored = restoreBackup();
    if (saved && restored && !m_ctx.link.timedOut)
        m_ctx.op.message(tr(sid::AllProgramsTransmitted), MessageIcon::Information);
    return saved && restored;
}

bool CardTransfer::sendSetToCard(CardKind kind) {
    TransferFlagsGuard flags(m_ctx.state, false);
    stillRunning();
    if (!backUpValues(kind))
        return false;
    m_touched = kind;
    const bool sent = kind == CardKind::Parameter
                          ? ParameterTransfer(m_ctx).TransmitParameters(false)
                          : RegisterTransfer(m_ctx).TransmitRegisters(false);
    stillRunning();
    bool saved = false;
    if (sent) {
        // The name is asked with the PRQ-alpha length; a cancelled name, or one that
        // fitProgramName leaves empty, skips the save but not the restore.
        const auto name = m_ctx.op.askProgramName({}, programNameLength(ControllerType::PrqAlpha));
        const std::string fitted = name ? fitProgramName(*name, ControllerType::PrqAlpha) : "";
        if (!fitted.empty())
            saved = saveToCard(letterOf(kind), fitted) == SaveOutcome::Saved;
    }
    const bool restored = restoreBackup();
    if (saved && restored && !m_ctx.link.timedOut)
        m_ctx.op.message(tr(kind == CardKind::Parameter ? sid::AllParametersTransmitted
                                                        : sid::AllRegistersTransmitted),
                         MessageIcon::Information);
    return saved && restored;
}

// --- receiving from the card ---

bool CardTransfer::ReceiveProgramFromCard() {
    TransferFlagsGuard flags(m_ctx.state, false);
    stillRunning();
    const auto names = ProgramDirectory(m_ctx).choose(sid::ReceiveProgramsCaption,
                                                      ListingMode::CardPrograms, true);
    return !names.empty() && receiveProgramsFromCard(names);
}

bool CardTransfer::ReceiveParametersFromCard() {
    TransferFlagsGuard flags(m_ctx.state, false);
    stillRunning();
    const auto names = ProgramDirectory(m_ctx).choose(sid::ReceiveParametersCaption,
                                                      ListingMode::CardParameters, true);
    return !names.empty() && receiveSetsFromCard(CardKind::Parameter, names);
}

bool CardTransfer::ReceiveRegistersFromCard() {
    TransferFlagsGuard flags(m_ctx.state, false);
    stillRunning();
    const auto names = ProgramDirectory(m_ctx).choose(sid::ReceiveRegistersCaption,
                                                      ListingMode::CardRegisters, true);
    return !names.empty() && receiveSetsFromCard(CardKind::Register, names);
}

bool CardTransfer::receiveFromCard(CardKind kind, const std::vector<std::string>& names) {
    TransferFlagsGuard flags(m_ctx.state, false);
    stillRunning();
    if (kind == CardKind::Program)
        return receiveProgramsFromCard(names);
    return kind != CardKind::All && receiveSetsFromCard(kind, names);
}

bool CardTransfer::receiveProgramsFromCard(const std::vector<std::string>& names) {
    if (!m_ctx.interfaceOpen() || !backUpPrograms())
        return false;
    m_ctx.op.pump();
    m_touched = CardKind::Program;
    bool received = true;
    for (const std::string& name : names) {
        // For each name: "QDP*.*", then "LP" plus the name loads the card program into working
        // memory, which is then received into a document. The loop stops at the first failure.
        received = accepted("QDP*.*", false) && accepted("LP" + name, true) &&
                   BlockProgramProtocol(m_ctx).receive({name}, nullptr, false);
        m_ctx.op.pump();
        if (!received)
            break;
    }
    const bool restored = restoreBackup();
    if (received && restored && !m_ctx.link.timedOut)
        m_ctx.op.message(tr(sid::AllProgramsReceived), MessageIcon::Information);
    return received && restored;
}

bool CardTransfer::receiveSetsFromCard(CardKind kind, const std::vector<std::string>& names) {
    if (!backUpValues(kind))
        return false;
    m_touched = kind;
    bool received = true;
    for (const std::string& name : names) {
        // "L" plus letter plus name loads the set; transferName lets the received document take
        // the card object's name, and it is cleared before the restore.
        received = accepted(std::string("L") + letterOf(kind) + name, true);
        if (received) {
            m_ctx.state.transferName = name;
            received = readValues(kind, ReadMode::DocumentWithoutMessage, nullptr);
        }
        m_ctx.op.pump();
        if (!received)
            break;
    }
    m_ctx.state.transferName.clear();
    const bool restored = restoreBackup();
    if (received && restored && !m_ctx.link.timedOut)
        m_ctx.op.message(tr(kind == CardKind::Parameter ? sid::AllParametersReceived
                                                        : sid::AllRegistersReceived),
                         MessageIcon::Information);
    return received && restored;
}

// --- deleting and formatting ---

bool CardTransfer::DeleteOnCard(CardKind kind) {
    if (kind == CardKind::All)
        return formatCard();
    TransferFlagsGuard flags(m_ctx.state, false);
    stillRunning();
    const auto names =
        ProgramDirectory(m_ctx).choose(deleteTextsOf(kind).caption, cardListingOf(kind), true);
    return !names.empty() && deleteOnCard(kind, names);
}

bool CardTransfer::deleteOnCard(CardKind kind, const std::vector<std::string>& names) {
    TransferFlagsGuard flags(m_ctx.state, false);
    stillRunning();
    const DeleteTexts texts = deleteTextsOf(kind);
    // All is refused here, and anything but Ok cancels. Deletion stops at the first refused name,
    // and the names already deleted stay deleted.
    if (kind == CardKind::All ||
        m_ctx.op.question(tr(texts.question), Buttons::OkCancel) != Answer::Ok)
        return false;
    for (const std::string& name : names)
        if (!accepted(std::string("QDM") + letterOf(kind) + name, true))
            return false;
    m_ctx.op.message(tr(texts.done), MessageIcon::Information);
    return true;
}

bool CardTransfer::formatCard() {
    TransferFlagsGuard flags(m_ctx.state, false);
    stillRunning();
    if (m_ctx.op.question(tr(sid::ConfirmFormatCard), Buttons::OkCancel) != Answer::Ok ||
        !accepted("QDM*.*", true))
        return false;
    // pumpWhileWaiting is raised while polling "SM" every 500 ms during the busy wait, then set
    // back to its earlier value.
    const bool pumped = m_ctx.link.pumpWhileWaiting;
    m_ctx.link.pumpWhileWaiting = true;
    bool failed = false;
    m_ctx.op.busyWait(sid::CardFormatCaption, sid::CardFormatWaitText,
                      std::chrono::milliseconds(500), [&] {
                          std::string reply;
                          failed = !m_ctx.send("SM", reply);
                          // The wait ends when the card is no longer busy or when "SM" cannot be
                          // sent, which counts as a failed format.
                          return !failed && reply == kCardBusy;
                      });
    m_ctx.link.pumpWhileWaiting = pumped;
    if (failed)
        m_ctx.op.message(tr(sid::CardFormatFailed));
    else
        m_ctx.op.message(tr(sid::CardFormatted), MessageIcon::Information);
    return !failed;
}

} // namespace quendal
