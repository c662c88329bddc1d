/*
 * Adds the network set-up of VKL controllers to the Ethernet page, kept hidden until the search
 * button or the static IP button is first used. The search releases any connection, disables the
 * page and marks a transfer as running while the NetworkSetupService discovers devices, then lists
 * them with their text. The static IP button lists local interfaces instead. Clicking an interface
 * row fills the new address fields and records the interface to send from, which enables the two
 * send buttons; sendPacket builds a packet from the MAC and address fields and sends it through
 * the same service. m_interfaceMode records which list is showing.
 */
#include "link/ctcp_settings_strg.h"

#include "app/app_state.h"
#include "app/operator.h"
#include "app/string_ids_net.h"
#include "app/ui_text.h"
#include "link/address_assignment.h"
#include "link/system_network_setup.h"
#include "live/kc_busy_progress_ctrl.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include <utility>

using namespace quendal;

namespace {

// Column widths in pixels; the list's minimum width is their sum plus 8.
constexpr int kAddressColumnWidth = 125;
constexpr int kSecondColumnWidth = 140;

// The list's pictures, 16 by 15: a controller that named itself VKL, a
// device with the maker's prefix that did not, a local interface.
QIcon pictureOf(CTCPSettingsStrg::Picture picture) {
    // Drawn on each call on a transparent pixmap the same size as the list's icons.
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    switch (picture) {
    case CTCPSettingsStrg::VklController:
        painter.setBrush(QColor(40, 160, 40));
        painter.drawRect(1, 2, 13, 10);
        break;
    case CTCPSettingsStrg::UnknownDevice:
        painter.setBrush(QColor(230, 190, 30));
        painter.drawRect(1, 2, 13, 10);
        painter.drawText(QRect(1, 2, 13, 10), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case CTCPSettingsStrg::LocalInterface:
        painter.setBrush(QColor(40, 90, 200));
        painter.drawRect(1, 1, 13, 8);
        painter.drawLine(7, 9, 7, 13);
        painter.drawLine(3, 13, 11, 13);
        break;
    }
    return QIcon(pixmap);
}

// Builds one small centred field using the given validator; its width is the advance of four zeros
// plus 12 pixels, which holds two hex digits or three decimal ones.
QLineEdit* byteField(QWidget* parent, QValidator* validator, int maxLength) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(maxLength);
    field->setValidator(validator);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

} // namespace

CTCPSettingsStrg::CTCPSettingsStrg(ControllerLink& link, AppState& state, AppSettings& settings,
                                   Operator& op, QWidget* parent,
                                   std::unique_ptr<NetworkSetupService> setup)
    : CTCPSettings(link, state, settings, op, parent, ConnectionMode::DirectEthernet),
      m_setup(setup ? std::move(setup) : std::make_unique<SystemNetworkSetup>(link, op)),
      m_search(new QPushButton(uiText(sid::SearchDhcpButton), this)),
      m_static(new QPushButton(uiText(sid::StaticIpButton), this)), m_extension(nullptr),
      m_list(nullptr), m_note(nullptr), m_busy(nullptr), m_setIp(nullptr), m_dhcp(nullptr) {
    m_search->setObjectName("SearchDhcp");
    m_static->setObjectName("StaticIp");
    // Runs in the body, after m_setup is set, because building the MAC fields asks the service for
    // its vendor prefix.
    m_extension = buildSetupControls();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_search);
    buttons->addWidget(m_static);
    buttons->addStretch();
    // The base constructor installed a QFormLayout on this page, so the cast holds and the new
    // rows come after the Connect button.
    auto* form = static_cast<QFormLayout*>(layout());
    form->addRow(buttons);
    form->addRow(m_extension);
    // Stays hidden until search or listInterfaces calls showSetupControls.
    m_extension->hide();
    connect(m_search, &QPushButton::clicked, this, &CTCPSettingsStrg::search);
    connect(m_static, &QPushButton::clicked, this, &CTCPSettingsStrg::listInterfaces);
}

CTCPSettingsStrg::~CTCPSettingsStrg() = default;

