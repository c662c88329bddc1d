#pragma once

#include "link/controller_type.h"
#include "transfer/read_mode.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

class ControllerLink;
class Operator;
struct TransferState;

// Writes register values to the controller ("R<n>S<value>"), reads its whole
// register bank ("R<n>R") and deletes all registers ("QDR").
class RegisterTransfer {
public:
    // Opens a new register document from `receivedLines`; the state's
    // `registersReceived` is set when it is called.
    using NewDocument = std::function<void()>;

    RegisterTransfer(ControllerLink& link, Operator& op, TransferState& state,
                     NewDocument newDocument);

    // Registers of the controller: 1000, 200 on PRQ-alpha.
    static int bankSize(ControllerType type) { return type == ControllerType::PrqAlpha ? 200 : 1000; }

    // Sends the active editor's values, or, without one, a ".are" file the
    // operator chooses; values beyond the bank are not sent. True when every
    // value was written.
    bool TransmitRegisters(const std::optional<std::vector<std::string>>& activeEditor,
                           bool closingMessage = true);
    // Reads the whole bank. In list mode the values are appended to `list`.
    bool ReceiveRegisters(ReadMode mode = ReadMode::Document,
                          std::vector<std::string>* list = nullptr);
    bool DeleteAllRegisters();

private:
    bool sendValues(const std::vector<std::string>& values, int count);

    ControllerLink& m_link;
    Operator& m_operator;
    TransferState& m_state;
    NewDocument m_newDocument;
};

} // namespace quendal
