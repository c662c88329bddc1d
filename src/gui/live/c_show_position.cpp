/*
 * Shows the axis positions as a track on a MotionCanvas, above a row with the divisor fields, the
 * update time and the buttons. Opening runs once, deferred to the first turn of the event loop,
 * and fills the divisor fields from PositionDisplay. Polling then uses a single-shot timer
 * restarted at the end of each pollOnce, so polls never overlap and each gap counts from the end
 * of the last poll. A second timer moves the canvas axes while the mouse is held near an edge,
 * driven by the canvas's moved and released signals.
 */
#include "live/c_show_position.h"

#include "app/motion_string_ids.h"
#include "app/string_ids.h"
#include "app/ui_text.h"
#include "live/stale_label.h"
#include "motion/motion_canvas.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

using quendal::PositionDisplay;
using quendal::gui::MotionCanvas;

namespace {

// Width in pixels of the edge band that starts shifting.
constexpr int kBorderZone = 10;
constexpr int kShiftPeriodMs = 250;

} // namespace

CShowPosition::CShowPosition(quendal::ControllerLink& link, quendal::Operator& op,
                             quendal::AppState& state, quendal::ProfileStore& settings,
                             QWidget* parent)
    : LiveView(parent), m_display(link, op, state, settings), m_canvas(new MotionCanvas(this)),
      m_divisorX(new QLineEdit(this)), m_divisorY(new QLineEdit(this)),
      m_updateTime(new QSpinBox(this)), m_set(new QPushButton(this)),
      m_clear(new QPushButton(this)), m_close(new QPushButton(this)), m_poll(new QTimer(this)),
      m_shift(new QTimer(this)), m_stale(new StaleLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas, 1);
    layout->addWidget(m_stale);
    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    bottom->addWidget(new QLabel(uiText(quendal::sid::MotionDivX), this));
    bottom->addWidget(m_divisorX);
    bottom->addWidget(new QLabel(uiText(quendal::sid::MotionDivY), this));
    bottom->addWidget(m_divisorY);
    bottom->addWidget(m_set);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Update-Time\nin ms:"), this));
    m_set->setObjectName(QStringLiteral("button1339"));
    m_clear->setObjectName(QStringLiteral("button1340"));
    m_close->setObjectName(QStringLiteral("button1335"));
    // Poll gap between 20 and 1000 ms, starting at 150.
    m_updateTime->setRange(20, 1000);
    m_updateTime->setValue(150);
    bottom->addWidget(m_updateTime);
    bottom->addWidget(m_clear);
    bottom->addWidget(m_close);

    quendal::CanvasGeometry& g = m_canvas->geometry();
    g.axisRow = 7;
    g.axisColumn = 5;
    m_canvas->setTrackPath(&m_display.path());

    m_poll->setSingleShot(true);
    connect(m_poll, &QTimer::timeout, this, &CShowPosition::pollOnce);
    // A new value only restarts a running wait, e.g. going from 150 to 500 starts a fresh 500 ms
    // wait; after a failed poll or a close no wait runs, and polling stays off.
    connect(m_updateTime, &QSpinBox::valueChanged, this, [this](int ms) {
        if (m_poll->isActive())
            m_poll->start(ms);
    });
    connect(m_set, &QPushButton::clicked, this, &CShowPosition::applyDivisors);
    connect(m_clear, &QPushButton::clicked, this, &CShowPosition::clearView);
    connect(m_close, &QPushButton::clicked, this, &CShowPosition::closeFrame);
    m_shift->setInterval(kShiftPeriodMs);
    // Each tick adds the direction to the axes: held near the top edge gives (0, 1), so from the
    // start row axisRow goes 7, 8, 9 every 250 ms.
    connect(m_shift, &QTimer::timeout, this, [this] {
        quendal::CanvasGeometry& geometry = m_canvas->geometry();
        geometry.axisRow += m_shiftDirection.y();
        geometry.axisColumn += m_shiftDirection.x();
        m_canvas->update();
    });
    connect(m_canvas, &MotionCanvas::moved, this, &CShowPosition::borderShift);
    connect(m_canvas, &MotionCanvas::released, this, [this] { m_shift->stop(); });
    retranslate();
    // If a caller has already run initialUpdate this call returns true and does nothing more; a
    // failed open closes the window.
    QTimer::singleShot(0, this, [this] {
        if (!initialUpdate())
            closeFrame();
    });
}

