/*
 * Base of the polled live windows: the ticker calls the derived refresh after each round, and
 * every refresh ends in finishRefresh.
 */
#include "live/polled_live_view.h"

#include "live/live_ticker.h"
#include "live/live_window_logic.h"

#include <QTimer>

PolledLiveView::PolledLiveView(quendal::LiveWindowLogic& logic, QWidget* parent)
    : LiveView(parent), m_poller(logic), m_ticker(new LiveTicker(
                                             logic, [this] { refresh(); }, this)),
      m_stale(new StaleLabel(this)) {}

void PolledLiveView::finishRefresh() {
    m_stale->showNote(m_poller.staleNote());
    m_ticker->reschedule();
    // The close is queued rather than done here, so the frame holding this form is not closed
    // while the refresh is still running.
    if (m_poller.closeRequested())
        QTimer::singleShot(0, this, [this] {
            if (QWidget* frame = parentWidget())
                frame->close();
        });
}
