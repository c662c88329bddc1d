#pragma once

#include <QObject>

class CMainFrame;
class CQuendalCommApp;

// The server command ("Vode Server" dialog) and the watch over an Ethernet
// connection: a peer that closes it is reported while the link is idle, not
// only at the next command.
class NetworkCommands : public QObject {
    Q_OBJECT
public:
    NetworkCommands(CQuendalCommApp& app, CMainFrame& frame);

    static constexpr int kWatchMs = 500;

private:
    void watchConnection();

    CQuendalCommApp& m_app;
    CMainFrame& m_frame;
};
