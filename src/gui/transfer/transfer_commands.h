#pragma once

#include "transfer/transfer_context.h"

#include <QObject>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CMainFrame;
class CQuendalCommApp;
class DocumentWindows;

// The Transmission commands of the main window: program, parameter and
// register transfers, deleting programs and registers on the controller,
// and the autorun program. Each command runs the core procedure with a
// context made of the application's link, operator and state; the hooks
// read the active editor window and open received sets in new windows.
class TransferCommands : public QObject {
    Q_OBJECT
public:
    TransferCommands(CQuendalCommApp& app, CMainFrame& frame, DocumentWindows& documents);

    quendal::TransferContext context();

private:
    void registerCommands();
    std::optional<quendal::ProgramSource> activeEditorProgram() const;
    std::optional<std::pair<std::vector<std::string>, int>> activeParameters() const;
    std::optional<std::vector<std::string>> activeRegisters() const;
    std::optional<std::filesystem::path>
    saveRecoveredPrograms(const std::vector<quendal::RecoveredProgram>& programs,
                          std::string& error);

    CQuendalCommApp& m_app;
    CMainFrame& m_frame;
    DocumentWindows& m_documents;
};
