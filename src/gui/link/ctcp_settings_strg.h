#pragma once

#include "link/ctcp_settings.h"
#include "link/network_setup_form.h"
#include "link/network_setup_service.h"

#include <array>
#include <memory>

class CKCBusyProgressCtrl;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The "Eth-VKLe" page: the same address, port and "Connect" button, for a
// VKL controller reached straight over Ethernet, and the controllers'
// network set-up: the search for controllers, the local interfaces, and the
// packet that gives a controller (named by its MAC) an address or DHCP back.
class CTCPSettingsStrg : public CTCPSettings {
    Q_OBJECT
public:
    enum Picture { VklController = 0, UnknownDevice = 1, LocalInterface = 2 };

    // Without `setup` the page works on this machine's network (SystemNetworkSetup).
    CTCPSettingsStrg(quendal::ControllerLink& link, quendal::AppState& state,
                     quendal::AppSettings& settings, quendal::Operator& op,
                     QWidget* parent = nullptr,
                     std::unique_ptr<quendal::NetworkSetupService> setup = nullptr);
    ~CTCPSettingsStrg() override;

    QString title() const override { return QStringLiteral("Eth-VKLe"); }

    QPushButton* searchButton() const { return m_search; }
    QPushButton* staticIpButton() const { return m_static; }
    QWidget* setupControls() const { return m_extension; }
    QTreeWidget* list() const { return m_list; }
    QLabel* noteLabel() const { return m_note; }
    CKCBusyProgressCtrl* busyBar() const { return m_busy; }
    QLineEdit* macField(int i) const { return m_mac[static_cast<std::size_t>(i)]; }
    QLineEdit* addressField(int i) const { return m_newAddress[static_cast<std::size_t>(i)]; }
    QPushButton* setIpButton() const { return m_setIp; }
    QPushButton* dhcpButton() const { return m_dhcp; }
    // The interface the packet leaves by; empty until one is chosen.
    QString localAddress() const { return m_localAddress; }

private:
    QWidget* buildSetupControls();
    void showSetupControls();
    void search();
    void listInterfaces();
    void rowClicked(QTreeWidgetItem* row);
    void chooseInterface(const QString& address, const QString& mask);
    void sendPacket(bool dhcp);
    void setColumns(int secondColumnText);

    std::unique_ptr<quendal::NetworkSetupService> m_setup;
    QPushButton* m_search;
    QPushButton* m_static;
    QWidget* m_extension;
    QTreeWidget* m_list;
    QLabel* m_note;
    CKCBusyProgressCtrl* m_busy;
    std::array<QLineEdit*, 6> m_mac{};
    std::array<QLineEdit*, 4> m_newAddress{};
    QPushButton* m_setIp;
    QPushButton* m_dhcp;
    QString m_localAddress;
    bool m_interfaceMode = false;
};
