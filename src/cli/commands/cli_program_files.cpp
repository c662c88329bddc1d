/*
 * Writes the files a program command produces. hooks returns callbacks that capture this object,
 * so it must outlive the transfer using them. Each received program written is recorded in
 * m_written, and only the first write error is kept. Rescued programs go into a fresh folder made
 * by makeRescueFolder.
 */
#include "cli_program_files.h"

#include "documents/atomic_file_writer.h"
#include "transfer/recovered_program_files.h"

namespace quendal::cli {

// canCreateIn puts the folder and the reason into error, which is printed with the caller's hint.
bool CliProgramFiles::checkFolder(std::ostream& err, const std::string& hint) const {
    std::string error;
    if (AtomicFileWriter::canCreateIn(m_folder, error))
        return true;
    err << "cannot write programs to " << error << "; " << hint << std::endl;
    return false;
}

TransferHooks CliProgramFiles::hooks(AppState& state) {
    TransferHooks hooks;
    hooks.openReceivedProgram = [this, &state] {
        // Program names come from the controller: the file name is made safe.
        std::string error;
        if (RecoveredProgramFiles::write(m_folder, {{state.transferName, state.receivedLines}},
                                         error))
            m_written.push_back(
                (m_folder / RecoveredProgramFiles::fileNameOf(state.transferName)).string());
        else if (m_writeError.empty())
            m_writeError = error;
        // Cleared even when the write failed.
        state.programReceived = false;
    };
    hooks.saveRecoveredPrograms =
        [this](const std::vector<RecoveredProgram>& programs,
               std::string& error) -> std::optional<std::filesystem::path> {
        const auto folder = RecoveredProgramFiles::makeRescueFolder(m_folder, error);
        if (!folder || !RecoveredProgramFiles::write(*folder, programs, error))
            return std::nullopt;
        return folder;
    };
    return hooks;
}

} // namespace quendal::cli
