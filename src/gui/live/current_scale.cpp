/*
 * Draws PowerStageScale's ampere labels under a current slider, each centred under its position.
 * setScale keeps the labels and the top current, which maps positions onto the track, and then
 * repaints.
 */
#include "live/current_scale.h"

#include <QPainter>

#include <algorithm>

CurrentScale::CurrentScale(QWidget* parent) : QWidget(parent) {
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setMinimumHeight(fontMetrics().height());
}

void CurrentScale::setScale(const quendal::PowerStageScale& scale) {
    m_labels = scale.scaleLabels();
    // Kept at least 1 so that paintEvent never divides by zero.
    m_maximum = std::max(1, scale.currentMax());
    update();
}

void CurrentScale::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int margin = 6; // the slider handle's half width
    const int span = width() - 2 * margin;
    for (const auto& label : m_labels) {
        const QString text = QString::fromStdString(label.text);
        const int textWidth = fontMetrics().horizontalAdvance(text);
        int x = margin + span * label.position / m_maximum - textWidth / 2;
        // std::max keeps the clamp bounds in order when a label is wider than the widget; such a
        // label then starts at 0.
        x = std::clamp(x, 0, std::max(0, width() - textWidth));
        painter.drawText(x, fontMetrics().ascent(), text);
    }
}
