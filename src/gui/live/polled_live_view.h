#pragma once

#include "live/live_view.h"
#include "live/stale_label.h"

class LiveTicker;

namespace quendal {
class LiveWindowLogic;
}

// A live window whose values come from a polling LiveWindowLogic: its
// ticker, the note over values that no longer update, and the end of every
// refresh.
class PolledLiveView : public LiveView {
    Q_OBJECT
public:
    // Empty while polling runs; after a failed poll the words why, in red.
    QLabel* staleLabel() const { return m_stale; }

protected:
    // `logic` may be a member of the derived window not yet constructed: it
    // is only kept here, and first used by the ticker after construction.
    PolledLiveView(quendal::LiveWindowLogic& logic, QWidget* parent);

    // Shows the poller's state; runs after every round of its timers.
    virtual void refresh() = 0;
    // The end of every refresh: the stale note, the next timer, and the close
    // a failed first read asked for.
    void finishRefresh();
    LiveTicker* ticker() const { return m_ticker; }

private:
    quendal::LiveWindowLogic& m_poller;
    LiveTicker* m_ticker;
    StaleLabel* m_stale;
};
