#pragma once

#include "live/io_mon_qra.h"
#include "live/polled_live_view.h"

#include <array>

class LampLabel;
class LimitSwitchRow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The QRA/WRA and PRQ-alpha I/O monitor: sixteen outputs (a click switches
// one) and thirty-two inputs of the chosen banks, the limit switches of
// every axis, the software version and axis count, polled by IoMonQra.
class CIoMonQRA : public PolledLiveView {
    Q_OBJECT
public:
    CIoMonQRA(quendal::ControllerLink& link, quendal::AppState& state, quendal::Operator& op,
              QWidget* parent = nullptr);

    QString className() const override { return QStringLiteral("CIoMonQRA"); }
    void retranslate() override;

    quendal::IoMonQra& logic() { return m_logic; }
    LampLabel* outputLamp(int r, int j) const { return m_outputs[r * 8 + j]; }
    LampLabel* inputLamp(int row, int i) const { return m_inputs[row * 8 + i]; }
    LampLabel* limitLamp(int axis, bool plus) const;
    QRadioButton* outputBank(int bank) const { return m_outputBanks[bank]; }
    QWidget* limitRow(int axis) const;

private:
    QWidget* buildOutputs();
    QWidget* buildInputs();
    QWidget* buildBanks();
    QWidget* buildLimits();
    void refresh() override;

    quendal::IoMonQra m_logic;
    std::array<LampLabel*, 16> m_outputs{};
    std::array<QLabel*, 16> m_outputLabels{};
    std::array<LampLabel*, 32> m_inputs{};
    std::array<QLabel*, 32> m_inputLabels{};
    std::array<LimitSwitchRow*, 8> m_limitRows{};
    std::array<QRadioButton*, 4> m_outputBanks{};
    std::array<QRadioButton*, 4> m_inputBanks{};
    std::array<QGroupBox*, 7> m_boxes{};
    QLineEdit* m_version = nullptr;
    QLineEdit* m_axes = nullptr;
};
