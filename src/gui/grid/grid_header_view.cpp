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
    // On a coloured section (a breakpoint) the number is drawn in bold, in
    // black or white, whichever stands out more from the colour.
    const QColor fill = background.value<QBrush>().color();
    painter->setPen(qGray(fill.rgb()) > 140 ? Qt::black : Qt::white);
    QFont bold = font();
    bold.setBold(true);
    painter->setFont(bold);
    const QVariant alignment =
        model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    const int flags = alignment.isValid() ? alignment.toInt() : int(defaultAlignment());
    painter->drawText(rect.adjusted(3, 0, -3, 0), flags,
                      model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace quendal::gui
