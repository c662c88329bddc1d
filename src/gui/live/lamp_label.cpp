/*
 * A fixed-size label that shows one cached lamp pixmap, starts grey and emits clicked on a left
 * press.
 */
#include "live/lamp_label.h"

#include "live/lamp_images.h"

#include <QMouseEvent>

LampLabel::LampLabel(QWidget* parent) : QLabel(parent) {
    setFixedSize(LampImages::kWidth, LampImages::kHeight);
    setPixmap(LampImages::image(m_lamp));
}

void LampLabel::setLamp(quendal::Lamp lamp) {
    // An unchanged lamp skips setPixmap, so repeated refreshes cost nothing.
    if (lamp == m_lamp)
        return;
    m_lamp = lamp;
    setPixmap(LampImages::image(lamp));
}

void LampLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}
