#pragma once

#include "link/controller_type.h"
#include "sim_state.h"

#include <string>
#include <string_view>

namespace quendal::sim {

// The password a simulated controller keeps and the memory areas it guards
// with it: bit 0 programs, bit 1 parameters, bit 2 registers. Without a
// password the controller is always enabled; with one it is locked until
// "PA" brings the right password, and locked again by a reset ("CR").
// The password and the protection survive the reset.
class ControllerProtection : public SimState {
public:
    enum Area : int { Programs = 1, Parameters = 2, Registers = 4 };
    static constexpr std::size_t kMaxLength = 8;

    // Sets a password (empty: none) and locks the controller when there is one.
    void setPassword(std::string password);
    bool hasPassword() const { return !m_password.empty(); }
    bool enabled() const { return m_enabled; }
    int protection() const { return m_protection; }
    void setProtection(int bits) { m_protection = bits & 7; }

    // "PWR": the enabled flag and the protection bits, "05", "17".
    std::string stateText() const;
    // "PA": true when the password is right (or there is none).
    bool enter(std::string_view password);
    // "PS": sets (or with "" or " " removes) the password; only while enabled.
    bool change(std::string_view password);

    // The area a command reads or writes while it is protected and the
    // controller locked; 0 when the command may pass.
    int refusedArea(std::string_view command, ControllerType type) const;
    // The area of memory a command reads or writes, 0 for any other command.
    static int areaOf(std::string_view command, ControllerType type);

    void reset() override { m_enabled = m_password.empty(); }

private:
    std::string m_password;
    bool m_enabled = true;
    int m_protection = 0;
};

} // namespace quendal::sim
