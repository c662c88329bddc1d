/*
 * Registers the memory-card commands with the main frame, each enabled only while no transfer is
 * running. On every invocation a command copies the transfer commands' current context, adds a
 * hook that writes a card backup into a folder the operator picks, and runs one CardTransfer
 * operation on it. The directory command runs CardDirectory with the plain context, without that
 * backup hook.
 */
#include "transfer/card_commands.h"

#include "app/command_ids.h"
#include "app/file_dialogs.h"
#include "app/main_frame.h"
#include "app/quendal_comm_app.h"
#include "app/string_ids.h"
#include "app/ui_text.h"
#include "transfer/card_backup_files.h"
#include "transfer/card_directory.h"
#include "transfer/card_transfer.h"
#include "transfer/transfer_commands.h"

using namespace quendal;

CardCommands::CardCommands(CQuendalCommApp& app, CMainFrame& frame, TransferCommands& transfers)
    : QObject(&frame), m_app(app), m_frame(frame), m_transfers(transfers) {
    // Shared enable test: a card command is offered only while the application state reports no
    // running transfer.
    auto idle = [this] { return !m_app.state().transferRunning; };
    auto add = [this, idle](int id, auto operation) {
        m_frame.registerCommand(
            id,
            [this, operation] {
                // A fresh copy per run, so the backup hook is added to this run's context only and
                // the transfer commands' own context stays unchanged.
                TransferContext context = m_transfers.context();
                context.hooks.saveCardBackup = [this](const CardBackup& backup,
                                                      std::string& error) {
                    return saveBackup(backup, error);
                };
                CardTransfer card(context);
                operation(card);
            },
            idle);
    };
    add(cmd::CardSendProgram, [](CardTransfer& card) { card.SendProgramToCard(); });
    add(cmd::CardSendParameter, [](CardTransfer& card) { card.SendParametersToCard(); });
    add(cmd::CardSendRegister, [](CardTransfer& card) { card.SendRegistersToCard(); });
    add(cmd::CardReceiveProgram, [](CardTransfer& card) { card.ReceiveProgramFromCard(); });
    add(cmd::CardReceiveParameter, [](CardTransfer& card) { card.ReceiveParametersFromCard(); });
    add(cmd::CardReceiveRegister, [](CardTransfer& card) { card.ReceiveRegistersFromCard(); });
    add(cmd::CardDeleteProgram, [](CardTransfer& card) { card.DeleteOnCard(CardKind::Program); });
    add(cmd::CardDeleteParameter,
        [](CardTransfer& card) { card.DeleteOnCard(CardKind::Parameter); });
    add(cmd::CardDeleteRegister, [](CardTransfer& card) { card.DeleteOnCard(CardKind::Register); });
    // Formatting is a delete with CardKind::All, so it goes through the same path as deleting one
    // kind.
    add(cmd::CardFormat, [](CardTransfer& card) { card.DeleteOnCard(CardKind::All); });
    // Registered on its own because the directory view needs no backup hook.
    m_frame.registerCommand(
        cmd::CardDirectory,
        [this] {
            TransferContext context = m_transfers.context();
            CardDirectory(context).show();
        },
        idle);
}

// Returns nullopt both when the operator cancels the folder dialog and when writing fails; on
// cancel `error` is left untouched, so callers can tell the two apart only by it.
std::optional<std::filesystem::path> CardCommands::saveBackup(const CardBackup& backup,
                                                              std::string& error) {
    const QString folder = FileDialogs::existingFolder(&m_frame, uiText(sid::CardBackupFolder));
    if (folder.isEmpty())
        return std::nullopt;
    // On success the chosen folder itself is returned as the backup's location.
    const std::filesystem::path path = folder.toStdString();
    if (!CardBackupFiles::write(path, backup, error))
        return std::nullopt;
    return path;
}
