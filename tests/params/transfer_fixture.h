/*
 * Test helpers for the transfer tests. SimulatedLine builds a bus with one simulated controller, a
 * ControllerLink opened on it through a transport driven by a manual clock, and the app state and
 * transfer context that the transfers take. It also offers hooks standing in for an active editor
 * and a switch that makes the controller fall silent. commandOf turns logged frames back into bare
 * command texts, TempDir holds test files in a directory removed on destruction, and readBytes
 * loads a file for byte-exact comparison.
 */
#pragma once

#include "link/controller_link.h"
#include "manual_clock.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_transport.h"
#include "app/app_state.h"
#include "transfer/transfer_context.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace quendal::test {

// The command text of a received frame: without STX, address, ETX and CR LF.
inline std::string commandOf(const std::string& raw, ControllerType type) {
    // begin is one past STX. For families other than PrqAlpha, a leading 0 address is dropped:
    // "\x02" "01P1R\x03\r\n" gives "1P1R". PrqAlpha frames keep every byte after STX.
    std::size_t begin = raw.find('\x02') + 1;
    const std::size_t end = raw.find('\x03', begin);
    if (type != ControllerType::PrqAlpha && begin < end && raw[begin] == '0')
        ++begin;
    return raw.substr(begin, end - begin);
}

// A link opened on an in-process simulated controller of one family at bus
// address 0. Waiting for a reply that never comes moves the manual clock.
struct SimulatedLine {
    // Declaration order sets construction order: op, clock and bus exist before controller,
    // memory, link and ctx refer to them.
    ScriptedOperator op;
    ManualClock clock;
    sim::SimBus bus;
    sim::SimController& controller;
    sim::ParameterRegisterMemory& memory;
    ControllerLink link{op, clock};
    AppState state;
    TransferContext ctx{link, op, state, {}};

    SimulatedLine(ControllerType type, int axes)
        : controller(bus.addController(type, '0')),
          memory(sim::ParameterRegisterCommands::memoryOf(controller)) {
        // configure sets the axis count that the memory reports in its reply to S.
        memory.configure(type, axes);
        link.controllerType = type;
        state.controllerType = type;
        state.parameterCount = parameterCountOf(type);
        // PrqAlpha frames carry no address; the others carry 0, the address the controller was
        // added at.
        link.addressPrefix = type == ControllerType::PrqAlpha ? "" : "0";
        // Each open builds a fresh SimTransport whose idle callback advances the manual clock, so
        // waiting for a reply costs no real time.
        link.setPortOpener([this](const std::string&, const std::string&, std::string&) {
            auto transport = std::make_unique<sim::SimTransport>(bus, clock);
            transport->setIdleCallback([this](std::chrono::milliseconds wait) { clock.advance(wait); });
            return transport;
        });
        // Tests start on an open link; the opener ignores the port name and settings.
        link.TogglePort("simulated", "115200, n, 8, 1");
    }

    // The commands the controller received, in order.
    std::vector<std::string> commands() const {
        std::vector<std::string> list;
        // log() is not const, hence the const_cast; each logged frame becomes one command text.
        for (const auto& record : const_cast<sim::SimBus&>(bus).log().records())
            list.push_back(commandOf(record.raw, controller.type));
        return list;
    }

    // An active parameter editor holding `values` written for `perAxis` parameters.
    void editParameters(std::vector<std::string> values, int perAxis) {
        // The lambda holds its own copy of the values, so the editor stays valid after the
        // caller's vector is gone.
        ctx.hooks.activeParameterEditor = [values, perAxis] {
            return std::optional<std::pair<std::vector<std::string>, int>>({values, perAxis});
        };
    }
    void editRegisters(std::vector<std::string> values) {
        ctx.hooks.activeRegisterEditor = [values] {
            return std::optional<std::vector<std::string>>(values);
        };
    }

    // The controller answers `count` more commands, then none.
    void stopAnsweringAfter(std::size_t count) {
        // Checked at each operator pump: once the log holds count frames, neverAnswer leaves every
        // later command unanswered.
        op.onPump = [this, count] {
            if (bus.log().records().size() >= count)
                bus.setMisbehaviour(sim::SimMisbehaviour{.neverAnswer = true});
        };
    }
};

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/quendal-transfer-XXXXXX";
        // mkdtemp replaces XXXXXX with a unique name and creates the directory.
        m_path = ::mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::filesystem::path file(const std::string& name, std::string_view bytes) const {
        const auto path = m_path / name;
        // Binary mode writes CR LF and every other byte unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path path(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline std::string readBytes(const std::filesystem::path& path) {
    // Binary mode reads the bytes unchanged for exact comparison.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quendal::test
