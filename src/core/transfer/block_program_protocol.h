#pragma once

#include "transfer/transfer_context.h"

#include <string>
#include <vector>

namespace quendal {

// A program ready for sending: the name on the controller and its lines as read.
struct NamedProgram {
    std::string name;
    std::vector<std::string> lines;
    bool fromEditor = false;
};

// The program memory protocol of QRA/WRA and PRQ-alpha controllers: a
// program goes up as one data block of 32-character lines and comes back as
// one "J" reply.
class BlockProgramProtocol {
public:
    explicit BlockProgramProtocol(TransferContext& context) : m_context(context) {}

    // Sends the program; true when the data block went through.
    // `suppressDone` leaves out the "All programs transmitted" message.
    bool send(const NamedProgram& program, bool suppressDone);

    // Receives the named programs into new documents, or (list != null)
    // appends name, text padded to 32 x n and n to *list per program.
    // True when every program came back. "All programs received" closes it
    // only with `doneMessage` and never in list mode.
    bool receive(const std::vector<std::string>& names, std::vector<std::string>* list,
                 bool doneMessage = true);

    // The data block: ACK, ETB, the padded name, the 32-character lines, EOT.
    static std::string dataBlock(const NamedProgram& program, std::size_t nameWidth);

private:
    bool qra() const { return m_context.type() == ControllerType::QraWra; }
    std::size_t nameWidth() const { return qra() ? 8 : 6; }
    bool sendDataBlock(const NamedProgram& program);
    bool receiveOne(const std::string& name, std::vector<std::string>* list);

    TransferContext& m_context;
};

} // namespace quendal
