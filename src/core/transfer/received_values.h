#pragma once

#include "transfer/read_mode.h"

#include <functional>
#include <string>
#include <vector>

namespace quendal {

struct TransferContext;

// Where a received parameter or register set goes: the caller's list, or the
// transfer state and a new document (with the closing message unless silent).
struct ReceivedValues {
    bool& receivedFlag;                 // AppState::parametersReceived / registersReceived
    const std::function<void()>& openDocument;
    int doneMessageId;

    // Ends the progress bar, then delivers `values`.
    void deliver(TransferContext& context, std::vector<std::string> values, ReadMode mode,
                 std::vector<std::string>* list) const;
};

} // namespace quendal
