#pragma once

#include <QHeaderView>

namespace quendal::gui {

// A header of the grid whose sections show the colour of their header cell
// flat, as the cell sets it (the styles shade header backgrounds, which would
// turn the breakpoint's pure red into a gradient). A header given a fixed
// width does not measure its sections for its size hint.
class GridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace quendal::gui
