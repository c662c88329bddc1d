/*
 * Declares the page for a server copy of the program, with accessors for its widgets and, for
 * subclasses, for the link, state and operator it was built with.
 */
#pragma once

#include "link/ethernet_page_model.h"
#include "link/interface_sheet_page.h"

class QLineEdit;
class QPushButton;

// The "Eth-ComSrv" page: address and port of a server copy of the program
// and its two-state "Connect" button.
class CTCPSettings : public InterfaceSheetPage {
    Q_OBJECT
public:
    CTCPSettings(quendal::ControllerLink& link, quendal::AppState& state,
                 quendal::AppSettings& settings, quendal::Operator& op, QWidget* parent = nullptr,
                 quendal::ConnectionMode page = quendal::ConnectionMode::ComServer);

    QString title() const override { return QStringLiteral("Eth-ComSrv"); }
    // The mode comes from the constructor, ConnectionMode::ComServer by default, so a subclass can
    // reuse the page for another connection mode.
    quendal::ConnectionMode mode() const override { return m_page; }
    void activate() override;
    void apply() override;

    QLineEdit* addressEdit() const { return m_address; }
    QLineEdit* portEdit() const { return m_port; }
    QPushButton* connectButton() const { return m_connect; }

protected:
    // Closes the connection and shows the "Connect" button released.
    void releaseConnection();
    // These give subclasses the objects the page was built with, since the fields themselves are
    // private.
    quendal::ControllerLink& link() const { return m_link; }
    quendal::AppState& state() const { return m_state; }
    quendal::Operator& op() const { return m_operator; }

private:
    void connectToggled(bool pressed);

    quendal::ControllerLink& m_link;
    quendal::AppState& m_state;
    quendal::Operator& m_operator;
    quendal::ConnectionMode m_page;
    // Must stay declared before the widget pointers: the constructor reads the stored address and
    // port from it while building them.
    quendal::EthernetPageModel m_model;
    QLineEdit* m_address;
    QLineEdit* m_port;
    QPushButton* m_connect;
};
