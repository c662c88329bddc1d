/*
 * Deletes stored programs and sets the autorun program, either from the directory dialog or from
 * names a script passes. Both paths end in deleteNamed or setAutorun, so they share the
 * confirmation question and the report of names the controller refuses. Deletion sends "QDP<name>"
 * per name, except on VKL, where the kept programs are read back, all programs are deleted with
 * "QDP*.*" and the kept ones are sent again.
 */
#include "transfer/program_manager.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "transfer/program_directory.h"
#include "transfer/program_transfer.h"
#include "transfer/vkl_program_protocol.h"

#include <algorithm>

namespace quendal {

void ProgramManager::DeletePrograms() {
    AppState& state = m_context.state;
    state.sendQueue.clear();
    state.resendPending = true;
    state.transferRunning = true;
    TransferFlagsGuard flags(state, true);
    const auto names =
        ProgramDirectory(m_context).choose(sid::DeleteProgramsCaption, ListingMode::Controller, true);
    if (!names.empty())
        deleteNamed(names);
}

// The question comes before the interface check, so a cancelled question never touches the link.
bool ProgramManager::deleteNamed(const std::vector<std::string>& names) {
    AppState& state = m_context.state;
    state.resendPending = true;
    state.transferRunning = true;
    TransferFlagsGuard flags(state, true);
    if (m_context.op.question(tr(sid::ConfirmDeletePrograms), Buttons::OkCancel,
                              MessageIcon::Warning) != Answer::Ok)
        return false;
    if (!m_context.interfaceOpen())
        return false;
    state.programRunning = false;
    if (m_context.type() == ControllerType::Vkl)
        return deleteByResending(names);
    return deleteSingly(names);
}

// A name typed rather than picked from the listing may not be on the
// controller; the operator is told, and the procedure does not count as done.
void ProgramManager::reportMissing(const std::string& name) {
    m_context.op.message(tr(sid::ProgramWord) + name + tr(sid::NotOnController),
                         MessageIcon::Warning);
}

// A failed send returns at once without the summary message, and the names deleted before it stay
// deleted; a refused name is reported and the loop goes on. For names A and B with B refused, A is
// deleted, B is reported, the summary is shown and false is returned.
bool ProgramManager::deleteSingly(const std::vector<std::string>& names) {
    bool deletedAll = true;
    bool deletedAny = false;
    for (const std::string& name : names) {
        if (!m_context.send("QDP" + name))
            return false;
        if (m_context.refused()) {
            reportMissing(name);
            deletedAll = false;
        } else {
            deletedAny = true;
        }
    }
    if (deletedAny)
        m_context.op.message(tr(sid::SelectedProgramsDeleted), MessageIcon::Information);
    return deletedAll;
}

// VKL controllers only delete all programs: read the others back, delete all,
// send the others again.
bool ProgramManager::deleteByResending(const std::vector<std::string>& names) {
    AppState& state = m_context.state;
    if (!m_context.send("QPE"))
        return false;
    const auto entries = ProgramDirectory(m_context).list(ListingMode::Controller);
    if (!entries)
        return false;
    // Entries {A,B,C} with names {B,X} give kept {A,C}; X is reported and makes the result false.
    std::vector<std::string> kept;
    for (const std::string& entry : *entries)
        if (std::find(names.begin(), names.end(), entry) == names.end())
            kept.push_back(entry);
    bool allListed = true;
    for (const std::string& name : names)
        if (std::find(entries->begin(), entries->end(), name) == entries->end()) {
            reportMissing(name);
            allListed = false;
        }
    // Nothing to delete: the others are not taken off and sent back for nothing.
    if (kept.size() == entries->size())
        return false;
    state.sendQueue.clear();
    VklProgramProtocol vkl(m_context);
    if (!vkl.receiveSelected(kept, true)) {
        // Deleting now would lose the programs that were not read back.
        m_context.op.message(tr(sid::ProgramsKeptNothingDeleted), MessageIcon::Warning);
        return false;
    }
    // The delete-all is reached only after every kept program was read back. The final send is the
    // same call TransmitProgram makes when a resend is pending.
    if (!m_context.send("QDP*.*"))
        return false;
    return vkl.send(std::nullopt) && allListed;
}

// IBR fills current with the present autorun program, which is shown as the dialog's status line;
// the dialog allows one pick only.
void ProgramManager::SelectAutorunProgram() {
    std::string current;
    if (!m_context.send("IBR", current))
        return;
    const auto names = ProgramDirectory(m_context).choose(
        sid::AutorunCaption, ListingMode::Controller, false, tr(sid::CurrentAutorunProgram) + current);
    if (!names.empty())
        setAutorun(names.front());
}

bool ProgramManager::setAutorun(const std::string& name) {
    if (!m_context.send("IBS" + name))
        return false;
    if (m_context.refused()) {
        reportMissing(name);
        return false;
    }
    return true;
}

} // namespace quendal
