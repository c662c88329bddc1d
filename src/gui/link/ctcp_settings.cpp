/*
 * Shows an address and port for an Ethernet link, plus a checkable button whose pressed state
 * mirrors whether the page's EthernetPageModel holds a connection. Pressing the button runs the
 * model's connect with the trimmed field texts, and releasing it disconnects. apply hands the same
 * texts to the model without connecting. Wherever the button's state must change without running
 * connect or disconnect again, it is set under a QSignalBlocker.
 */
#include "link/ctcp_settings.h"

#include "app/string_ids_net.h"
#include "app/ui_text.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace quendal;

// The fields start from the model's stored address and port. This works because m_model is
// declared, and so built, before the widget pointers.
CTCPSettings::CTCPSettings(ControllerLink& link, AppState& state, AppSettings& settings,
                           Operator& op, QWidget* parent, ConnectionMode page)
    : InterfaceSheetPage(parent), m_link(link), m_state(state), m_operator(op), m_page(page),
      m_model(link, state, settings, op, page),
      m_address(new QLineEdit(QString::fromStdString(m_model.storedAddress()), this)),
      m_port(new QLineEdit(QString::fromStdString(m_model.storedPort()), this)),
      m_connect(new QPushButton(uiText(sid::ConnectButton), this)) {
    m_address->setObjectName("Address");
    m_port->setObjectName("Port");
    // Only whole numbers from 1 to 65535 can be typed as the port.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_connect->setObjectName("Connect");
    m_connect->setCheckable(true);
    auto* layout = new QFormLayout(this);
    layout->addRow(uiText(sid::ConnectToAddressLabel), m_address);
    layout->addRow(uiText(sid::PortNumberLabel), m_port);
    layout->addRow(QString(), m_connect);
    connect(m_connect, &QPushButton::toggled, this, &CTCPSettings::connectToggled);
}

void CTCPSettings::activate() {
    // Blocked so that showing the page only reflects the model's state instead of connecting or
    // disconnecting.
    const QSignalBlocker quiet(m_connect);
    m_connect->setChecked(m_model.connected());
}

void CTCPSettings::connectToggled(bool pressed) {
    if (!pressed) {
        m_model.disconnect();
        return;
    }
    // The connect waits with the window alive; the button must not start a second one.
    m_connect->setEnabled(false);
    const bool ok = m_model.connect(m_address->text().trimmed().toStdString(),
                                    m_port->text().trimmed().toStdString());
    m_connect->setEnabled(true);
    // A failed connect leaves the button released, and blocking its signal keeps this from calling
    // disconnect.
    if (!ok) {
        const QSignalBlocker quiet(m_connect);
        m_connect->setChecked(false);
    }
}

void CTCPSettings::releaseConnection() {
    m_model.disconnect();
    const QSignalBlocker quiet(m_connect);
    m_connect->setChecked(false);
}

// Stores the trimmed texts through the model; no connection is opened or closed here.
void CTCPSettings::apply() {
    m_model.apply(m_address->text().trimmed().toStdString(),
                  m_port->text().trimmed().toStdString());
}