QWidget* CTCPSettingsStrg::buildSetupControls() {
    auto* box = new QWidget(this);
    box->setObjectName("NetworkSetup");
    m_list = new QTreeWidget(box);
    m_list->setColumnCount(2);
    m_list->setRootIsDecorated(false);
    m_list->setIconSize(QSize(16, 15));
    m_list->setColumnWidth(0, kAddressColumnWidth);
    m_list->setColumnWidth(1, kSecondColumnWidth);
    m_list->setMinimumWidth(kAddressColumnWidth + kSecondColumnWidth + 8);
    // The headers are replaced again whenever search or listInterfaces fills the list.
    setColumns(sid::SubnetMaskColumn);
    m_note = new QLabel(box);
    m_note->setWordWrap(true);
    m_busy = new CKCBusyProgressCtrl(box);
    m_busy->hide();

    // The MAC fields start from texts NetworkSetupForm derives from the service's vendor prefix;
    // the loop below reads six of them.
    const auto macText = NetworkSetupForm::macFieldsOf(m_setup->vendorPrefix());
    // One validator is shared by all six MAC fields, each taking up to two hex digits in either
    // case.
    auto* hex = new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,2}"), box);
    auto* macRow = new QHBoxLayout;
    for (std::size_t i = 0; i < m_mac.size(); ++i) {
        m_mac[i] = byteField(box, hex, 2);
        m_mac[i]->setObjectName(QStringLiteral("Mac%1").arg(i + 1));
        m_mac[i]->setText(QString::fromStdString(macText[i]));
        macRow->addWidget(m_mac[i]);
    }
    macRow->addStretch();
    // Each octet takes 0 to 255 and starts at 0.
    auto* octet = new QIntValidator(0, 255, box);
    auto* addressRow = new QHBoxLayout;
    for (std::size_t i = 0; i < m_newAddress.size(); ++i) {
        m_newAddress[i] = byteField(box, octet, 3);
        m_newAddress[i]->setObjectName(QStringLiteral("NewAddress%1").arg(i + 1));
        m_newAddress[i]->setText(QStringLiteral("0"));
        addressRow->addWidget(m_newAddress[i]);
    }
    addressRow->addStretch();
    m_setIp = new QPushButton(uiText(sid::SetIpButton), box);
    m_setIp->setObjectName("SetIp");
    m_dhcp = new QPushButton(uiText(sid::DeleteIpButton), box);
    m_dhcp->setObjectName("DeleteIp");
    // Both send buttons stay disabled until chooseInterface records the interface the packet
    // leaves by.
    m_setIp->setEnabled(false);
    m_dhcp->setEnabled(false);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_list, 0, 0, 1, 2);
    grid->addWidget(m_busy, 1, 0, 1, 2);
    grid->addWidget(m_note, 2, 0, 1, 2);
    grid->addWidget(new QLabel(uiText(sid::ControllerMacLabel), box), 3, 0);
    grid->addLayout(macRow, 3, 1);
    grid->addWidget(new QLabel(uiText(sid::NewControllerIpLabel), box), 4, 0);
    grid->addLayout(addressRow, 4, 1);
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(m_setIp);
    sendRow->addWidget(m_dhcp);
    sendRow->addStretch();
    grid->addLayout(sendRow, 5, 0, 1, 2);

    connect(m_list, &QTreeWidget::itemClicked, this, &CTCPSettingsStrg::rowClicked);
    // A double-click copies the row's first column into the page's address field, in either list.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { addressEdit()->setText(row->text(0)); });
    connect(m_setIp, &QPushButton::clicked, this, [this] { sendPacket(false); });
    connect(m_dhcp, &QPushButton::clicked, this, [this] { sendPacket(true); });
    return box;
}

void CTCPSettingsStrg::setColumns(int secondColumnText) {
    m_list->setHeaderLabels({uiText(sid::IpAddressColumn), uiText(secondColumnText)});
}

// The set-up controls appear under the address and the page grows with them.
void CTCPSettingsStrg::showSetupControls() {
    // Returning early keeps the sheet from being resized on every later click.
    if (m_extension->isVisible())
        return;
    m_extension->show();
    // window() is this page itself when it has no parent; only a separate top-level sheet is
    // resized.
    if (QWidget* sheet = window(); sheet && sheet != this)
        sheet->adjustSize();
}

