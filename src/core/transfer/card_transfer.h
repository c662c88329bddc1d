#pragma once

#include "transfer/card_backup.h"
#include "transfer/program_directory.h"
#include "transfer/read_mode.h"
#include "transfer/transfer_context.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace quendal {

// What a NornCard command works on; All is the whole card (format).
enum class CardKind { Program, Parameter, Register, All };

// The directory listing of the card that holds objects of `kind` (programs for All).
ListingMode cardListingOf(CardKind kind);

// Programs, parameter sets and register sets on the NornCard of a PRQ-alpha
// controller. The controller moves data only between its working memory and
// the card, so every transfer reads the working memory out first, uses it,
// and writes it back whenever it was touched, after failures too. What cannot
// be written back is named to the operator and offered as files
// (TransferHooks::saveCardBackup).
class CardTransfer {
public:
    explicit CardTransfer(TransferContext& context) : m_ctx(context) {}

    // The menu commands: sources, names and card objects from the operator.
    bool SendProgramToCard();
    bool SendParametersToCard() { return sendSetToCard(CardKind::Parameter); }
    bool SendRegistersToCard() { return sendSetToCard(CardKind::Register); }
    bool ReceiveProgramFromCard();
    bool ReceiveParametersFromCard();
    bool ReceiveRegistersFromCard();
    bool DeleteOnCard(CardKind kind);

    // Without the card list dialog, for scripts: the named card objects.
    bool receiveFromCard(CardKind kind, const std::vector<std::string>& names);
    // Deletes the named objects after the confirmation question.
    bool deleteOnCard(CardKind kind, const std::vector<std::string>& names);
    // Formats the card after the confirmation question.
    bool formatCard();

    // The pause between two card status polls while the card is busy after a save.
    void setStatusPollPause(std::chrono::milliseconds pause) { m_pollPause = pause; }

    static char letterOf(CardKind kind);

private:
    enum class SaveOutcome { Saved, Declined, Failed };

    bool sendSetToCard(CardKind kind);
    bool receiveProgramsFromCard(const std::vector<std::string>& names);
    bool receiveSetsFromCard(CardKind kind, const std::vector<std::string>& names);

    bool backUpPrograms();
    bool backUpValues(CardKind kind);
    bool readValues(CardKind kind, ReadMode mode, std::vector<std::string>* list);
    // Writes back what was touched; offers what did not get back as files.
    bool restoreBackup();
    bool restorePrograms(CardBackup& unrestored);
    bool restoreValues(CardBackup& unrestored);
    void offerBackupFiles(const CardBackup& unrestored);

    SaveOutcome saveToCard(char kind, const std::string& name);
    bool waitForCard();
    // A command the controller must accept: a NAK is reported with the
    // card status when `onCard`.
    bool accepted(const std::string& command, bool onCard);
    void stillRunning() { m_ctx.state.transferRunning = true; }

    TransferContext& m_ctx;
    CardBackup m_backup;
    CardKind m_touched = CardKind::All; // the working memory in use; All: none
    std::chrono::milliseconds m_pollPause{100};
};

} // namespace quendal
