#pragma once

#include "transfer/read_mode.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

class ControllerLink;
class Operator;
struct TransferState;

// Values of all axes, axis by axis, and the parameters per axis they were written for.
struct ParameterSet {
    std::vector<std::string> values;
    int perAxis = 0;
};

// Writes a parameter set to the controller ("<axis>P<n>S<value>", then "SA")
// and reads the controller's set ("S" for the axis count, "<axis>P<n>R").
class ParameterTransfer {
public:
    // Opens a new parameter document from `receivedLines`; the state's
    // `parametersReceived` is set when it is called.
    using NewDocument = std::function<void()>;

    ParameterTransfer(ControllerLink& link, Operator& op, TransferState& state,
                      NewDocument newDocument);

    // Sends the active editor's set, or, without one, a ".apa" file the
    // operator chooses. True when every value was written.
    bool TransmitParameters(const std::optional<ParameterSet>& activeEditor,
                            bool closingMessage = true);
    // Reads all axes. In list mode the values are appended to `list`.
    bool ReceiveParameters(ReadMode mode = ReadMode::Document,
                           std::vector<std::string>* list = nullptr);

    static std::string setCommand(int axis, int parameter, const std::string& value);
    static std::string readCommand(int axis, int parameter);

private:
    std::optional<ParameterSet> collect(const std::optional<ParameterSet>& activeEditor);
    bool sendValues(const ParameterSet& set);
    int axesOfController();

    ControllerLink& m_link;
    Operator& m_operator;
    TransferState& m_state;
    NewDocument m_newDocument;
};

} // namespace quendal
