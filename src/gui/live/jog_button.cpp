#include "live/jog_button.h"

#include <QMouseEvent>

JogButton::JogButton(QWidget* parent) : QPushButton(parent) {
    m_grabWatch.setInterval(50);
    connect(&m_grabWatch, &QTimer::timeout, this, &JogButton::watchGrab);
}

void JogButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_held || !isEnabled()) {
        event->ignore();
        return;
    }
    m_held = true;
    setDown(true);
    setFocus(Qt::MouseFocusReason);
    grabMouse(); // the release comes here wherever the pointer is
    m_grabWatch.start();
    emit holdStarted();
    event->accept();
}

void JogButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        endHold();
    event->accept();
}

void JogButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept(); // no pressed/released toggling while dragging
}

void JogButton::focusOutEvent(QFocusEvent* event) {
    endHold();
    QPushButton::focusOutEvent(event);
}

void JogButton::hideEvent(QHideEvent* event) {
    endHold();
    QPushButton::hideEvent(event);
}

void JogButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        endHold();
    QPushButton::changeEvent(event);
}

void JogButton::keyPressEvent(QKeyEvent* event) {
    // Space would "click" a push button: a jog is held with the mouse only.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)
        event->accept();
    else
        QPushButton::keyPressEvent(event);
}

void JogButton::watchGrab() {
    if (m_held && QWidget::mouseGrabber() != this)
        endHold(); // something else took the mouse: its release will not come here
}

void JogButton::endHold() {
    if (!m_held)
        return;
    m_held = false;
    m_grabWatch.stop();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    setDown(false);
    emit holdEnded();
}
