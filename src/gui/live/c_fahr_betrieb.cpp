/*
 * Builds the operation window around a FahrBetrieb object, hands each operator action to it and
 * then calls refresh() to show the resulting state. Jog buttons start a jog on hold and end it on
 * release. The move, reference, frequency and axis controls each call one FahrBetrieb method. A
 * jog also ends through endJog() when focus leaves the window, the application is no longer active
 * or the window loses activation. shutDown() closes the logic once, on quit or on destruction,
 * whichever comes first. The PolledLiveView base is given the same m_logic the window drives.
 */
#include "live/c_fahr_betrieb.h"

#include "app/app_state.h"
#include "app/ui_text.h"
#include "live/group_diagram.h"
#include "live/jog_button.h"
#include "live/live_string_ids.h"
#include "live/motion_commands.h"
#include "live/slider_scale.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>

using namespace quendal;
using Jog = FahrBetrieb::JogButton;
using Ref = FahrBetrieb::ReferenceButton;

namespace {
// Order of the reference buttons in m_reference and in the grid. Index / 2 is the slot, just as
// for the jog buttons in refresh() and retranslate().
constexpr Ref kReferenceButtons[4] = {Ref::Slot1Minus, Ref::Slot1Plus, Ref::Slot2Minus,
                                      Ref::Slot2Plus};
} // namespace

