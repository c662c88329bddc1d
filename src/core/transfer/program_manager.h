#pragma once

#include "transfer/transfer_context.h"

namespace quendal {

// The programs stored on the controller: deleting some of them, and choosing
// the one the controller starts by itself after power-up.
class ProgramManager {
public:
    explicit ProgramManager(TransferContext& context) : m_context(context) {}

    void DeletePrograms();
    void SelectAutorunProgram();

    // Without dialogs, for scripts: deletes the named programs (after the
    // confirmation question) and sets the autorun program.
    // True when the programs were deleted; names the controller refuses or
    // does not list are reported to the operator and make it false.
    bool deleteNamed(const std::vector<std::string>& names);
    bool setAutorun(const std::string& name);

private:
    bool deleteSingly(const std::vector<std::string>& names);
    bool deleteByResending(const std::vector<std::string>& names);
    void reportMissing(const std::string& name);

    TransferContext& m_context;
};

} // namespace quendal
