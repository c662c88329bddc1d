#include "live/polled_live_view.h"

#include "live/live_ticker.h"
#include "live/live_window_logic.h"

#include <QLabel>
#include <QTimer>

PolledLiveView::PolledLiveView(quendal::LiveWindowLogic& logic, QWidget* parent)
    : LiveView(parent), m_poller(logic), m_ticker(new LiveTicker(
                                             logic, [this] { refresh(); }, this)),
      m_stale(new QLabel(this)) {
    m_stale->setObjectName("stale");
    m_stale->setStyleSheet("color: #b00000; font-weight: bold");
}

void PolledLiveView::finishRefresh() {
    m_stale->setText(QString::fromStdString(m_poller.staleNote()));
    m_ticker->reschedule();
    if (m_poller.closeRequested())
        QTimer::singleShot(0, this, [this] {
            if (QWidget* frame = parentWidget())
                frame->close();
        });
}