// The search connects to each device of the maker in turn over the link,
// waiting with the window alive; live windows keep off the link meanwhile.
void CTCPSettingsStrg::search() {
    showSetupControls();
    // Drops any connection first, since the search itself uses the link.
    releaseConnection();
    // Nothing on the page may touch the link while the search uses it.
    setEnabled(false);
    m_note->setText(uiText(sid::SearchingControllers));
    m_busy->show();
    m_busy->setMode(CKCBusyProgressCtrl::Busy);
    // transferRunning is set for the discovery and then restored to its earlier value, so a search
    // started during a transfer leaves it true.
    const bool wasRunning = std::exchange(state().transferRunning, true);
    std::vector<std::string> notes;
    // discover returns the devices found and appends its messages to notes.
    const auto found = m_setup->discover(notes);
    state().transferRunning = wasRunning;
    m_busy->setMode(CKCBusyProgressCtrl::Progress);
    m_busy->hide();
    setEnabled(true);

    // Clears the interface mode so that clicks on controller rows choose no interface.
    m_interfaceMode = false;
    setColumns(sid::ControllerColumn);
    m_list->clear();
    for (const DiscoveredController& controller : found) {
        auto* row = new QTreeWidgetItem(m_list, {QString::fromStdString(controller.address),
                                                 QString::fromStdString(controller.text)});
        // Green when the device named itself VKL, yellow with a question mark otherwise.
        row->setIcon(0, pictureOf(controller.vkl ? VklController : UnknownDevice));
    }
    QStringList note;
    for (const std::string& line : notes)
        note << QString::fromStdString(line);
    // The service's notes come first; the not-found text is added only when nothing was found.
    if (found.empty())
        note << uiText(sid::NoControllerFound);
    m_note->setText(note.join('\n'));
}

void CTCPSettingsStrg::listInterfaces() {
    showSetupControls();
    m_interfaceMode = true;
    setColumns(sid::SubnetMaskColumn);
    m_list->clear();
    m_note->clear();
    for (const auto& entry : m_setup->interfaces()) {
        if (entry.address == "127.0.0.1")
            continue;
        auto* row = new QTreeWidgetItem(
            m_list, {QString::fromStdString(entry.address), QString::fromStdString(entry.mask)});
        row->setIcon(0, pictureOf(LocalInterface));
    }
    // The first interface is chosen at once, so the send buttons become usable without a click;
    // with none, only a note is shown.
    if (QTreeWidgetItem* first = m_list->topLevelItem(0)) {
        m_list->setCurrentItem(first);
        rowClicked(first);
    } else {
        m_note->setText(uiText(sid::NoLocalInterface));
    }
}

void CTCPSettingsStrg::rowClicked(QTreeWidgetItem* row) {
    // Controller rows are ignored; a null row does nothing.
    if (m_interfaceMode && row)
        chooseInterface(row->text(0), row->text(1));
}

// The network part of the new address is the interface's; the host part is entered.
void CTCPSettingsStrg::chooseInterface(const QString& address, const QString& mask) {
    m_localAddress = address;
    // The loop writes each returned field into m_newAddress in order, with its text and whether it
    // may be edited.
    const auto fields = AddressAssignment::fieldsFor(address.toStdString(), mask.toStdString());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        m_newAddress[i]->setText(QString::fromStdString(fields[i].text));
        // Non-editable octets are made both read-only and disabled, so the interface's network
        // part cannot be typed over.
        m_newAddress[i]->setReadOnly(!fields[i].editable);
        m_newAddress[i]->setEnabled(fields[i].editable);
    }
    // SendingFrom takes the interface's address in place of %1.
    m_note->setText(uiText(sid::SendingFrom).arg(address));
    m_setIp->setEnabled(true);
    m_dhcp->setEnabled(true);
}

// "Delete IP addr. (DHCP)" sends 0.0.0.0 and leaves the fields as typed.
void CTCPSettingsStrg::sendPacket(bool dhcp) {
    // Releases any connection before the packet goes out.
    releaseConnection();
    NetworkSetupForm::MacFields mac;
    for (std::size_t i = 0; i < mac.size(); ++i)
        mac[i] = m_mac[i]->text().trimmed().toStdString();
    // With dhcp the typed octets are ignored and all four are "0".
    NetworkSetupForm::AddressFields address{"0", "0", "0", "0"};
    if (!dhcp)
        for (std::size_t i = 0; i < address.size(); ++i)
            address[i] = m_newAddress[i]->text().trimmed().toStdString();
    std::string error;
    // packetFrom gives an empty optional and fills error when the fields do not make a packet;
    // send may fill the same error.
    const auto packet = NetworkSetupForm::packetFrom(mac, address, error);
    if (!packet || !m_setup->send(m_localAddress.toStdString(), *packet, error)) {
        // Either failure shows error as a warning and leaves the note as it was.
        op().message(error, MessageIcon::Warning);
        return;
    }
    // On success the note shows the MAC as the packet holds it, formatted by SetupPacket::macText.
    m_note->setText(
        uiText(sid::PacketSent).arg(QString::fromStdString(SetupPacket::macText(packet->mac))));
}
