#include "link/lost_port_watch.h"

#include "link/controller_link.h"

namespace quendal {

LostPortWatch::Event LostPortWatch::tick() {
    if (m_link.mode != ConnectionMode::Serial || m_link.busy())
        return Event::None;
    if (m_link.portOpen && m_link.checkConnection()) {
        // Open again, by this watch or by the operator choosing the port.
        const bool back = m_lost;
        m_lost = false;
        return back ? Event::Restored : Event::None;
    }
    if (m_link.lostPort().empty()) {
        m_lost = false; // closed by the operator: nothing to wait for
        return Event::None;
    }
    if (!m_lost) {
        m_lost = true;
        return Event::Lost;
    }
    if (!m_link.TogglePort(m_link.lostPort(), m_link.portParams))
        return Event::None;
    m_lost = false;
    return Event::Restored;
}

} // namespace quendal
