/*
 * The constructor sets transferRunning and the destructor undoes it, first ending a progress bar
 * if the operator still shows one, so a scope object on the stack releases both at any return.
 */
#include "transfer/transfer_scope.h"

#include "app/app_state.h"
#include "app/operator.h"

namespace quendal {

TransferScope::TransferScope(AppState& state, Operator& op) : m_state(state), m_operator(op) {
    m_state.transferRunning = true;
}

TransferScope::~TransferScope() {
    if (m_operator.progressActive())
        m_operator.progressEnd();
    m_state.transferRunning = false;
}

} // namespace quendal
