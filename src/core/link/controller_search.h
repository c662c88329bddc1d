#pragma once

#include <functional>
#include <string>

namespace quendal {

class ControllerLink;
class Operator;

// Finds the bus address and baud rate at which a controller answers "IVR" on
// the open serial port: for every address 0..F it probes at the present rate,
// then at each of the seven rates. Runs on the caller's thread and lets the
// window system run between rates so a cancel button works.
class ControllerSearch {
public:
    struct Hooks {
        // Selects address n on the address bar (-1 clears it).
        std::function<void(int index)> selectAddress;
        // Persists the port parameters the controller was found at ("ComParameter").
        std::function<void(const std::string& params)> storePortParams;
        // True once the operator pressed the cancel button.
        std::function<bool()> cancelled;
        // Rewrites the connection pane after success.
        std::function<void()> showConnection;
    };

    struct Result {
        bool started = false; // false: port closed or another progress bar was up
        bool found = false;
        int address = -1;
        int baud = 0;
        bool rateChanged = false; // found in the rate loop, so the parameters were stored
        std::string reply;        // the controller's "IVR" text
    };

    static constexpr int kProbeTimeoutMs = 50;
    static constexpr int kRates[] = {9600, 14400, 19200, 28800, 38400, 57600, 115200};
    static constexpr int kProgressUpper = 113;

    ControllerSearch(ControllerLink& link, Operator& op, Hooks hooks)
        : m_link(link), m_operator(op), m_hooks(std::move(hooks)) {}

    Result run();

    // One "IVR" probe; switches the checksum on when the controller insists on it.
    bool probe(std::string& reply);

private:
    enum class Outcome { Found, NotHere, Stop, WindowGone, PortFailed };

    Outcome searchAddress(int address, Result& result);
    bool cancelled() const { return m_hooks.cancelled && m_hooks.cancelled(); }
    void finishFound(const Result& result);
    void finishNotFound();
    void finishPortFailed();
    void restorePort(const std::string& params);
    void endProgress();

    ControllerLink& m_link;
    Operator& m_operator;
    Hooks m_hooks;
};

} // namespace quendal
