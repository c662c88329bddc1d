#pragma once

#include "app/clock.h"
#include "link/controller_type.h"
#include "sim_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal::sim {

class ParameterRegisterMemory;

// The machine a simulated controller drives: per axis a position that moves
// at the axis's run frequency (parameter 14) during moves, jogs and
// reference runs; a reference initiator on each side that zeroes the counter;
// travel limits that trip the limit switches; digital inputs and outputs,
// two A/D channels and the power stage of each axis.
//
// Time moves only when the controller hears a command: advance() catches up.
// Positions are in steps; the counter is the position less the origin the
// last reference run (or a counter write) set.
class SimMachine : public SimState {
public:
    static constexpr int kMaxAxes = 8;
    static constexpr int kInputs = 128;
    static constexpr int kOutputs = 64;

    enum class Motion { Idle, Target, Continuous, ReferenceMinus, ReferencePlus };

    struct Axis {
        double position = 2000;      // physical steps
        double origin = 2000;        // counter = position - origin
        double minTravel = -20000;   // limit switch minus trips here
        double maxTravel = 200000;   // limit switch plus trips here
        double minusInitiator = 0;   // reference point of a minus reference run
        double plusInitiator = 4000; // reference point of a plus reference run
        Motion motion = Motion::Idle;
        double target = 0;
        int direction = 0; // +1 / -1 while running
        bool referenced = false;
        bool powerStageError = false;
        int temperature = 45; // °C
    };

    std::vector<Axis> axes{Axis{}, Axis{}};
    std::string inputs = std::string(kInputs, '0');
    std::string outputs = std::string(kOutputs, '0');
    int ad[2] = {512, 0};

    // --- used by the command family ---
    // Catches up with `now`, reading counter writes the parameter memory
    // took since, and writes the present counters, encoders and temperatures back.
    void sync(ParameterRegisterMemory& memory, ControllerType type, Clock::time_point now);
    // Answers a command of the machine (parts separated by blanks), or nullopt
    // when some part is not a machine command. False in the pair means NAK.
    using Answer = std::optional<std::pair<bool, std::string>>;
    Answer handle(std::string_view command, ControllerType type);
    static bool understands(std::string_view command, ControllerType type);

    // A controller reset stops every axis; positions and outputs stay.
    void reset() override;

    // --- settings and observations for tests ---
    void setAxisCount(int count);
    void setInput(int number, bool on);
    bool output(int number) const;
    bool moving(int axis) const { return axes.at(axis - 1).motion != Motion::Idle; }
    long counter(int axis) const;
    // Places the limit switches `steps` from the present counter on each side.
    void setTravel(double steps);
    // "SUI": two leading characters, then one per axis ("0", "+", "-", "2").
    std::string limitSwitchText() const;
    // "SE": four hexadecimal digits per axis.
    std::string extendedStatusText() const;
    bool limitActive() const;
    bool powerStageError() const;

private:
    enum class Kind {
        AxisCount,
        Limits,
        Extended,
        AdRead,
        Rest,
        Stop,
        Continuous,
        ReferenceMinus,
        ReferencePlus,
        Absolute,
        Relative,
        OutputGroupRead,
        InputGroupRead,
        OutputGroupSet,
        OutputListRead,
        InputListRead,
        OutputSwitch
    };
    struct Parsed {
        Kind kind = Kind::AxisCount;
        int axis = 0;
        int number = 0;
        double value = 0;
        std::string_view bits;
    };
    static std::optional<Parsed> parse(std::string_view part, ControllerType type);
    static std::optional<Parsed> parseIo(std::string_view part, ControllerType type);
    static std::optional<std::vector<Parsed>> parseAll(std::string_view command,
                                                       ControllerType type);
    std::pair<bool, std::string> execute(const Parsed& p);
    std::pair<bool, std::string> executeIo(const Parsed& p);
    void advance(Axis& axis, double seconds, double frequency);
    void startTarget(Axis& axis, double target);

    ControllerType m_type = ControllerType::QraWra;

    Clock::time_point m_last{};
    bool m_started = false;
    std::vector<std::string> m_written; // counters as last written to the parameter memory
    std::vector<int> m_frequency;       // parameter 14 as last read
    std::vector<std::string> m_writtenTemperature; // parameter 49 as last written
};

} // namespace quendal::sim
