/*
 * Draws each of the 32 address images at run time as a 16-pixel rounded box holding a hexadecimal
 * digit. An index of 16 or more gives the selected colours, and the index modulo 16 picks the
 * digit, e.g. 26 draws a selected "A".
 */
#include "app/address_images.h"

#include <QFont>
#include <QPainter>

QPixmap AddressImages::image(int index) {
    constexpr int kSize = 16;
    const bool selected = index >= 16;
    const int address = index % 16;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, kSize - 1, kSize - 1);
    painter.setPen(QPen(selected ? QColor(0, 90, 0) : QColor(96, 96, 96), 1));
    painter.setBrush(selected ? QColor(60, 200, 60) : QColor(235, 235, 235));
    painter.drawRoundedRect(box, 3, 3);
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(selected ? Qt::white : QColor(30, 30, 120));
    painter.drawText(box, Qt::AlignCenter, QString(QChar("0123456789ABCDEF"[address])));
    return pixmap;
}
