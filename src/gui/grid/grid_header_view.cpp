#include "grid/grid_header_view.h"

#include <QPainter>

namespace quendal::gui {

GridHeaderView::GridHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

QSize GridHeaderView::sizeHint() const {
    // The table view asks on every layout; measuring means reading and
    // laying out the texts of up to 200 sections.
    if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
        return {minimumWidth(), defaultSectionSize()};
    return QHeaderView::sizeHint();
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QVariant background =
        model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    // The button face is what the style paints anyway, in its own way.
    if (!background.isValid() ||
        background.value<QBrush>().color() == palette().color(QPalette::Button)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    painter->fillRect(rect, background.value<QBrush>());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(palette().color(QPalette::ButtonText));
    const QVariant alignment =
        model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    const int flags = alignment.isValid() ? alignment.toInt() : int(defaultAlignment());
    painter->drawText(rect.adjusted(3, 0, -3, 0), flags,
                      model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace quendal::gui
