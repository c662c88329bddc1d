#pragma once

#include "transfer/read_mode.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal {

class RefusedValues;
struct TransferContext;

// Values of all axes, axis by axis, and the parameters per axis they were written for.
struct ParameterSet {
    std::vector<std::string> values;
    int perAxis = 0;
};

// Writes a parameter set to the controller ("<axis>P<n>S<value>", then "SA")
// and reads the controller's set ("S" for the axis count, "<axis>P<n>R").
class ParameterTransfer {
public:
    explicit ParameterTransfer(TransferContext& context) : m_ctx(context) {}

    // Sends the active parameter editor's set, or, without one, a ".apa" file
    // the operator chooses. True when every value was written; values the
    // controller refused are reported instead of the closing message.
    bool TransmitParameters(bool closingMessage = true);
    // Sends the given set as TransmitParameters sends the one it collected.
    bool transmitSet(const ParameterSet& set, bool closingMessage);
    // Reads all axes into a new parameter document (hook openReceivedParameters)
    // or, in list mode, appends the values to `list`. A refused read ends it
    // with a message and without a document.
    bool ReceiveParameters(ReadMode mode = ReadMode::Document,
                           std::vector<std::string>* list = nullptr);

    static std::string setCommand(int axis, int parameter, const std::string& value);
    static std::string readCommand(int axis, int parameter);

private:
    std::optional<ParameterSet> collect();
    bool sendValues(const ParameterSet& set, RefusedValues& refused);
    int axesOfController();

    TransferContext& m_ctx;
};

} // namespace quendal
