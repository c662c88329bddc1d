#pragma once

#include "link/controller_type.h"
#include "transfer/read_mode.h"

#include <string>
#include <vector>

namespace quendal {

class RefusedValues;
struct TransferContext;

// Writes register values to the controller ("R<n>S<value>"), reads its whole
// register bank ("R<n>R") and deletes all registers ("QDR").
class RegisterTransfer {
public:
    explicit RegisterTransfer(TransferContext& context) : m_ctx(context) {}

    // Registers of the controller: 1000, 200 on PRQ-alpha.
    static int bankSize(ControllerType type) { return type == ControllerType::PrqAlpha ? 200 : 1000; }

    // Sends the active register editor's values, or, without one, a ".are"
    // file the operator chooses; values beyond the bank are not sent. True
    // when every value was written; values the controller refused are
    // reported instead of the closing message.
    bool TransmitRegisters(bool closingMessage = true);
    // Sends the given values as TransmitRegisters sends the ones it collected.
    bool transmitValues(const std::vector<std::string>& values, bool closingMessage);
    // Reads the whole bank into a new register document (hook
    // openReceivedRegisters) or, in list mode, appends the values to `list`.
    // A refused read ends it with a message and without a document.
    bool ReceiveRegisters(ReadMode mode = ReadMode::Document,
                          std::vector<std::string>* list = nullptr);
    bool DeleteAllRegisters();

private:
    bool sendValues(const std::vector<std::string>& values, int count, RefusedValues& refused);

    TransferContext& m_ctx;
};

} // namespace quendal
