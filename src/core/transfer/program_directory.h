#pragma once

#include "transfer/transfer_context.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal {

// Where a program list dialog reads its entries from.
enum class ListingMode { Controller, CardPrograms, CardParameters, CardRegisters };

// The program list dialog: lists the entries of the controller's directory
// ("IP" + index) or of the memory card ("IM" + index, one kind of entry),
// lets the operator pick, and turns the picks into names.
class ProgramDirectory {
public:
    explicit ProgramDirectory(TransferContext& context) : m_context(context) {}

    // Entries from index 1 up to the first NAK; nullopt when a command failed
    // or the replies cannot be a directory (see list()).
    std::optional<std::vector<std::string>> list(ListingMode mode);

    // An empty listing looks the same as a controller that refuses every
    // command: this asks for the version to tell them apart.
    bool controllerRefuses();

    // Lists, asks the operator, returns the chosen names in list order; empty
    // when cancelled, nothing chosen, or the listing failed.
    std::vector<std::string> choose(int captionId, ListingMode mode, bool multiple,
                                    const std::string& statusLine = {});

    // A list entry as a program name: the first 8 characters (6 for
    // PRQ-alpha, whole for VKL), blanks removed at both ends.
    std::string nameOf(const std::string& entry) const;

private:
    // Tells the operator why the listing failed and marks the link's reply as not understood.
    std::nullopt_t unreadable(const std::string& why);

    TransferContext& m_context;
};

} // namespace quendal
