/*
 * Draws each status lamp once, as an antialiased disc with a radial highlight that is light near
 * the upper left and dark at the rim. The four pixmaps are cached in a function-local static.
 */
#include "live/lamp_images.h"

#include <QPainter>
#include <QRadialGradient>

#include <array>

namespace {

QPixmap draw(QColor colour) {
    QPixmap pixmap(LampImages::kWidth, LampImages::kHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(6, 5), 9);
    glow.setColorAt(0, colour.lighter(170));
    glow.setColorAt(1, colour.darker(115));
    painter.setBrush(glow);
    painter.setPen(QPen(colour.darker(200), 1));
    painter.drawEllipse(QRectF(1.5, 1, 13, 13));
    return pixmap;
}

} // namespace

const QPixmap& LampImages::image(quendal::Lamp lamp) {
    static const std::array<QPixmap, 4> images = {
        draw(QColor(150, 150, 150)), draw(QColor(30, 190, 40)), draw(QColor(240, 210, 20)),
        draw(QColor(220, 30, 30))};
    // The Lamp value indexes the array directly: 0 grey, 1 green, 2 yellow, 3 red.
    return images[static_cast<std::size_t>(lamp)];
}
