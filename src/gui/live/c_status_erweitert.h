#pragma once

#include "link/controller_type.h"
#include "live/polled_live_view.h"
#include "live/status_erweitert.h"

#include <QGroupBox>

#include <array>

class CKCBusyProgressCtrl;
class LampLabel;
class QLabel;
class QLineEdit;
class QPushButton;

// The status monitor: the extended status word of each axis, the general
// status bits with the latched programming error, the power stage
// temperatures (VKL) and the autorun program name, polled by StatusErweitert.
class CStatusErweitert : public PolledLiveView {
    Q_OBJECT
public:
    CStatusErweitert(quendal::ControllerLink& link, quendal::AppState& state, quendal::Operator& op,
                     QWidget* parent = nullptr);

    QString className() const override { return QStringLiteral("CStatusErweitert"); }
    void retranslate() override;
    // Without the temperature group the form is smaller and opens top left.
    bool opensAtOrigin() const override { return !m_logic.temperatureShown(); }
    QLabel* bitLabel(int bit) const { return m_bitLabels[bit]; }

    quendal::StatusErweitert& logic() { return m_logic; }
    LampLabel* extendedLamp(int axis, int bit) const { return m_extended[axis * 10 + bit]; }
    LampLabel* generalLamp(int bit) const { return m_general[bit]; }
    QGroupBox* temperatureGroup() const { return m_boxes[3]; }
    CKCBusyProgressCtrl* temperatureBar(int axis) const { return m_bar[axis]; }
    QLineEdit* autorunEdit() const { return m_autorun; }
    QPushButton* setButton() const { return m_set; }

private:
    QWidget* buildExtended();
    QWidget* buildGeneral();
    QWidget* buildAutorun();
    QWidget* buildTemperatures();
    void refresh() override;

    quendal::StatusErweitert m_logic;
    quendal::ControllerType m_type;
    std::array<LampLabel*, 80> m_extended{};
    std::array<QLabel*, 8> m_headers{};
    std::array<QLabel*, 10> m_bitLabels{};
    std::array<LampLabel*, 8> m_general{};
    std::array<QLabel*, 8> m_generalLabels{};
    std::array<QGroupBox*, 4> m_boxes{};
    std::array<CKCBusyProgressCtrl*, 2> m_bar{};
    std::array<QLabel*, 2> m_temperatureText{};
    std::array<QLabel*, 2> m_temperatureLabel{};
    QLabel* m_axisHeader = nullptr;
    QLineEdit* m_autorun = nullptr;
    QPushButton* m_set = nullptr;
    QPushButton* m_reset = nullptr;
};
