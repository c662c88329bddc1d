#pragma once

#include "frame_responder.h"
#include "link/controller_link.h"
#include "manual_clock.h"
#include "memory_transport.h"
#include "parameter_register_memory.h"
#include "scripted_operator.h"
#include "transfer/transfer_state.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace quendal::test {

// A link opened on an in-process simulated controller of one family.
struct SimulatedLine {
    ScriptedOperator op;
    ManualClock clock;
    sim::ParameterRegisterMemory memory;
    FrameResponder responder{memory};
    ControllerLink link{op, clock};
    TransferState state;

    SimulatedLine(ControllerType type, int axes) : memory(type, axes) {
        link.controllerType = type;
        link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
            return std::make_unique<MemoryTransport>(responder, clock);
        });
        link.TogglePort("memory", "115200, n, 8, 1");
    }
};

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/quendal-transfer-XXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::filesystem::path file(const std::string& name, std::string_view bytes) const {
        const auto path = m_path / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path path(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quendal::test