CFahrBetrieb::CFahrBetrieb(ControllerLink& link, AppState& state, Operator& op, QWidget* parent)
    : PolledLiveView(m_logic, parent), m_logic(link, state, op) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(buildJogGroup(), 0, 0);
    layout->addWidget(buildReferenceGroup(), 0, 1);
    layout->addWidget(buildMoveGroup(), 1, 0);
    layout->addWidget(buildCounterGroup(), 1, 1);
    layout->addWidget(buildFrequencyGroup(), 2, 0);
    m_stop = new QPushButton(this);
    m_stop->setObjectName("stop");
    QFont stopFont("Sans Serif", 20);
    stopFont.setBold(true);
    m_stop->setFont(stopFont);
    m_stop->setMinimumHeight(60);
    layout->addWidget(m_stop, 2, 1);
    layout->addWidget(buildAxisGroup(), 0, 2, 3, 1);
    m_groups = new GroupDiagram(m_logic, state.displayScale, state.displayScaleY, this);
    layout->addWidget(m_groups, 0, 3, 3, 1, Qt::AlignTop);

    // STOP acts on press, in every state; Escape does the same.
    connect(m_stop, &QPushButton::pressed, this, [this] {
        m_logic.stopAll();
        refresh();
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Escape is wired to the button's pressed signal, so it runs the same stop lambda.
    // WidgetWithChildrenShortcut makes it fire only while focus is inside this window.
    connect(escape, &QShortcut::activated, m_stop, &QPushButton::pressed);
    // A change of groups in the diagram alters what the controls may do, so they are refreshed.
    connect(m_groups, &GroupDiagram::groupsChanged, this, [this] { refresh(); });
    connectSafetyStops();
    retranslate();

    // Opening reads only; without a configuration the window goes.
    m_logic.open();
    // Enables the controls according to what open() read.
    refresh();
}

CFahrBetrieb::~CFahrBetrieb() {
    // The destructor goes through shutDown(), which does nothing if aboutToQuit already closed the
    // logic.
    shutDown();
}

void CFahrBetrieb::shutDown() {
    // The flag makes close() run only once, whichever of the quit signal and the destructor comes
    // first.
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_logic.close();
}

JogButton* CFahrBetrieb::jogButton(Jog which) const {
    // Jog values index m_jog directly, so the enum order must match the grid positions 0 to 3.
    return m_jog[static_cast<std::size_t>(which)];
}

QPushButton* CFahrBetrieb::referenceButton(Ref which) const {
    // A linear search over the four reference buttons; a value not in the table gives null.
    for (std::size_t i = 0; i < 4; ++i)
        if (kReferenceButtons[i] == which)
            return m_reference[i];
    return nullptr;
}

QWidget* CFahrBetrieb::buildJogGroup() {
    auto* box = m_boxes[0] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    // The buttons fill a 2×2 grid where i/2 is the row and the slot and i%2 the column; jog2 and
    // jog3 are slot 1. The Jog value is the index itself.
    for (int i = 0; i < 4; ++i) {
        auto* button = m_jog[static_cast<std::size_t>(i)] = new JogButton(box);
        button->setObjectName(QString("jog%1").arg(i));
        button->setMinimumHeight(40);
        grid->addWidget(button, i / 2, i % 2);
        const Jog which = static_cast<Jog>(i);
        connect(button, &JogButton::holdStarted, this, [this, which] {
            m_logic.pressJog(which);
            refresh();
        });
        // Release goes through endJog(), which ignores it when no jog is running.
        connect(button, &JogButton::holdEnded, this, [this] { endJog(); });
    }
    return box;
}

QWidget* CFahrBetrieb::buildReferenceGroup() {
    auto* box = m_boxes[1] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    for (std::size_t i = 0; i < 4; ++i) {
        auto* button = m_reference[i] = new QPushButton(box);
        grid->addWidget(button, int(i / 2), int(i % 2));
        const Ref which = kReferenceButtons[i];
        connect(button, &QPushButton::clicked, this, [this, which] {
            m_logic.referenceRun(which);
            // Keyboard focus moves to STOP once a reference run has been asked for.
            m_stop->setFocus();
            refresh();
        });
    }
    return box;
}

QWidget* CFahrBetrieb::buildMoveGroup() {
    auto* box = m_boxes[2] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    m_relative = new QRadioButton(box);
    m_absolute = new QRadioButton(box);
    // Relative is checked before toggled is connected, so setRelative is not called for this
    // starting state.
    m_relative->setChecked(true);
    grid->addWidget(m_relative, 0, 0);
    grid->addWidget(m_absolute, 0, 1);
    connect(m_relative, &QRadioButton::toggled, this,
            [this](bool relative) { m_logic.setRelative(relative); });
    for (int slot = 0; slot < 2; ++slot) {
        m_moveLabel[slot] = new QLabel(box);
        m_moveEdit[slot] = new QLineEdit(box);
        m_start[slot] = new QPushButton(box);
        grid->addWidget(m_moveLabel[slot], slot + 1, 0);
        grid->addWidget(m_moveEdit[slot], slot + 1, 1);
        grid->addWidget(m_start[slot], slot + 1, 2);
        connect(m_start[slot], &QPushButton::clicked, this, [this, slot] {
            // Focus moves to STOP only when startMove accepts the typed text; refresh runs either
            // way.
            if (m_logic.startMove(slot, m_moveEdit[slot]->text().toStdString()))
                m_stop->setFocus();
            refresh();
        });
    }
    return box;
}

QWidget* CFahrBetrieb::buildCounterGroup() {
    auto* box = m_boxes[3] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    QFont counterFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    counterFont.setPixelSize(25);
    counterFont.setBold(true);
    for (int slot = 0; slot < 2; ++slot) {
        m_counterLabel[slot] = new QLabel(box);
        m_counter[slot] = new QLineEdit(box);
        m_counter[slot]->setReadOnly(true);
        m_counter[slot]->setFont(counterFont);
        m_counter[slot]->setAlignment(Qt::AlignRight);
        grid->addWidget(m_counterLabel[slot], slot, 0);
        grid->addWidget(m_counter[slot], slot, 1);
    }
    // The stale-data note spans both columns under the two counters.
    grid->addWidget(staleLabel(), 2, 0, 1, 2);
    return box;
}

QWidget* CFahrBetrieb::buildFrequencyGroup() {
    auto* box = m_boxes[4] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    for (int slot = 0; slot < 2; ++slot) {
        m_sliderLabel[slot] = new QLabel(box);
        auto* slider = m_slider[slot] = new QSlider(Qt::Horizontal, box);
        slider->setRange(0, FahrBetrieb::kSliderMax);
        slider->setTickInterval(20);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setPageStep(20);
        slider->setMinimumWidth(320);
        slider->setToolTip(QString::fromStdString(MotionCommands::sliderToolTip(0)));
        // The filter lets keyboard moves send the frequency; see eventFilter().
        slider->installEventFilter(this);
        grid->addWidget(m_sliderLabel[slot], slot * 2, 0);
        grid->addWidget(slider, slot * 2, 1);
        grid->addWidget(new SliderScale(box), slot * 2 + 1, 1);
        // The tool tip follows the position while dragging, but the frequency is sent only on
        // release.
        connect(slider, &QSlider::valueChanged, this, [slider](int position) {
            slider->setToolTip(QString::fromStdString(MotionCommands::sliderToolTip(position)));
        });
        connect(slider, &QSlider::sliderReleased, this, [this, slot] {
            m_logic.setFrequency(slot, m_slider[slot]->value());
            refresh();
        });
    }
    return box;
}

QWidget* CFahrBetrieb::buildAxisGroup() {
    auto* box = m_boxes[5] = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    // Axes are numbered 1 to 8 and kept in m_axis[axis - 1]. Each box starts disabled until
    // refresh() finds the axis present.
    for (int axis = 1; axis <= 8; ++axis) {
        auto* check = m_axis[axis - 1] = new QCheckBox(box);
        check->setEnabled(false);
        column->addWidget(check);
        connect(check, &QCheckBox::clicked, this, [this, axis] {
            m_logic.chooseAxis(axis);
            // Slot labels and the jog and reference texts come from the logic and depend on the
            // chosen axis, so they are retranslated before the refresh.
            retranslate();
            refresh();
        });
    }
    column->addStretch();
    return box;
}

// A slider moved with the keyboard sets its frequency when the key is released.
bool CFahrBetrieb::eventFilter(QObject* watched, QEvent* event) {
    // Only a release that is not a key repeat counts, and only for arrow and page keys. Holding a
    // key down therefore sends one frequency when the key is let go.
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (int slot = 0; slot < 2; ++slot)
            if (watched == m_slider[slot] && !key->isAutoRepeat() &&
                (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                 key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                 key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
                m_logic.setFrequency(slot, m_slider[slot]->value());
                refresh();
            }
    }
    // The event is always passed on, so the slider still handles the key itself.
    return LiveView::eventFilter(watched, event);
}

void CFahrBetrieb::connectSafetyStops() {
    // Focus gone to another window of the program, or the program deactivated.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null new focus widget means the program has lost focus altogether. Focus on a widget
        // outside this window also ends the jog.
        if (m_logic.jogging() && (!now || !isAncestorOf(now)))
            endJog();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Any state other than active (inactive, hidden, suspended) ends the jog.
                if (state != Qt::ApplicationActive)
                    endJog();
            });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { shutDown(); });
}

