#pragma once

#include "link/lost_port_watch.h"

#include <QObject>

class CQuendalCommApp;

// Runs the lost-port watch of the link on a timer and shows what it finds in
// the status bar: the port closed after a loss, and open again once the
// device is back.
class PortWatch : public QObject {
    Q_OBJECT
public:
    PortWatch(CQuendalCommApp& app, QObject* parent);

    static constexpr int kWatchMs = 500;

private:
    void tick();

    CQuendalCommApp& m_app;
    quendal::LostPortWatch m_watch;
};
