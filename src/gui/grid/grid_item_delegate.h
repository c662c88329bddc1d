#pragma once

#include <QStyledItemDelegate>

namespace quendal::gui {

class GridView;

// Paints grid cells with their own background, alignment, wrap, ellipsis and
// margin, measures their height, and makes the in-place editor of each cell
// type: a line edit, a multi-line edit (Enter ends it, Shift+Enter breaks
// the line) or a fixed drop-down list.
class GridItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridItemDelegate(GridView* view);

    // Draws `text` inside `rect` as the cell's format asks (also for printing).
    static void drawCellText(QPainter* painter, const QRect& rect, const QString& text,
                             Qt::Alignment alignment, bool wordWrap, bool ellipsis, int margin);
    // Height the cell's text needs at this column width and font.
    static int textHeight(const QFontMetrics& metrics, const QString& text, int width,
                          bool wordWrap, int margin);
    int heightFor(const QModelIndex& index, int width, const QFont& font) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void paintTextMark(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index, const QString& text, int margin) const;

    GridView* m_view;
};

} // namespace quendal::gui
