/*
 * Lays out the I/O monitor as a grid of group boxes: input, output and device-status lamp columns,
 * the two axis limit-switch rows, and the encoder and A/D group, with the stale-data label across
 * the bottom. All readings come from m_logic. refresh copies its lamps and texts into the widgets
 * and ends with finishRefresh. Each user action (an output lamp click, Reset, the Volt/Increments
 * choice) calls m_logic first and refresh right after. The constructor fills in the texts with
 * retranslate before m_logic.open(), and only after open sets the second-axis widgets' visibility
 * and draws the first refresh.
 */
#include "live/c_io_monitor.h"

#include "app/ui_text.h"
#include "live/kc_busy_progress_ctrl.h"
#include "live/lamp_label.h"
#include "live/limit_switch_row.h"
#include "live/live_string_ids.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace quendal;

CIoMonitor::CIoMonitor(ControllerLink& link, AppState& state, Operator& op, QWidget* parent)
    : PolledLiveView(m_logic, parent), m_logic(link, state, op) {
    // Rows 0 and 1 hold the three lamp columns, each spanning both rows, and in column 3 the
    // limits above the converters; row 2 is the stale label across all four columns.
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_boxes[0] = lampColumn(m_inputs, m_inputLabels), 0, 0, 2, 1);
    layout->addWidget(m_boxes[1] = lampColumn(m_outputs, m_outputLabels), 0, 1, 2, 1);
    auto* device = m_boxes[2] = lampColumn(m_status, m_statusLabels);
    m_reset = new QPushButton(device);
    // lampColumn gives each box a QGridLayout whose lamps fill rows 0 to 7, so Reset goes in row 8
    // under them, spanning the lamp and label columns.
    static_cast<QGridLayout*>(device->layout())->addWidget(m_reset, 8, 0, 1, 2);
    layout->addWidget(device, 0, 2, 2, 1);
    layout->addWidget(buildLimits(), 0, 3);
    layout->addWidget(buildConverters(), 1, 3);
    layout->addWidget(staleLabel(), 2, 0, 1, 4);
    m_statusEdit = new QLineEdit(this);
    m_statusEdit->setObjectName("StatusBits1025");
    m_statusEdit->setReadOnly(true);
    m_statusEdit->hide();
    // A hidden edit cannot hold the focus here: the form itself takes it, so
    // that no button of the form is pressed by a stray Space or Enter.
    setFocusPolicy(Qt::StrongFocus);

    for (int k = 0; k < 8; ++k)
        connect(m_outputs[k], &LampLabel::clicked, this, [this, k] {
            m_logic.clickOutput(k);
            refresh();
        });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_logic.resetLatch();
        refresh();
    });
    // The two radio buttons share a parent and so exclude each other; toggled fires with true when
    // Volt is picked and false when Increments is, and both reach setVolts.
    connect(m_volt, &QRadioButton::toggled, this, [this](bool volts) {
        m_logic.setVolts(volts);
        refresh();
    });
    retranslate();
    m_logic.open();
    setFocus();
    // With an axis count of 1 this hides the Y limit row, the second A/D bar, box and channel
    // label, and the Y counter with its label.
    const bool second = m_logic.axisCount() >= 2;
    m_limitRows[1]->setVisible(second);
    m_bar[1]->setVisible(second);
    m_adBox[1]->setVisible(second);
    m_channelLabel[1]->setVisible(second);
    m_encoder[1]->setVisible(second);
    m_encoderLabel[1]->setVisible(second);
    refresh();
}

LampLabel* CIoMonitor::limitLamp(int axis, bool plus) const {
    return m_limitRows[axis]->lamp(plus);
}

// Fills the caller's lamp and label arrays through the references, lamp in column 0 and label in
// column 1 of rows 0 to 7.
QGroupBox* CIoMonitor::lampColumn(std::array<LampLabel*, 8>& lamps,
                                  std::array<QLabel*, 8>& labels) {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    for (int k = 0; k < 8; ++k) {
        grid->addWidget(lamps[k] = new LampLabel(box), k, 0);
        grid->addWidget(labels[k] = new QLabel(box), k, 1);
    }
    return box;
}

QWidget* CIoMonitor::buildLimits() {
    auto* box = m_boxes[3] = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    for (int axis = 0; axis < 2; ++axis)
        column->addWidget(m_limitRows[axis] = new LimitSwitchRow(axis == 0 ? "X" : "Y", box));
    return box;
}

