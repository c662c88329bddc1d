#pragma once

#include "app/clock.h"
#include "link/controller_type.h"
#include "sim_command_table.h"
#include "sim_controller.h"
#include "sim_frame_log.h"
#include "sim_line.h"
#include "sim_misbehaviour.h"

#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quendal::sim {

// One line with one or more simulated controllers on it, all at the line's
// baud rate. It picks frames out of the received bytes, hands each to the
// controller it addresses, and queues the framed reply on the line it came
// from. The line's dialect (terminator) is that of the first controller.
//
// Thread safety: receive() and the setters lock the bus; a test that changes
// a controller while a server thread runs takes lock() around the change.
class SimBus {
public:
    explicit SimBus(int baud = 115200);

    SimController& addController(ControllerType type, char address = '0');
    SimController& controller(std::size_t index) { return *m_controllers.at(index); }
    std::size_t controllerCount() const { return m_controllers.size(); }
    ControllerType dialect() const;
    SimLine newLine() const { return SimLine(dialect() != ControllerType::Vkl); }

    int baud() const;
    void setBaud(int baud);
    // The controller interface ("IC1", "IC2") this line is connected to.
    int servedInterface() const { return 1; }

    SimMisbehaviour misbehaviour() const;
    void setMisbehaviour(const SimMisbehaviour& misbehaviour);
    // Emulates a real line: output at baud/10 bytes per second, and each
    // frame is processed only after its own time on the wire.
    void setPace(bool pace);
    bool paced() const;

    // The bus's own copy of the command table, for a caller that installs
    // more handlers; every bus shares one table until then.
    SimCommandTable& commands();
    SimFrameLog& log() { return m_log; }
    std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(m_mutex); }

    // Bytes arrived on `line` at `now`; replies go to line.output.
    void receive(SimLine& line, std::string_view bytes, Clock::time_point now);

    // The reply frame of `controller` in its present checksum mode.
    static std::string frameReply(const SimController& controller, char status,
                                  std::string_view text);
    // Time one character takes on a line of `baud` (start, 8 data, stop bit).
    static Clock::duration characterTime(int baud);

private:
    struct Addressed {
        int index = -1;
        std::string_view body; // the frame text after the address character
    };
    Addressed addressee(std::string_view frameText) const;
    // `arrived`: when the frame's last byte has crossed the line (`now`
    // unless the line is paced).
    void handleFrame(SimLine& line, const std::string& raw, Clock::time_point now,
                     Clock::time_point arrived);
    void takeFrames(SimLine& line, Clock::time_point now, Clock::duration perByte);
    // Offers the line's unframed bytes to the raw receiver (firmware loaders).
    void takeRaw(SimLine& line, Clock::time_point now, Clock::duration perByte);
    void handleRaw(SimLine& line, const std::string& record, const std::optional<std::string>& reply,
                   Clock::time_point arrived);
    bool heardAsDropped(SimLine& line, SimFrameRecord& entry);
    std::string answerBoot(SimController& controller, std::string_view text, std::string_view body,
                           Clock::time_point now);
    std::string answer(SimController& controller, std::string_view text, std::string_view body,
                       Clock::time_point now);
    void schedule(SimLine& line, const std::string& reply, Clock::time_point start);
    void schedulePaced(SimLine& line, const std::string& bytes, Clock::time_point start);
    std::string garbage() const;

    mutable std::recursive_mutex m_mutex;
    std::vector<std::unique_ptr<SimController>> m_controllers;
    const SimCommandTable* m_commands;
    std::unique_ptr<SimCommandTable> m_ownCommands;
    SimFrameLog m_log;
    SimMisbehaviour m_misbehaviour;
    int m_baud;
    bool m_pace = false;
};

} // namespace quendal::sim
