#pragma once

#include "link/controller_type.h"
#include "parameter_register_memory.h"

#include <string>
#include <string_view>
#include <vector>

namespace quendal::test {

// Answers command frames from a byte stream with the parameter and register
// memory of a simulated controller: unframes each command (no address, no
// checksum), lets the memory answer it and frames the reply; commands of
// other families get a NAK. Stands in for the simulator's own front end.
class FrameResponder {
public:
    explicit FrameResponder(sim::ParameterRegisterMemory& memory) : m_memory(memory) {}

    // Takes received bytes; returns the reply frames now due.
    std::string feed(std::string_view bytes);

    std::vector<std::string> commands; // every command seen, in order
    int answerLimit = -1;              // stop answering after this many commands (-1: never)
    long bytesIn = 0;                  // command frame bytes received
    long bytesOut = 0;                 // reply frame bytes produced

private:
    std::string reply(const std::string& command);

    sim::ParameterRegisterMemory& m_memory;
    std::string m_pending;
};

} // namespace quendal::test