void CFahrBetrieb::changeEvent(QEvent* event) {
    // Losing window activation ends the jog before the base class handles the event.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        endJog();
    LiveView::changeEvent(event);
}

void CFahrBetrieb::endJog() {
    // Returns at once unless a jog is running, so each safety path can call this freely.
    if (!m_logic.jogging())
        return;
    m_logic.endJog();
    m_stop->setFocus();
    refresh();
}

void CFahrBetrieb::refresh() {
    const bool motion = m_logic.motionEnabled();
    for (int i = 0; i < 4; ++i) {
        const int slot = i / 2;
        // Jog and reference button i belong to slot i/2; index 3, for example, is slot 1.
        const bool on = motion && m_logic.slotAvailable(slot);
        m_jog[i]->setEnabled(on);
        m_reference[i]->setEnabled(on);
    }
    for (int slot = 0; slot < 2; ++slot) {
        const bool on = motion && m_logic.slotAvailable(slot);
        m_start[slot]->setEnabled(on);
        m_slider[slot]->setEnabled(on);
        // The move edit stays usable while motion is off, as long as the slot has an axis.
        m_moveEdit[slot]->setEnabled(m_logic.slotAvailable(slot));
        m_counter[slot]->setText(QString::fromStdString(m_logic.counterText(slot)));
        // The counters are greyed while the logic reports a stale-data note.
        m_counter[slot]->setEnabled(m_logic.staleNote().empty());
        // A slider the operator is dragging keeps its position. Otherwise it shows the logic's
        // value with signals blocked, and its tool tip is set here directly.
        if (!m_slider[slot]->isSliderDown()) {
            const QSignalBlocker block(m_slider[slot]);
            m_slider[slot]->setValue(m_logic.sliderPosition(slot));
            m_slider[slot]->setToolTip(QString::fromStdString(
                MotionCommands::sliderToolTip(m_logic.sliderPosition(slot))));
        }
    }
    // STOP stays enabled in every state.
    m_stop->setEnabled(true);
    for (int axis = 1; axis <= 8; ++axis) {
        // The axis choice is locked while a jog runs.
        m_axis[axis - 1]->setEnabled(m_logic.present(axis) && !m_logic.jogging());
        // Axis k is checked when it is present and is the axis of slot (k - 1) % 2. Axis 3 belongs
        // to slot 0 and axis 4 to slot 1.
        m_axis[axis - 1]->setChecked(m_logic.slotAxis((axis - 1) % 2) == axis &&
                                     m_logic.present(axis));
    }
    m_groups->update();
    finishRefresh();
}

void CFahrBetrieb::retranslate() {
    // Titles follow the m_boxes indices given in the build functions: jog, reference, move,
    // counter, frequency, axes.
    const int boxIds[6] = {sid::OperationGroup, sid::ReferenceGroup, sid::GoGroup,
                           sid::CounterGroup,   sid::FrequencyGroup, sid::ExistingAxes};
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setTitle(uiText(boxIds[i]));
    for (int i = 0; i < 4; ++i) {
        const int slot = i / 2;
        // The even button of each pair asks the logic for its first text (true), and the odd one
        // for its second.
        m_jog[i]->setText(QString::fromStdString(m_logic.jogText(slot, i % 2 == 0)));
        m_reference[i]->setText(QString::fromStdString(m_logic.referenceText(slot, i % 2 == 0)));
    }
    for (int slot = 0; slot < 2; ++slot) {
        const QString label = QString::fromStdString(m_logic.slotLabel(slot));
        m_moveLabel[slot]->setText(label);
        m_counterLabel[slot]->setText(label);
        m_sliderLabel[slot]->setText(label);
        m_start[slot]->setText(uiText(sid::StartButton));
    }
    m_relative->setText(uiText(sid::Relative));
    m_absolute->setText(uiText(sid::Absolute));
    m_stop->setText(uiText(sid::StopButton));
    for (int axis = 1; axis <= 8; ++axis)
        m_axis[axis - 1]->setText(uiText(sid::AxisWord) + QString::number(axis));
    // The note is empty while the data is current, which leaves the label blank.
    staleLabel()->setText(QString::fromStdString(m_logic.staleNote()));
}
