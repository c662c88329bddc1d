/*
 * Draws and edits the grid's cells for a GridView, reading every format detail through
 * CellTableModel's custom roles. Painting fills the selection or the cell's background, draws the
 * text through drawCellText (shared with printing), then overlays the view's text mark and the
 * focus frame. sizeHint uses textHeight at the column's width, so row heights follow wrapped or
 * multi-line text. Editors are chosen by cell type, take the view's font and are announced to the
 * view. This delegate filters their keys, giving the view the first look and turning Enter into
 * commit and close.
 */
#include "grid/grid_item_delegate.h"

#include "grid/cell_table_model.h"
#include "grid/grid_view.h"
#include "grid/latin1_text.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace quendal::gui {

namespace {
int flagsFor(Qt::Alignment alignment, bool wordWrap) {
    // Qt::TextWordWrap is a text flag that fits in the same int as the alignment bits, so one
    // value serves drawText.
    return static_cast<int>(alignment) | (wordWrap ? Qt::TextWordWrap : 0);
}
} // namespace

GridItemDelegate::GridItemDelegate(GridView* view) : QStyledItemDelegate(view), m_view(view) {}

void GridItemDelegate::drawCellText(QPainter* painter, const QRect& rect, const QString& text,
                                    Qt::Alignment alignment, bool wordWrap, bool ellipsis,
                                    int margin) {
    // The margin comes off all four sides: a 20-pixel-high cell with margin 2 leaves 16 pixels for
    // the text.
    const QRect inner = rect.adjusted(margin, margin, -margin, -margin);
    QString shown = text;
    // Eliding applies only to one unwrapped line; wrapped or multi-line text is drawn without it.
    if (ellipsis && !wordWrap && !text.contains(QLatin1Char('\n')))
        shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, inner.width());
    painter->drawText(inner, flagsFor(alignment, wordWrap), shown);
}

int GridItemDelegate::textHeight(const QFontMetrics& metrics, const QString& text, int width,
                                 bool wordWrap, int margin) {
    const int lineHeight = metrics.height();
    int height = lineHeight;
    // Empty text still takes one line. Wrapped text is laid out in the width less both margins (at
    // least 1 pixel) and a height of 2^24, large enough not to cut it.
    if (!text.isEmpty()) {
        if (wordWrap) {
            const QRect bounds(0, 0, std::max(width - 2 * margin, 1), 1 << 24);
            height = metrics.boundingRect(bounds, Qt::TextWordWrap, text).height();
        } else {
            // Unwrapped text counts one line per line break, plus one.
            height = lineHeight * static_cast<int>(text.count(QLatin1Char('\n')) + 1);
        }
    }
    // With 16-pixel lines, margin 2 and the unwrapped text "a\nb": 32 + 4 + 2 = 38.
    return std::max(height, lineHeight) + 2 * margin + 2;
}

int GridItemDelegate::heightFor(const QModelIndex& index, int width, const QFont& font) const {
    // Reads the text, wrap flag and margin from the model for the cell at index.
    return textHeight(QFontMetrics(font), index.data(Qt::DisplayRole).toString(), width,
                      index.data(CellTableModel::WordWrapRole).toBool(),
                      index.data(CellTableModel::MarginRole).toInt());
}

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    painter->save();
    const QVariant background = index.data(Qt::BackgroundRole);
    const bool selected = option.state & QStyle::State_Selected;
    // The selection colour replaces the cell's own background. A cell with no background gets no
    // fill here.
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    else if (background.isValid())
        painter->fillRect(option.rect, background.value<QBrush>());
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    const int margin = index.data(CellTableModel::MarginRole).toInt();
    drawCellText(painter, option.rect, text,
                 Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()),
                 index.data(CellTableModel::WordWrapRole).toBool(),
                 index.data(CellTableModel::EllipsisRole).toBool(), margin);
    // Drawn after the text so the highlight covers the plain glyphs of the marked part.
    paintTextMark(painter, option, index, text, margin);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        // The one-pixel inset on the right and bottom keeps drawRect's outline inside option.rect.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

