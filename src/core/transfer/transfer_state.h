#pragma once

#include <string>
#include <vector>

namespace quendal {

// Transfer state of the application, shared by the transfers and the
// documents that take what was received.
struct TransferState {
    bool transferRunning = false;
    std::string transferName;
    std::vector<std::string> receivedLines;
    bool programReceived = false;
    bool parametersReceived = false;
    bool registersReceived = false;
    // VKL program protocol only.
    std::vector<std::string> sendQueue;
    bool resendPending = false;
};

} // namespace quendal
