/*
 * Holds the text shown over values that stopped updating, chosen from the link's last failure or
 * set by a refusal.
 */
#include "live/stale_note.h"

#include "app/string_table.h"
#include "link/controller_link.h"
#include "live/live_string_ids.h"

namespace quendal {

void StaleNote::markFailed(const ControllerLink& link) {
    // Any failure not listed below, a timeout included, reads as no answer.
    int reason = sid::StaleNoAnswer;
    switch (link.lastFailure()) {
    case LinkFailure::ConnectionLost:
        reason = sid::StaleConnectionLost;
        break;
    case LinkFailure::PortNotOpen:
    case LinkFailure::NotConnected:
        reason = sid::StaleNotConnected;
        break;
    default:
        break;
    }
    m_text = tr(reason);
}

void StaleNote::markRefused() {
    m_text = tr(sid::StaleRefused);
}

} // namespace quendal
