#include "transfer/transfer_scope.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "transfer/transfer_state.h"

namespace quendal {

TransferScope::TransferScope(TransferState& state, Operator& op) : m_state(state), m_operator(op) {
    m_state.transferRunning = true;
}

TransferScope::~TransferScope() {
    if (m_operator.progressActive())
        m_operator.progressEnd();
    m_state.transferRunning = false;
}

bool TransferScope::interfaceReady(const ControllerLink& link, Operator& op) {
    if (link.mode == ConnectionMode::Serial && !link.portOpen) {
        op.message(tr(sid::InterfaceNotOpen), MessageIcon::Error);
        return false;
    }
    return true;
}

} // namespace quendal
