#pragma once

#include "live/fahr_betrieb.h"
#include "live/polled_live_view.h"

#include <array>

class GroupDiagram;
class JogButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace quendal {
class Operator;
struct AppState;
} // namespace quendal

// The operation window: jog buttons held with the mouse, moves by a typed
// distance, reference runs, run frequency sliders, counters, axis choice and
// the group diagram. Decisions are FahrBetrieb's; this class forwards the
// operator's actions and shows the state. A jog ends on every way out:
// release anywhere, focus or activation lost, a lost mouse grab, closing,
// quitting, a failed poll. Escape and STOP stop every axis.
class CFahrBetrieb : public PolledLiveView {
    Q_OBJECT
public:
    CFahrBetrieb(quendal::ControllerLink& link, quendal::AppState& state, quendal::Operator& op,
                 QWidget* parent = nullptr);
    ~CFahrBetrieb() override;

    QString className() const override { return QStringLiteral("CFahrBetrieb"); }
    void retranslate() override;

    quendal::FahrBetrieb& logic() { return m_logic; }
    JogButton* jogButton(quendal::FahrBetrieb::JogButton which) const;
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* startButton(int slot) const { return m_start[slot]; }
    QLineEdit* moveEdit(int slot) const { return m_moveEdit[slot]; }
    QLineEdit* counterEdit(int slot) const { return m_counter[slot]; }
    QSlider* slider(int slot) const { return m_slider[slot]; }
    QCheckBox* axisButton(int axis) const { return m_axis[axis - 1]; }
    QPushButton* referenceButton(quendal::FahrBetrieb::ReferenceButton which) const;
    GroupDiagram* groupDiagram() const { return m_groups; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildJogGroup();
    QWidget* buildMoveGroup();
    QWidget* buildCounterGroup();
    QWidget* buildFrequencyGroup();
    QWidget* buildReferenceGroup();
    QWidget* buildAxisGroup();
    void connectSafetyStops();
    // After every action and timer round: show the state, plan the next tick.
    void refresh() override;
    void endJog();
    void shutDown();

    quendal::FahrBetrieb m_logic;
    bool m_shutDown = false;
    std::array<JogButton*, 4> m_jog{};
    std::array<QPushButton*, 4> m_reference{};
    std::array<QPushButton*, 2> m_start{};
    std::array<QLineEdit*, 2> m_moveEdit{};
    std::array<QLabel*, 2> m_moveLabel{};
    std::array<QLineEdit*, 2> m_counter{};
    std::array<QLabel*, 2> m_counterLabel{};
    std::array<QSlider*, 2> m_slider{};
    std::array<QLabel*, 2> m_sliderLabel{};
    std::array<QCheckBox*, 8> m_axis{};
    std::array<QGroupBox*, 6> m_boxes{};
    QRadioButton* m_relative = nullptr;
    QRadioButton* m_absolute = nullptr;
    QPushButton* m_stop = nullptr;
    GroupDiagram* m_groups = nullptr;
};
