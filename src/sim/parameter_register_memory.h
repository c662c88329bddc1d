#pragma once

#include "link/controller_type.h"
#include "sim_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal::sim {

// The parameters of every axis and the register bank of a simulated
// controller, with the commands that read and write them:
//   "S"                       status; the reply starts with the axis count
//   "SA"                      keeps the parameters (accepted, nothing else)
//   <axis> "P" <n> "R" / "S"  read / set parameter n of an axis (1…8 or X, Y, Z)
//   "R" <n> "R" / "S"         read / set register n
//   "QDR"                     sets every register to 0
// Several of them may share one frame, separated by blanks.
// Parameters start from the values of the family's default parameter file;
// numbers beyond the transferable set (counters, power stage) start at 0.
// Both survive a controller reset.
class ParameterRegisterMemory : public SimState {
public:
    struct Reply {
        bool accepted = true; // ACK, or NAK when false
        std::string text;
    };

    static constexpr int kParameterSlots = 64;
    static constexpr int kDefaultAxes = 2;

    ParameterRegisterMemory() = default;
    ParameterRegisterMemory(ControllerType type, int axisCount) { configure(type, axisCount); }

    // Sets the family and axis count and loads the defaults (forgets all values).
    void configure(ControllerType type, int axisCount);
    bool configured() const { return !m_parameters.empty(); }

    // True when every blank-separated part of `command` belongs to this family.
    static bool understands(std::string_view command);
    // The reply to a command of this family; nullopt for any other command.
    std::optional<Reply> handle(std::string_view command);

    int axisCount() const { return m_axisCount; }
    ControllerType type() const { return m_type; }
    int registerCount() const { return static_cast<int>(m_registers.size()); }
    const std::string& parameter(int axis, int number) const;
    void setParameter(int axis, int number, std::string value);
    const std::string& registerValue(int number) const;

private:
    std::optional<Reply> handleOne(std::string_view command);

    ControllerType m_type = ControllerType::Vkl;
    int m_axisCount = 0;
    std::vector<std::vector<std::string>> m_parameters; // [axis-1][number-1]
    std::vector<std::string> m_registers;
};

} // namespace quendal::sim