// The marked part of a one-line, left-aligned cell, drawn as a selection over the text.
void GridItemDelegate::paintTextMark(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index, const QString& text,
                                     int margin) const {
    const GridView::TextMark& mark = m_view->textMark();
    const CellTableModel* model = m_view->cellModel();
    // A negative mark row means there is no mark. Only the one cell the mark names is painted.
    if (mark.row < 0 || model->tableRow(index.row()) != mark.row ||
        model->tableColumn(index.column()) != mark.column)
        return;
    // The mark's start and length count bytes of the table text, so both ends are mapped to
    // positions in the displayed string before measuring.
    const std::string_view bytes = m_view->table().text(mark.row, mark.column);
    const int from = Latin1Text::displayPosition(bytes, mark.start, false);
    const int to = Latin1Text::displayPosition(bytes, mark.start + mark.length, false);
    const QFontMetrics metrics(option.font);
    const QRect inner = option.rect.adjusted(margin, margin, -margin, -margin);
    // For the text "abcdef" with the mark over "cd", the highlight starts at the width of "ab" and
    // is as wide as "cd". It is one line high, centred vertically in the inner rectangle.
    const int left = inner.left() + metrics.horizontalAdvance(text.left(from));
    const QString part = text.mid(from, to - from);
    const QRect area(left, inner.top() + (inner.height() - metrics.height()) / 2,
                     metrics.horizontalAdvance(part), metrics.height());
    painter->fillRect(area, option.palette.brush(QPalette::Highlight));
    painter->setPen(option.palette.color(QPalette::HighlightedText));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, part);
}

QSize GridItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // Uses the column's current width, so the height fits the wrapping the cell actually gets.
    const int width = m_view->columnWidth(index.column());
    return {width, heightFor(index, width, option.font)};
}

QWidget* GridItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    QWidget* editor = nullptr;
    // The cell type read from the model decides the kind of editor.
    switch (static_cast<CellType>(index.data(CellTableModel::CellTypeRole).toInt())) {
    case CellType::SingleLine: {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        editor = line;
        break;
    }
    case CellType::MultiLine: {
        auto* text = new QPlainTextEdit(parent);
        text->setFrameShape(QFrame::NoFrame);
        // Tab moves the focus on instead of inserting a tab into the text.
        text->setTabChangesFocus(true);
        editor = text;
        break;
    }
    case CellType::DropDown: {
        auto* combo = new QComboBox(parent);
        // Not editable, so only the listed choices can be picked.
        combo->setEditable(false);
        combo->addItems(index.data(CellTableModel::ChoicesRole).toStringList());
        editor = combo;
        break;
    }
    }
    editor->setFont(m_view->font());
    // Routes the editor's keys through eventFilter below. const_cast is needed because
    // createEditor is const.
    editor->installEventFilter(const_cast<GridItemDelegate*>(this));
    // Tells the view which editor is open on which cell.
    m_view->editorOpened(editor, index);
    return editor;
}

void GridItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Set only when the text differs, because setText would move the cursor and clear the
        // edit's undo history.
        if (line->text() != text)
            line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 for a text missing from the list, which leaves the combo with no
        // current item.
        combo->setCurrentIndex(combo->findText(text));
    }
}

void GridItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
        model->setData(index, plain->toPlainText(), Qt::EditRole);
    else if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->currentIndex() >= 0)
        model->setData(index, combo->currentText(), Qt::EditRole);
}

void GridItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    // The editor covers the cell exactly, matching its frameless setup.
    editor->setGeometry(option.rect);
}

bool GridItemDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The view sees each key first, and a key it takes never reaches the editor.
        if (m_view->offerKey(key))
            return true;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter ends the edit at once (Shift+Enter breaks a line in a multi-line cell).
        const bool lineBreak =
            qobject_cast<QPlainTextEdit*>(editor) && (key->modifiers() & Qt::ShiftModifier);
        // Enter commits and closes with NoHint, so no other cell is chosen. Other keys go to the
        // default filter, which handles Tab and Escape.
        if (enter && !lineBreak) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace quendal::gui
