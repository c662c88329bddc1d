/*
 * Builds the serial page of the interface sheet: port, baud rate, checksum, data format and update
 * interval, plus a hidden group that reads and changes the baud rate of the controller's two
 * interfaces. The constructor builds every widget, the advanced group included, then fills the
 * port list and loads start values from LinkSettings and ControllerLink. Changing the baud rate
 * recomputes the interval's allowed range. apply gathers the current choices into a SerialChoice
 * and passes it to LinkSettings.
 */
#include "link/dlg_interface.h"

#include "app/app_state.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "link/link_settings.h"
#include "link/serial_page_model.h"
#include "link/serial_params.h"
#include "link/serial_port_list.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace quendal;

namespace {

// Looks up a string id through the string table's tr and converts it for Qt.
QString text(int id) {
    return QString::fromStdString(tr(id));
}

// Keeps the order of the given list.
QStringList toQt(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    return list;
}

} // namespace

CDlgInterface::CDlgInterface(ControllerLink& link, LinkSettings& linkSettings,
                             const AppState& state, QWidget* parent)
    : InterfaceSheetPage(parent), m_link(link), m_linkSettings(linkSettings), m_state(state),
      m_port(new QComboBox(this)), m_baud(new QComboBox(this)), m_dataBits(new QComboBox(this)),
      m_parity(new QComboBox(this)), m_stopBits(new QComboBox(this)),
      m_checksum(new QComboBox(this)), m_interval(new QSpinBox(this)),
      m_advanced(new QPushButton(text(sid::CaptionAdvanced), this)) {
    m_port->setEditable(true); // any device path, a pty for instance, can be typed
    m_baud->addItems(toQt(SerialPageModel::baudRates()));
    m_dataBits->addItems(toQt(SerialPageModel::dataBits()));
    m_parity->addItems(toQt(SerialPageModel::parities()));
    m_stopBits->addItems(toQt(SerialPageModel::stopBits()));
    // Index 0 means checksum off and 1 means on; fillFromLink and apply both rely on this order.
    m_checksum->addItems({text(sid::ChecksumOff), text(sid::ChecksumOn)});
    m_interval->setSuffix(" ms");

    auto* portGroup = new QGroupBox(text(sid::CaptionActiveCom), this);
    auto* portLayout = new QVBoxLayout(portGroup);
    portLayout->addWidget(m_port);
    auto* baudGroup = new QGroupBox(text(sid::CaptionBaudChecksum), this);
    auto* baudLayout = new QVBoxLayout(baudGroup);
    baudLayout->addWidget(m_baud);
    baudLayout->addWidget(m_checksum);
    auto* formatGroup = new QGroupBox(text(sid::CaptionTransmissionFormat), this);
    auto* formatLayout = new QFormLayout(formatGroup);
    formatLayout->addRow(text(sid::CaptionDataBits), m_dataBits);
    formatLayout->addRow(text(sid::CaptionParity), m_parity);
    formatLayout->addRow(text(sid::CaptionStopBits), m_stopBits);
    auto* intervalGroup = new QGroupBox(text(sid::CaptionUpdateInterval), this);
    auto* intervalLayout = new QFormLayout(intervalGroup);
    intervalLayout->addRow(text(sid::CaptionIoMonOperation), m_interval);

    auto* layout = new QGridLayout(this);
    layout->addWidget(portGroup, 0, 0);
    layout->addWidget(baudGroup, 0, 1);
    layout->addWidget(formatGroup, 1, 0);
    layout->addWidget(intervalGroup, 1, 1);
    layout->addWidget(m_advanced, 2, 1, Qt::AlignRight);
    layout->addWidget(buildAdvancedGroup(), 3, 0, 1, 2);

    // PrqAlpha controllers get no rate group; for them its button is disabled.
    m_advanced->setEnabled(m_state.controllerType != ControllerType::PrqAlpha);
    connect(m_advanced, &QPushButton::clicked, this,
            [this] { showAdvanced(m_advancedGroup->isHidden()); });
    // Every baud change, chosen or loaded, resets the interval range.
    connect(m_baud, &QComboBox::currentTextChanged, this, [this] { applyIntervalRange(); });

    // These run last because fillFromLink may read the rows built by buildAdvancedGroup above.
    fillPorts();
    fillFromLink();
}

QWidget* CDlgInterface::buildAdvancedGroup() {
    m_advancedGroup = new QGroupBox(text(sid::CaptionChangeControllerBaud), this);
    auto* grid = new QGridLayout(m_advancedGroup);
    grid->addWidget(new QLabel(text(sid::CaptionCurrentSetting), m_advancedGroup), 0, 1);
    // Rows 1 and 2 hold IC1 and IC2; the lambda passes the 1-based number the accessors expect.
    for (int i = 0; i < 2; ++i) {
        ControllerInterface& iface = m_interfaces[i];
        iface.current = new QLabel("N/A", m_advancedGroup);
        iface.newRate = new QComboBox(m_advancedGroup);
        iface.newRate->addItems(toQt(SerialPageModel::baudRates()));
        iface.set = new QPushButton("Set!", m_advancedGroup);
        // Set! stays disabled until readControllerRates reads a rate for that interface.
        iface.set->setEnabled(false);
        grid->addWidget(new QLabel(QStringLiteral("IC%1").arg(i + 1), m_advancedGroup), i + 1, 0);
        grid->addWidget(iface.current, i + 1, 1);
        grid->addWidget(iface.newRate, i + 1, 2);
        grid->addWidget(iface.set, i + 1, 3);
        connect(iface.set, &QPushButton::clicked, this, [this, i] { setControllerRate(i + 1); });
    }
    m_advancedGroup->setVisible(false);
    return m_advancedGroup;
}

