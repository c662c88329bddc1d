/*
 * Builds the status monitor as four group boxes: an extended-status grid of 8 axis columns by 10
 * bit rows, the 8 general status lamps with Reset, the autorun name with Set, and two temperature
 * bars. The constructor titles everything and opens m_logic. It then hides the axis columns beyond
 * the axis count, hides the temperature group unless the logic shows it, and fills in the autorun
 * name. refresh copies lamps, bar colours and temperatures from m_logic and ends with
 * finishRefresh. Reset and Set call m_logic first and refresh after.
 */
#include "live/c_status_erweitert.h"

#include "app/app_state.h"
#include "app/ui_text.h"
#include "live/kc_busy_progress_ctrl.h"
#include "live/lamp_label.h"
#include "live/live_string_ids.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace quendal;

namespace {
// Column headers, fixed and not translated; the index matches the axis column.
const char* const kAxisNames[8] = {"X", "Y", "Z", "W", "5", "6", "7", "8"};
}

CStatusErweitert::CStatusErweitert(ControllerLink& link, AppState& state, Operator& op,
                                   QWidget* parent)
    : PolledLiveView(m_logic, parent), m_logic(link, state, op), m_type(state.controllerType) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(buildExtended(), 0, 0, 2, 1);
    layout->addWidget(buildGeneral(), 0, 1);
    layout->addWidget(buildAutorun(), 1, 1);
    layout->addWidget(buildTemperatures(), 2, 0, 1, 2);
    layout->addWidget(staleLabel(), 3, 0, 1, 2);
    retranslate();
    m_logic.open();
    // With an axis count of 3, the headers X, Y and Z stay, and lamps 30 to 79 (axes W to 8) are
    // hidden.
    for (int axis = 0; axis < 8; ++axis) {
        const bool present = axis < m_logic.axisCount();
        m_headers[axis]->setVisible(present);
        for (int bit = 0; bit < 10; ++bit)
            m_extended[axis * 10 + bit]->setVisible(present);
    }
    m_boxes[3]->setVisible(m_logic.temperatureShown());
    m_autorun->setText(QString::fromStdString(m_logic.autorunName()));
    refresh();
}

QWidget* CStatusErweitert::buildExtended() {
    auto* box = m_boxes[0] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    for (int axis = 0; axis < 8; ++axis) {
        grid->addWidget(m_headers[axis] = new QLabel(kAxisNames[axis], box), 0, axis,
                        Qt::AlignHCenter);
        for (int bit = 0; bit < 10; ++bit)
            grid->addWidget(m_extended[axis * 10 + bit] = new LampLabel(box), bit + 1, axis);
    }
    // Column 8 names the bit of each row.
    grid->addWidget(m_axisHeader = new QLabel(box), 0, 8);
    for (int bit = 0; bit < 10; ++bit)
        grid->addWidget(m_bitLabels[bit] = new QLabel(box), bit + 1, 8);
    return box;
}

QWidget* CStatusErweitert::buildGeneral() {
    auto* box = m_boxes[1] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    for (int bit = 0; bit < 8; ++bit) {
        grid->addWidget(m_general[bit] = new LampLabel(box), bit, 0);
        grid->addWidget(m_generalLabels[bit] = new QLabel(box), bit, 1);
    }
    grid->addWidget(m_reset = new QPushButton(box), 8, 0, 1, 2);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_logic.resetLatch();
        refresh();
    });
    return box;
}

QWidget* CStatusErweitert::buildAutorun() {
    auto* box = m_boxes[2] = new QGroupBox(this);
    auto* row = new QHBoxLayout(box);
    row->addWidget(m_autorun = new QLineEdit(box));
    m_autorun->setMaxLength(8);
    row->addWidget(m_set = new QPushButton(box));
    connect(m_set, &QPushButton::clicked, this, [this] {
        // The edit is rewritten from the logic after setAutorun, so it shows the name the logic
        // holds whether or not the new one was taken.
        m_logic.setAutorun(m_autorun->text().toStdString());
        m_autorun->setText(QString::fromStdString(m_logic.autorunName()));
        refresh();
    });
    return box;
}

QWidget* CStatusErweitert::buildTemperatures() {
    auto* box = m_boxes[3] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    for (int axis = 0; axis < 2; ++axis) {
        grid->addWidget(m_temperatureLabel[axis] = new QLabel(box), axis, 0);
        auto* bar = m_bar[axis] = new CKCBusyProgressCtrl(box);
        bar->setMode(CKCBusyProgressCtrl::Progress);
        bar->setRange(0, 100);
        bar->setMinimumWidth(200);
        grid->addWidget(bar, axis, 1);
        // Shows 0 °C until the first refresh.
        grid->addWidget(m_temperatureText[axis] = new QLabel("0 °C", box), axis, 2);
    }
    return box;
}

void CStatusErweitert::refresh() {
    // Only present axes are copied; hidden columns keep whatever they showed.
    for (int axis = 0; axis < m_logic.axisCount(); ++axis) {
        const auto lamps = m_logic.extendedLamps(axis);
        for (int bit = 0; bit < 10; ++bit)
            m_extended[axis * 10 + bit]->setLamp(lamps[static_cast<std::size_t>(bit)]);
    }
    for (int bit = 0; bit < 8; ++bit)
        m_general[bit]->setLamp(m_logic.generalLamps()[static_cast<std::size_t>(bit)]);
    for (int axis = 0; axis < 2; ++axis) {
        const auto colour = m_logic.temperatureColour(axis);
        m_bar[axis]->setBarColour(QColor(colour.r, colour.g, colour.b));
        m_bar[axis]->setPosition(m_logic.temperature(axis));
        m_temperatureText[axis]->setText(QString::fromStdString(m_logic.temperatureText(axis)));
    }
    // The second bar, value and label are re-hidden on every refresh while fewer than two axes are
    // present.
    m_bar[1]->setVisible(m_logic.axisCount() >= 2);
    m_temperatureText[1]->setVisible(m_logic.axisCount() >= 2);
    m_temperatureLabel[1]->setVisible(m_logic.axisCount() >= 2);
    finishRefresh();
}

void CStatusErweitert::retranslate() {
    m_boxes[0]->setTitle(uiText(sid::StatusExtendedGroup));
    m_boxes[1]->setTitle(uiText(sid::GeneralStatusGroup));
    m_boxes[2]->setTitle(uiText(sid::AutorunGroup));
    m_boxes[3]->setTitle(uiText(sid::TemperatureGroup));
    m_axisHeader->setText(uiText(sid::AxisHeader));
    for (int bit = 0; bit < 10; ++bit)
        m_bitLabels[bit]->setText(uiText(sid::ExtendedBit0 + bit));
    // QraWra controllers use their own label set; both sets are read as 8 consecutive ids.
    const int general =
        m_type == ControllerType::QraWra ? sid::QraGeneralBit0 : sid::GeneralStatusBit0;
    for (int bit = 0; bit < 8; ++bit)
        m_generalLabels[bit]->setText(uiText(general + bit));
    m_reset->setText(uiText(sid::ResetButton));
    m_set->setText(uiText(sid::SetButton));
    m_temperatureLabel[0]->setText(uiText(sid::AxisXColon));
    m_temperatureLabel[1]->setText(uiText(sid::AxisYColon));
}
