/*
 * Checks the borrowed link before a procedure and words program refusals. Only a serial link whose
 * port is closed fails the check, after an error message. An empty status on a refused reply is
 * shown as "NAK".
 */
#include "transfer/transfer_context.h"

#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

bool TransferContext::interfaceOpen() {
    if (link.mode == ConnectionMode::Serial && !link.portOpen) {
        op.message(tr(sid::InterfaceNotOpen), MessageIcon::Error);
        return false;
    }
    return true;
}

std::string TransferContext::programRefusal(const std::string& status) const {
    std::string text =
        tr(sid::ProgramCantBeTransmitted) + (status.empty() && refused() ? "NAK" : status);
    if (link.controllerWantsChecksum())
        text += "\r\n" + tr(sid::ControllerWantsChecksum);
    return text;
}

} // namespace quendal