void CDlgInterface::showAdvanced(bool shown) {
    m_advancedGroup->setVisible(shown);
    m_advanced->setText(text(shown ? sid::CaptionAdvancedShown : sid::CaptionAdvanced));
}

QWidget* CDlgInterface::advancedGroup() const {
    return m_advancedGroup;
}

// n is 1 or 2 and indexes m_interfaces from zero.
QLabel* CDlgInterface::interfaceRateLabel(int n) const {
    return m_interfaces[n - 1].current;
}
QPushButton* CDlgInterface::setRateButton(int n) const {
    return m_interfaces[n - 1].set;
}
QComboBox* CDlgInterface::newRateBox(int n) const {
    return m_interfaces[n - 1].newRate;
}

// Lists the serial devices present, found without opening any of them.
void CDlgInterface::fillPorts() {
    for (const SerialPortList::Entry& entry : SerialPortList::enumerate())
        m_port->addItem(QString::fromStdString(entry.path));
    const QString current = QString::fromStdString(m_link.portName);
    // A link port that enumeration did not find, such as a typed pty path, is appended so it can
    // still be selected; an empty name is not added.
    if (!current.isEmpty() && m_port->findText(current) < 0)
        m_port->addItem(current);
    m_port->setCurrentText(current);
}

void CDlgInterface::fillFromLink() {
    const std::optional<SerialParams> params = m_linkSettings.serialPageStart();
    // Without stored start values, the defaults of SerialParams are shown.
    const SerialParams start = params.value_or(SerialParams{});
    const QString baud = QString::number(start.baud);
    // A baud rate missing from the standard list is added so setCurrentText can select it.
    if (m_baud->findText(baud) < 0)
        m_baud->addItem(baud);
    m_baud->setCurrentText(baud);
    m_dataBits->setCurrentText(QString::number(start.dataBits));
    m_parity->setCurrentText(QString::fromStdString(SerialPageModel::parityText(start.parity)));
    m_stopBits->setCurrentText(QString::number(start.stopBits));
    // The range is set before the value, so the value is clamped to the loaded baud rate's range
    // rather than an older one.
    applyIntervalRange();
    m_interval->setValue(m_link.intervalMs);
    // With the port open, the checksum choice is queried through LinkSettings; otherwise the
    // link's own flag decides.
    m_checksum->setCurrentIndex(m_link.portOpen ? m_linkSettings.queryChecksumChoice()
                                                : (m_link.checksumOn ? 1 : 0));
    // PrqAlpha always starts with checksum off.
    if (m_state.controllerType == ControllerType::PrqAlpha)
        m_checksum->setCurrentIndex(0);
    // Every type that offers the group shows what its controller answers.
    if (m_state.controllerType != ControllerType::PrqAlpha && m_link.portOpen)
        readControllerRates();
}

void CDlgInterface::applyIntervalRange() {
    // A baud text that is not a number reaches intervalRange as 0, the result of toInt.
    const auto range = SerialPageModel::intervalRange(m_baud->currentText().toInt());
    m_interval->setRange(range.minimum, range.maximum);
}

void CDlgInterface::readControllerRates() {
    for (int n = 1; n <= 2; ++n) {
        // No rate shows N/A and keeps Set! disabled.
        const auto rate = SerialPageModel::interfaceRate(m_link, n);
        interfaceRateLabel(n)->setText(rate ? QString::fromStdString(*rate)
                                            : QStringLiteral("N/A"));
        setRateButton(n)->setEnabled(rate.has_value());
    }
}

void CDlgInterface::setControllerRate(int n) {
    // An empty result means the rate was not set, and the page is left unchanged.
    const auto rate =
        SerialPageModel::setInterfaceRate(m_link, n, newRateBox(n)->currentText().toStdString());
    if (!rate)
        return;
    interfaceRateLabel(n)->setText(QString::fromStdString(*rate));
    // Interface 1 is the one the PC talks through: follow it, so OK reopens at the new rate.
    if (n == 1) {
        m_baud->setCurrentText(QString::fromStdString(*rate));
        // The interval range follows the new rate as well.
        applyIntervalRange();
    }
}

void CDlgInterface::apply() {
    SerialChoice choice;
    // A typed port name is trimmed before use.
    choice.portName = m_port->currentText().trimmed().toStdString();
    // Baud, parity, data bits and stop bits are joined into one parameter string by
    // SerialPageModel.
    choice.params = SerialPageModel::parameterString(
        m_baud->currentText().toStdString(), m_parity->currentText().toStdString(),
        m_dataBits->currentText().toStdString(), m_stopBits->currentText().toStdString());
    choice.intervalMs = m_interval->value() & 0xFFF;
    choice.checksum = m_checksum->currentIndex() == 1;
    m_linkSettings.applySerialPage(choice);
}
