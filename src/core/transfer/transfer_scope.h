#pragma once

namespace quendal {

class Operator;
struct AppState;

// Brackets one parameter or register transfer: sets `transferRunning` and, at
// every end, failures and early returns included, removes a progress bar
// still shown and clears `transferRunning`, so live windows resume polling.
class TransferScope {
public:
    TransferScope(AppState& state, Operator& op);
    ~TransferScope();
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

private:
    AppState& m_state;
    Operator& m_operator;
};

} // namespace quendal
