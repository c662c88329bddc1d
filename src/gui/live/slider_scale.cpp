/*
 * Paints eleven labels under a frequency slider, for positions 0 to 400 in steps of 40, each
 * centred under its position and kept inside the widget.
 */
#include "live/slider_scale.h"

#include <QPainter>

SliderScale::SliderScale(QWidget* parent) : QWidget(parent) {
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setMinimumHeight(fontMetrics().height());
}

void SliderScale::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int margin = 6; // the slider handle's half width
    const int span = width() - 2 * margin;
    for (int position = 0; position <= 400; position += 40) {
        // position / 10 gives the label: 120 shows as "12k".
        const QString text = position == 0 ? "0" : QString("%1k").arg(position / 10);
        const int textWidth = fontMetrics().horizontalAdvance(text);
        // With width 412 the span is 400, so position 200 centres its text at x = 206.
        int x = margin + span * position / 400 - textWidth / 2;
        x = std::clamp(x, 0, width() - textWidth);
        painter.drawText(x, fontMetrics().ascent(), text);
    }
}