CShowPosition::~CShowPosition() = default;

void CShowPosition::retranslate() {
    setWindowTitle(uiText(quendal::sid::TitleShowPosition));
    m_set->setText(uiText(quendal::sid::MotionSet));
    m_clear->setText(uiText(quendal::sid::PositionClearView).replace("\r\n", "\n"));
    m_close->setText(uiText(quendal::sid::MotionClose));
}

QLabel* CShowPosition::staleLabel() const {
    return m_stale;
}

QLineEdit* CShowPosition::divisorField(bool y) const {
    return y ? m_divisorY : m_divisorX;
}

bool CShowPosition::initialUpdate() {
    // m_opened is set before open is tried, so a failed open is not retried by a later call.
    if (m_opened)
        return true; // opened already: the path is not to start again
    m_opened = true;
    const bool opened = m_display.open();
    m_stale->showNote(m_display.staleNote());
    if (!opened)
        return false;
    m_divisorX->setText(QString::fromStdString(m_display.fieldX()));
    m_divisorY->setText(QString::fromStdString(m_display.fieldY()));
    // Pushes the values just read back into the display and sets the canvas scale from them.
    applyDivisors();
    m_canvas->setToolTip(QString::fromStdString(m_display.toolTip()));
    m_poll->start(m_updateTime->value());
    return true;
}

bool CShowPosition::polling() const {
    return m_poll->isActive();
}

void CShowPosition::pollOnce() {
    // Only a Failed result returns before the restart below; every other result schedules the next
    // poll.
    m_poll->stop();
    const PositionDisplay::PollResult result = m_display.poll();
    m_stale->showNote(m_display.staleNote());
    switch (result) {
    case PositionDisplay::PollResult::Failed:
        return; // the message was shown; polling ends, the path stays
    case PositionDisplay::PollResult::Moved:
        m_canvas->update();
        break;
    case PositionDisplay::PollResult::ToolTip:
        m_canvas->setToolTip(QString::fromStdString(m_display.toolTip()));
        break;
    case PositionDisplay::PollResult::Skipped:
    case PositionDisplay::PollResult::Refused:
    case PositionDisplay::PollResult::Unchanged:
        break;
    }
    m_poll->start(m_updateTime->value());
}

void CShowPosition::applyDivisors() {
    m_display.set(m_divisorX->text().toStdString(), m_divisorY->text().toStdString());
    m_canvas->geometry().scaleX = static_cast<double>(m_display.unitX());
    m_canvas->geometry().scaleY = static_cast<double>(m_display.unitY());
    m_canvas->update();
}

void CShowPosition::clearView() {
    m_display.clearView();
    m_stale->showNote(m_display.staleNote());
    m_canvas->update();
}

// Within 10 pixels of an edge the view shifts every 250 ms while the button is held.
void CShowPosition::borderShift(QPoint at) {
    // With a canvas rect of 0..399 by 0..299, a point at (5, 150) lies 5 pixels from the left, so
    // direction is (1, 0) and axisColumn grows; (5, 295) gives (1, -1). Top is tested before
    // bottom, and left before right.
    const QRect area = m_canvas->rect();
    QPoint direction;
    if (at.y() - area.top() < kBorderZone)
        direction.setY(1);
    else if (area.bottom() - at.y() < kBorderZone)
        direction.setY(-1);
    if (at.x() - area.left() < kBorderZone)
        direction.setX(1);
    else if (area.right() - at.x() < kBorderZone)
        direction.setX(-1);
    m_shiftDirection = direction;
    // An active timer is not restarted, so moving within the band keeps the 250 ms rhythm; leaving
    // the band stops it.
    if (direction.isNull())
        m_shift->stop();
    else if (!m_shift->isActive())
        m_shift->start();
}

void CShowPosition::closeFrame() {
    m_poll->stop();
    m_shift->stop();
    // Inside an MDI area the sub-window is closed rather than the bare widget; either way the
    // close is queued, so it runs after the current slot returns.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        QTimer::singleShot(0, sub, &QMdiSubWindow::close);
    else
        QTimer::singleShot(0, this, &QWidget::close);
}

// Stops both timers however the window is closed, so no poll or shift runs after it.
void CShowPosition::closeEvent(QCloseEvent* event) {
    m_poll->stop();
    m_shift->stop();
    event->accept();
}
