#pragma once

#include "transfer/transfer_context.h"

#include <QObject>

#include <filesystem>
#include <optional>
#include <string>

class CMainFrame;
class CQuendalCommApp;
class TransferCommands;

namespace quendal {
struct CardBackup;
}

// The NornCard commands of the Transmission menu (PRQ-alpha only): each
// runs a CardTransfer operation with the transfer commands' context, and
// saves a backup that did not get back onto the controller into a folder the
// operator chooses.
class CardCommands : public QObject {
    Q_OBJECT
public:
    CardCommands(CQuendalCommApp& app, CMainFrame& frame, TransferCommands& transfers);

private:
    std::optional<std::filesystem::path> saveBackup(const quendal::CardBackup& backup,
                                                    std::string& error);

    CQuendalCommApp& m_app;
    CMainFrame& m_frame;
    TransferCommands& m_transfers;
};
