#pragma once

#include "live/lamp_rules.h"
#include "live/live_window_logic.h"

#include <array>
#include <string>

namespace quendal {

// The status monitor without its widgets: the extended status word of every
// axis ("SE"), the general status bits ("SB") with the latched programming
// error, the power stage temperatures of VKL controllers that report them,
// and the autorun program name.
class StatusErweitert : public LiveWindowLogic {
public:
    enum Timer : int { Poll = 28 };
    struct Rgb {
        int r, g, b;
        bool operator==(const Rgb&) const = default;
    };
    static constexpr Rgb kCool{0, 255, 0};
    static constexpr Rgb kWarm{255, 233, 37};
    static constexpr Rgb kHot{255, 0, 0};

    StatusErweitert(ControllerLink& link, AppState& state, Operator& op);

    // "IAR", "IBR" and on VKL "XP48R"; on failure the window closes silently.
    bool open();
    bool pollOnce();

    void resetLatch() { m_latch = false; }
    // "Set!" with the name in the edit: asks, sets, and reads back what the
    // controller holds.
    void setAutorun(const std::string& name);

    bool temperatureShown() const { return m_temperatureFlag; }
    const std::string& autorunName() const { return m_autorun; }
    unsigned statusWord(int axis) const { return m_words[axis]; }
    std::array<Lamp, LampRules::kExtendedStatusBits> extendedLamps(int axis) const {
        return LampRules::extendedStatus(m_words[axis]);
    }
    const std::array<Lamp, LampRules::kGeneralStatusBits>& generalLamps() const {
        return m_generalLamps;
    }
    bool latched() const { return m_latch; }
    // Axis 0 (X) or 1 (Y): bar position, colour and text ("45 °C").
    int temperature(int axis) const { return m_temperature[axis]; }
    Rgb temperatureColour(int axis) const { return m_colour[axis]; }
    const std::string& temperatureText(int axis) const { return m_temperatureText[axis]; }
    bool polled() const { return m_polled; }

    // The word of axis a: characters 4a … 4a+3 read as hexadecimal ("%X").
    static unsigned extendedWord(const std::string& reply, int axis);
    // Below 70 cool, 71 … 79 warm, above 80 hot; at 70 and 80 the colour stays.
    static Rgb temperatureBand(int celsius, Rgb previous);
    static std::string withoutTrailingSpaces(std::string text);

protected:
    void onTimer(int id) override;

private:
    bool readTemperature(int axis);
    void readAutorun();

    std::array<unsigned, kMaxAxes> m_words{};
    std::array<Lamp, LampRules::kGeneralStatusBits> m_generalLamps{};
    std::array<int, 2> m_temperature{};
    std::array<Rgb, 2> m_colour{kCool, kCool};
    std::array<std::string, 2> m_temperatureText{"0 °C", "0 °C"};
    // The last answered replies; a refused read leaves them.
    std::string m_extendedReply;
    std::string m_generalReply;
    std::array<std::string, 2> m_temperatureReply{"0", "0"};
    std::string m_autorun;
    bool m_latch = false;
    bool m_temperatureFlag = false;
    bool m_polled = false;
};

} // namespace quendal
