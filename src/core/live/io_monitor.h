#pragma once

#include "live/lamp_rules.h"
#include "live/live_window_logic.h"

#include <array>
#include <string>

namespace quendal {

// The VKL I/O monitor without its widgets: eight inputs and outputs, the
// limit switches of X and Y, the device status bits with the latched
// programming error, two A/D channels and two encoder counters.
class IoMonitor : public LiveWindowLogic {
public:
    enum Timer : int { Poll = 20 };
    static constexpr int kLamps = 8;
    static constexpr int kAdRange = 1023;

    IoMonitor(ControllerLink& link, AppState& state, Operator& op);

    // "IAR"; on failure the window closes without a message of its own.
    bool open();
    // One poll; false when it ended early (the window closes or stops polling).
    bool pollOnce();

    // Output lamp k (0-based) clicked: switch that output to the other state.
    void clickOutput(int k);
    // "Reset": clears the programming-error latch.
    void resetLatch() { m_latch = false; }
    void setVolts(bool volts) { m_volts = volts; }
    bool volts() const { return m_volts; }

    Lamp inputLamp(int k) const { return LampRules::bit(m_inputs, k, Lamp::Green); }
    Lamp outputLamp(int k) const { return LampRules::bit(m_outputs, k, Lamp::Yellow); }
    // Plus and minus lamp of axis 0 (X) or 1 (Y); grey for an absent axis.
    std::pair<Lamp, Lamp> limitLamps(int axis) const;
    const std::array<Lamp, LampRules::kGeneralStatusBits>& statusLamps() const {
        return m_statusLamps;
    }
    const std::string& statusBits() const { return m_statusBits; }
    bool latched() const { return m_latch; }
    // A/D channel 0 or 1: bar position and the text of its box.
    int adPosition(int channel) const;
    std::string adText(int channel) const;
    const std::string& encoderText(int axis) const { return m_encoder[axis]; }
    bool polled() const { return m_polled; }

    // "%0.3f" of the reply × 5 / 1024, in single precision.
    static std::string volts(const std::string& reply);

protected:
    void onTimer(int id) override;

private:
    std::string m_inputs;
    std::string m_outputs;
    std::string m_limits;
    std::string m_statusReply;
    std::string m_statusBits; // reversed "SB" reply: bit 0 first
    std::array<Lamp, LampRules::kGeneralStatusBits> m_statusLamps{};
    std::array<std::string, 2> m_ad;
    std::array<std::string, 2> m_encoder;
    bool m_latch = false;
    bool m_volts = false;
    bool m_polled = false;
};

} // namespace quendal
