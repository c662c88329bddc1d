/*
 * Declares the serial page and accessors to its widgets; the rate accessors take interface number
 * 1 or 2.
 */
#pragma once

#include "link/interface_sheet_page.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace quendal {
class ControllerLink;
class LinkSettings;
struct AppState;
} // namespace quendal

// The serial page "RS232 / RS485" of the interface sheet.
class CDlgInterface : public InterfaceSheetPage {
    Q_OBJECT
public:
    CDlgInterface(quendal::ControllerLink& link, quendal::LinkSettings& linkSettings,
                  const quendal::AppState& state, QWidget* parent = nullptr);

    QString title() const override { return QStringLiteral("RS232 / RS485"); }
    quendal::ConnectionMode mode() const override { return quendal::ConnectionMode::Serial; }
    void apply() override;

    QComboBox* portBox() const { return m_port; }
    QComboBox* baudBox() const { return m_baud; }
    QComboBox* checksumBox() const { return m_checksum; }
    QSpinBox* intervalSpin() const { return m_interval; }
    QPushButton* advancedButton() const { return m_advanced; }
    QWidget* advancedGroup() const;
    QLabel* interfaceRateLabel(int interfaceNumber) const;
    QPushButton* setRateButton(int interfaceNumber) const;
    QComboBox* newRateBox(int interfaceNumber) const;

private:
    // One row of the advanced group: the current rate read from the controller, the new rate to
    // send and its Set! button. All three stay null until buildAdvancedGroup.
    struct ControllerInterface {
        QLabel* current = nullptr;
        QComboBox* newRate = nullptr;
        QPushButton* set = nullptr;
    };

    QWidget* buildAdvancedGroup();
    // "Advanced >>" shows the controller's rates, "<< Advanced" hides them again.
    void showAdvanced(bool shown);
    void fillPorts();
    void fillFromLink();
    void applyIntervalRange();
    void readControllerRates();
    void setControllerRate(int interfaceNumber);

    quendal::ControllerLink& m_link;
    quendal::LinkSettings& m_linkSettings;
    // Read-only: the page only checks the controller type here.
    const quendal::AppState& m_state;
    QComboBox* m_port;
    QComboBox* m_baud;
    QComboBox* m_dataBits;
    QComboBox* m_parity;
    QComboBox* m_stopBits;
    QComboBox* m_checksum;
    QSpinBox* m_interval;
    QPushButton* m_advanced;
    // Null until buildAdvancedGroup, which the constructor calls before any other method reads it.
    QGroupBox* m_advancedGroup = nullptr;
    // Indexed by interface number minus one.
    ControllerInterface m_interfaces[2];
};
