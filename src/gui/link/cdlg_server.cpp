/*
 * Runs a LinkServer over the program's serial ControllerLink and shows its state, its client and
 * its log. Checking the listen button starts the server; while it listens, a timer calls
 * serveSlice, which steps the server once without waiting. A step can wait on the serial
 * controller while the link pumps events, so the timer, the button and closing can fire during it.
 * A stop or close requested then is only recorded, and serveSlice carries it out after the step.
 * The link's pump flag is restored when the server stops.
 */
#include "link/cdlg_server.h"

#include "app/operator.h"
#include "app/string_ids_net.h"
#include "app/ui_text.h"
#include "link/controller_link.h"
#include "link/link_server.h"
#include "link/local_interfaces.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace quendal;

namespace {

constexpr int kServeSliceMs = 20;

QPixmap lamp(CDlgServer::Picture picture) {
    // A 16x15 block in one colour: green when connected, yellow when waiting, grey otherwise.
    QPixmap pixmap(16, 15);
    pixmap.fill(picture == CDlgServer::Connected ? Qt::green
                : picture == CDlgServer::Waiting ? Qt::yellow
                                                 : Qt::gray);
    return pixmap;
}

} // namespace

CDlgServer::CDlgServer(ControllerLink& link, Operator& op, QWidget* parent)
    : QDialog(parent), m_link(link), m_operator(op), m_address(new QComboBox(this)),
      m_port(new QLineEdit(QStringLiteral("8000"), this)), m_allow(new QLineEdit(this)),
      m_listen(new QPushButton(uiText(sid::ListenPortButton), this)), m_lamp(new QLabel(this)),
      m_status(new QLabel(this)), m_log(new QPlainTextEdit(this)), m_timer(new QTimer(this)) {
    setWindowTitle(uiText(sid::ServerTitle));
    setObjectName("VodeServer");
    // Set here and again in the destructor, so the link leaves with the default timeout.
    m_link.timeoutMs = ControllerLink::kDefaultTimeoutMs;
    // Loopback first: the server listens elsewhere only when the operator says so.
    m_address->setEditable(true);
    m_address->addItem(QStringLiteral("127.0.0.1"));
    for (const auto& entry : LocalInterfaces::list(false))
        m_address->addItem(QString::fromStdString(entry.address));
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_allow->setPlaceholderText(QStringLiteral("127.0.0.0/8"));
    m_listen->setCheckable(true);
    m_listen->setObjectName("ListenPort1310");
    m_log->setReadOnly(true);
    // The log keeps at most 500 lines and drops the oldest ones.
    m_log->setMaximumBlockCount(500);

    auto* warning = new QLabel(uiText(sid::ServerNoAuthentication), this);
    warning->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(uiText(sid::IpAddressLabel), m_address);
    form->addRow(uiText(sid::PortNumberLabel), m_port);
    form->addRow(uiText(sid::ServerAllowedClients), m_allow);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_lamp);
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_listen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addLayout(form);
    layout->addLayout(statusRow);
    layout->addWidget(m_log);
    showState(Offline, uiText(sid::ServerOffline));

    connect(m_listen, &QPushButton::toggled, this, &CDlgServer::listenToggled);
    connect(m_timer, &QTimer::timeout, this, &CDlgServer::serveSlice);
}

CDlgServer::~CDlgServer() {
    stopListening();
    m_link.timeoutMs = ControllerLink::kDefaultTimeoutMs;
}

int CDlgServer::listeningPort() const {
    return m_server ? m_server->port() : 0;
}

void CDlgServer::showState(Picture picture, const QString& text) {
    m_picture = picture;
    m_lamp->setPixmap(lamp(picture));
    m_status->setText(text);
}

void CDlgServer::addLogLine(const std::string& line) {
    m_log->appendPlainText(QString::fromStdString(line));
}

void CDlgServer::listenToggled(bool pressed) {
    if (!pressed) {
        stopListening();
        return;
    }
    if (!startListening()) {
        // The uncheck is made with signals blocked, so it does not re-enter listenToggled.
        const QSignalBlocker quiet(m_listen);
        m_listen->setChecked(false);
    }
}

bool CDlgServer::startListening() {
    // Needs the link in serial mode with the port open.
    if (m_link.mode != ConnectionMode::Serial || !m_link.portOpen) {
        m_operator.message("COM not open", MessageIcon::Warning);
        return false;
    }
    LinkServerOptions options;
    options.listen = {m_address->currentText().trimmed().toStdString(),
                      m_port->text().trimmed().toStdString()};
    std::string error;
    for (const QString& block : m_allow->text().split(',', Qt::SkipEmptyParts))
        if (!options.allow.add(block.trimmed().toStdString(), error)) {
            m_operator.message(error, MessageIcon::Warning);
            return false;
        }
    m_server = std::make_unique<LinkServer>(m_link, std::move(options),
                                            [this](const std::string& line) { addLogLine(line); });
    m_server->onClientChanged = [this](const std::string& client) {
        // An empty client name means no client, so the lamp goes back to Waiting.
        if (client.empty())
            showState(Waiting, uiText(sid::ServerWaiting));
        else
            showState(Connected, uiText(sid::ServerConnectedTo) + QString::fromStdString(client));
    };
    if (!m_server->open(error)) {
        // A server that fails to open is dropped, so listeningPort returns 0.
        m_server.reset();
        m_operator.message(error, MessageIcon::Warning);
        return false;
    }
    showState(Waiting, uiText(sid::ServerWaiting));
    // A forwarded command waits for the serial controller up to its time-out:
    // the window keeps painting and the button stays usable meanwhile.
    m_pumpedBefore = std::exchange(m_link.pumpWhileWaiting, true);
    m_timer->start(kServeSliceMs);
    return true;
}

void CDlgServer::serveSlice() {
    // Skips a tick that arrives while a step is running. Pending stop and close run only after the
    // step ends, and the exchange makes the close happen once.
    if (!m_server || m_server->stepping())
        return;
    m_server->step(std::chrono::milliseconds(0));
    if (m_stopPending)
        stopListening();
    if (m_closePending)
        done(*std::exchange(m_closePending, std::nullopt));
}

void CDlgServer::done(int result) {
    // A close during a step is stored and carried out by serveSlice.
    if (m_server && m_server->stepping()) {
        m_closePending = result;
        return;
    }
    QDialog::done(result);
}

// A release of "Listen Port" while a forwarded command runs takes effect
// once that command has been answered.
void CDlgServer::stopListening() {
    // During a step this only sets m_stopPending; serveSlice finishes the stop afterwards.
    if (m_server && m_server->stepping()) {
        m_stopPending = true;
        return;
    }
    m_stopPending = false;
    m_timer->stop();
    if (m_server) {
        // Cleared first, so no client report caused by the disconnect reaches the dialog after it
        // shows Offline.
        m_server->onClientChanged = nullptr;
        m_server->disconnectClient();
        // The pump flag was set only by a server that opened, and only such a server exists here.
        m_link.pumpWhileWaiting = m_pumpedBefore;
    }
    m_server.reset();
    showState(Offline, uiText(sid::ServerOffline));
}
