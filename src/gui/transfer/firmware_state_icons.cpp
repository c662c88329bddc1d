/*
 * Draws each firmware state icon once onto a transparent 16 x 15 antialiased pixmap and keeps the
 * four results in a function-local static array. They are built on the first call to icon(), and
 * every later call returns a reference into that same array.
 */
#include "transfer/firmware_state_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

QPixmap draw(quendal::FirmwareState state) {
    QPixmap pixmap(FirmwareStateIcons::kWidth, FirmwareStateIcons::kHeight);
    // The transparent fill is what the Nothing state shows, since its case draws nothing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (state) {
    case quendal::FirmwareState::Success: {
        painter.setPen(
            QPen(QColor(0x1E, 0x8C, 0x2F), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        // The tick runs from the left, down to its low point and then up to the top right, within
        // the 16 x 15 area.
        tick.moveTo(2.5, 7.5);
        tick.lineTo(6.5, 11.5);
        tick.lineTo(13.5, 3.0);
        painter.drawPath(tick);
        break;
    }
    case quendal::FirmwareState::Deleted:
        painter.setPen(QPen(QColor(0x6B, 0x6B, 0x6B), 1.2));
        painter.setBrush(QColor(0xD8, 0xD8, 0xD8));
        painter.drawRect(QRectF(2.5, 2.5, 11, 10));
        painter.setPen(QPen(QColor(0x6B, 0x6B, 0x6B), 1.4));
        painter.drawLine(QPointF(4.5, 7.5), QPointF(11.5, 7.5));
        break;
    case quendal::FirmwareState::Error:
        painter.setPen(QPen(QColor(0xC6, 0x28, 0x28), 2.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3.5, 3.0), QPointF(12.5, 12.0));
        painter.drawLine(QPointF(12.5, 3.0), QPointF(3.5, 12.0));
        break;
    case quendal::FirmwareState::Nothing:
        break;
    }
    return pixmap;
}

} // namespace

const QPixmap& FirmwareStateIcons::icon(quendal::FirmwareState state) {
    // A static local is built only once, and C++ makes that first build thread-safe. The element
    // order must match the enum's numeric values, because icon() indexes by casting the state.
    static const std::array<QPixmap, 4> icons = {
        draw(quendal::FirmwareState::Nothing), draw(quendal::FirmwareState::Success),
        draw(quendal::FirmwareState::Deleted), draw(quendal::FirmwareState::Error)};
    // The state must be one of the four listed values; the cast is used directly as the array
    // index.
    return icons[static_cast<std::size_t>(state)];
}
