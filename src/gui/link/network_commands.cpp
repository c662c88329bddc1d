/*
 * Registers the Server command, which opens a modal server dialog, and checks a non-serial
 * connection on a timer owned by this object.
 */
#include "link/network_commands.h"

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/quendal_comm_app.h"
#include "link/cdlg_server.h"
#include "link/ethernet_connection.h"

#include <QTimer>

using namespace quendal;

NetworkCommands::NetworkCommands(CQuendalCommApp& app, CMainFrame& frame)
    : QObject(&frame), m_app(app), m_frame(frame) {
    m_frame.registerCommand(cmd::Server, [this] {
        CDlgServer dialog(m_app.link(), m_app.op(), &m_frame);
        dialog.exec();
    });
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, &NetworkCommands::watchConnection);
    watch->start(kWatchMs);
}

void NetworkCommands::watchConnection() {
    ControllerLink& link = m_app.link();
    // Serial, unconnected and busy links are skipped; a failed check only changes the shown text
    // to OFFLINE!.
    if (link.mode == ConnectionMode::Serial || !link.connected || link.busy())
        return;
    if (!link.checkConnection())
        m_app.linkSettings().showConnectionText("OFFLINE!");
}