QWidget* CIoMonitor::buildConverters() {
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* encoders = m_boxes[4] = new QGroupBox(holder);
    auto* encoderGrid = new QGridLayout(encoders);
    // A fixed-pitch font keeps the counter digits aligned as the values change.
    QFont counterFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    counterFont.setPixelSize(25);
    counterFont.setBold(true);
    auto* converters = m_boxes[5] = new QGroupBox(holder);
    auto* adGrid = new QGridLayout(converters);
    for (int i = 0; i < 2; ++i) {
        encoderGrid->addWidget(m_encoderLabel[i] = new QLabel(encoders), i, 0);
        encoderGrid->addWidget(m_encoder[i] = new QLineEdit(encoders), i, 1);
        m_encoder[i]->setReadOnly(true);
        m_encoder[i]->setFont(counterFont);
        adGrid->addWidget(m_channelLabel[i] = new QLabel(converters), i, 0);
        auto* bar = m_bar[i] = new CKCBusyProgressCtrl(converters);
        bar->setMode(CKCBusyProgressCtrl::Progress);
        bar->setBarColour(QColor(240, 69, 83));
        bar->setRange(0, IoMonitor::kAdRange);
        bar->setMinimumWidth(120);
        adGrid->addWidget(bar, i, 1);
        adGrid->addWidget(m_adBox[i] = new QLineEdit(converters), i, 2);
        m_adBox[i]->setReadOnly(true);
        m_adBox[i]->setStyleSheet("color: black; background: white");
        m_adBox[i]->setMaximumWidth(80);
    }
    // Increments is checked here, before the toggled connection exists, so building the form makes
    // no setVolts call.
    m_increments = new QRadioButton(converters);
    m_volt = new QRadioButton(converters);
    m_increments->setChecked(true);
    adGrid->addWidget(m_increments, 2, 1);
    adGrid->addWidget(m_volt, 2, 2);
    column->addWidget(encoders);
    column->addWidget(converters);
    return holder;
}

void CIoMonitor::refresh() {
    for (int k = 0; k < 8; ++k) {
        m_inputs[k]->setLamp(m_logic.inputLamp(k));
        m_outputs[k]->setLamp(m_logic.outputLamp(k));
        m_status[k]->setLamp(m_logic.statusLamps()[static_cast<std::size_t>(k)]);
    }
    for (int axis = 0; axis < 2; ++axis)
        m_limitRows[axis]->setLamps(m_logic.limitLamps(axis));
    for (int i = 0; i < 2; ++i) {
        m_bar[i]->setPosition(m_logic.adPosition(i));
        m_adBox[i]->setText(QString::fromStdString(m_logic.adText(i)));
        m_encoder[i]->setText(QString::fromStdString(m_logic.encoderText(i)));
        // While a stale note is shown the counters are greyed out.
        m_encoder[i]->setEnabled(m_logic.staleNote().empty());
    }
    m_statusEdit->setText(QString::fromStdString(m_logic.statusBits()));
    finishRefresh();
}

void CIoMonitor::retranslate() {
    // Titles follow the m_boxes indices: 0 inputs, 1 outputs, 2 device, 3 limits, 4 encoders, 5
    // A/D.
    const int boxIds[6] = {sid::InputStatusGroup,  sid::OutputStatusGroup,
                           sid::DeviceStatusGroup, sid::InitiatorStatusGroup,
                           sid::EncoderGroup,      sid::AdGroup};
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setTitle(uiText(boxIds[i]));
    for (int k = 0; k < 8; ++k) {
        m_inputLabels[k]->setText(uiText(sid::InputWord) + QString::number(k + 1));
        m_outputLabels[k]->setText(uiText(sid::OutputWord) + QString::number(k + 1));
        // Bit labels are read from consecutive string ids starting at GeneralStatusBit0, e.g. k =
        // 2 reads GeneralStatusBit0 + 2.
        m_statusLabels[k]->setText(uiText(sid::GeneralStatusBit0 + k));
    }
    m_limitRows[0]->label()->setText(uiText(sid::XAxis));
    m_limitRows[1]->label()->setText(uiText(sid::YAxis));
    m_encoderLabel[0]->setText(uiText(sid::XCounter));
    m_encoderLabel[1]->setText(uiText(sid::YCounter));
    m_channelLabel[0]->setText(uiText(sid::Channel1));
    m_channelLabel[1]->setText(uiText(sid::Channel2));
    m_increments->setText(uiText(sid::Increments));
    m_volt->setText(uiText(sid::Volt));
    m_reset->setText(uiText(sid::ResetButton));
}
