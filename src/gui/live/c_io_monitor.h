/*
 * Declares the I/O monitor form, a PolledLiveView that owns its IoMonitor logic and keeps raw
 * pointers to the widgets it builds, each created with a Qt parent that deletes it. The public
 * accessors hand out those widgets by index, so callers must keep to 0 to 7 for the 8-element
 * arrays and to 0 or 1 for the 2-element ones.
 */
#pragma once

#include "live/io_monitor.h"
#include "live/polled_live_view.h"

#include <array>

class CKCBusyProgressCtrl;
class LampLabel;
class LimitSwitchRow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The VKL I/O monitor: inputs, outputs (a click switches one), limit
// switches, device status with the latched programming error, A/D channels
// and encoder counters, polled by IoMonitor.
class CIoMonitor : public PolledLiveView {
    Q_OBJECT
public:
    CIoMonitor(quendal::ControllerLink& link, quendal::AppState& state, quendal::Operator& op,
               QWidget* parent = nullptr);

    QString className() const override { return QStringLiteral("CIoMonitor"); }
    void retranslate() override;

    quendal::IoMonitor& logic() { return m_logic; }
    LampLabel* inputLamp(int k) const { return m_inputs[k]; }
    LampLabel* outputLamp(int k) const { return m_outputs[k]; }
    LampLabel* statusLamp(int k) const { return m_status[k]; }
    // axis is 0 or 1; plus picks which of the row's two lamps is returned.
    LampLabel* limitLamp(int axis, bool plus) const;
    QLineEdit* adBox(int channel) const { return m_adBox[channel]; }
    QRadioButton* voltButton() const { return m_volt; }
    // Hidden; holds the focus and the last "SB" reply reversed (bit 0 first).
    QLineEdit* statusEdit() const { return m_statusEdit; }

private:
    QGroupBox* lampColumn(std::array<LampLabel*, 8>& lamps, std::array<QLabel*, 8>& labels);
    QWidget* buildLimits();
    QWidget* buildConverters();
    void refresh() override;

    quendal::IoMonitor m_logic;
    std::array<LampLabel*, 8> m_inputs{};
    std::array<LampLabel*, 8> m_outputs{};
    std::array<LampLabel*, 8> m_status{};
    std::array<QLabel*, 8> m_inputLabels{};
    std::array<QLabel*, 8> m_outputLabels{};
    std::array<QLabel*, 8> m_statusLabels{};
    std::array<LimitSwitchRow*, 2> m_limitRows{};
    // Filled by lampColumn, buildLimits and buildConverters; each box's index must match the title
    // order used in retranslate.
    std::array<QGroupBox*, 6> m_boxes{};
    std::array<CKCBusyProgressCtrl*, 2> m_bar{};
    std::array<QLineEdit*, 2> m_adBox{};
    std::array<QLabel*, 2> m_channelLabel{};
    std::array<QLineEdit*, 2> m_encoder{};
    std::array<QLabel*, 2> m_encoderLabel{};
    QRadioButton* m_increments = nullptr;
    QRadioButton* m_volt = nullptr;
    QPushButton* m_reset = nullptr;
    QLineEdit* m_statusEdit = nullptr;
};
