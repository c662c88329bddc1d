/*
 * Drives the link's lost-port watch from a timer owned by this object and reports each event it
 * returns: the serial connection display is refreshed, and a restore also puts a status message
 * naming the port.
 */
#include "link/port_watch.h"

#include "app/main_frame.h"
#include "app/quendal_comm_app.h"
#include "app/string_ids.h"
#include "app/string_table.h"

#include <QTimer>

using namespace quendal;

PortWatch::PortWatch(CQuendalCommApp& app, QObject* parent)
    : QObject(parent), m_app(app), m_watch(app.link()) {
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &PortWatch::tick);
    timer->start(kWatchMs);
}

void PortWatch::tick() {
    const LostPortWatch::Event event = m_watch.tick();
    // None is the usual tick result, and nothing changes on screen then.
    if (event == LostPortWatch::Event::None)
        return;
    m_app.linkSettings().showSerialConnection();
    if (event == LostPortWatch::Event::Restored)
        m_app.op().statusText(StatusPane::Message, formatText(quendal::tr(sid::PortOpenedAgain),
                                                              {m_app.link().portName}));
}
