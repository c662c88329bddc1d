#pragma once

namespace quendal {

class ControllerLink;
class Operator;
struct TransferState;

// Brackets one transfer: sets `transferRunning` and, at every end, failures
// and early returns included, removes a progress bar still shown and clears
// `transferRunning`, so live windows resume polling.
class TransferScope {
public:
    TransferScope(TransferState& state, Operator& op);
    ~TransferScope();
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

    // False, after message 10005, when the link is a serial port that is closed.
    static bool interfaceReady(const ControllerLink& link, Operator& op);

private:
    TransferState& m_state;
    Operator& m_operator;
};

} // namespace quendal
