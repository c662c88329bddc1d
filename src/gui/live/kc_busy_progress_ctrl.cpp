/*
 * A bar widget with two modes. In busy mode a 100 ms timer moves a single block back and forth
 * across ten slots. In progress mode the fill width follows the position within the range. setMode
 * starts or stops the timer; the other setters store a value and repaint.
 */
#include "live/kc_busy_progress_ctrl.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kBlocks = 10;
}

CKCBusyProgressCtrl::CKCBusyProgressCtrl(QWidget* parent) : QWidget(parent) {
    setObjectName("BusyProgressCtrl");
    setMinimumSize(60, 14);
    // The animation runs on the widget's own timer: widgets belong to the
    // user-interface thread.
    m_animation.setInterval(100);
    connect(&m_animation, &QTimer::timeout, this, &CKCBusyProgressCtrl::step);
}

void CKCBusyProgressCtrl::setMode(Mode mode) {
    m_mode = mode;
    if (mode == Busy)
        m_animation.start();
    else
        m_animation.stop();
    update();
}

void CKCBusyProgressCtrl::setRange(int lower, int upper) {
    m_lower = lower;
    // upper is kept above lower so that paintEvent's division never sees zero; setRange(5, 5)
    // gives 5…6.
    m_upper = std::max(upper, lower + 1);
    update();
}

void CKCBusyProgressCtrl::setPosition(int position) {
    position = std::clamp(position, m_lower, m_upper);
    if (position != m_position) {
        m_position = position;
        update();
    }
}

void CKCBusyProgressCtrl::setBarColour(const QColor& colour) {
    m_bar = colour;
    update();
}

void CKCBusyProgressCtrl::step() {
    // The direction turns before the block would leave 0…9: at block 9 moving +1, the step becomes
    // -1 and the block goes to 8.
    if (m_block + m_blockStep < 0 || m_block + m_blockStep >= kBlocks)
        m_blockStep = -m_blockStep;
    m_block += m_blockStep;
    update();
}

void CKCBusyProgressCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (m_mode == Busy) {
        // Integer division: an inner width of 95 gives 9-pixel blocks and leaves 5 pixels
        // unreached at the right.
        const int width = inner.width() / kBlocks;
        painter.fillRect(QRect(inner.left() + m_block * width, inner.top(), width, inner.height()),
                         m_bar);
        return;
    }
    const double share = double(m_position - m_lower) / double(m_upper - m_lower);
    painter.fillRect(QRect(inner.left(), inner.top(), int(inner.width() * share), inner.height()),
                     m_bar);
}
