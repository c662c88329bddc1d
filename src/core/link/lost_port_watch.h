#pragma once

namespace quendal {

class ControllerLink;

// Watches the serial line between transactions. An adapter unplugged while
// nothing is sent is reported at once (the link's own message names the
// device), and while the lost port is not open again it is tried quietly on
// every tick and opened as soon as the device is back. Opening sends nothing.
class LostPortWatch {
public:
    enum class Event { None, Lost, Restored };

    explicit LostPortWatch(ControllerLink& link) : m_link(link) {}
    // Called on a timer; says what changed since the last call.
    Event tick();

private:
    ControllerLink& m_link;
    bool m_lost = false; // a loss has been announced and not yet ended
};

} // namespace quendal
