#pragma once

#include "transfer/transfer_context.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal {

// The controller's working memory as a NornCard operation read it out before
// using the controller to move data to or from the card: its programs, its
// parameter set, its register set (each only when it was read).
struct CardBackup {
    std::optional<std::vector<RecoveredProgram>> programs;
    std::optional<std::vector<std::string>> parameters; // axis by axis
    int parametersPerAxis = 0;
    std::optional<std::vector<std::string>> registers;

    bool empty() const;
    // What it holds in words, for the operator: "programs A, B; the parameter set".
    std::string describe() const;
    void clear() { *this = CardBackup{}; }
};

} // namespace quendal
