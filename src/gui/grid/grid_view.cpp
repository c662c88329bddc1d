/*
 * Shows a CellTable in a table view through a CellTableModel. The model maps between model rows
 * and columns and table rows and columns; table column 0 is the row header. The view's current
 * cell and the table's focus follow each other, with m_syncingFocus stopping the echo. In-place
 * editing is reported as editStarted and editEnded in table coordinates. Row heights are measured
 * lazily: m_fitted holds one flag per model row, model changes, column resizes and font changes
 * clear flags and call scheduleFit, and one queued fitVisibleRows then measures only the rows in
 * view. Clipboard and printing first close any open editor, so its text reaches the table.
 */
#include "grid/grid_view.h"

#include "grid/cell_table_model.h"
#include "grid/grid_header_view.h"
#include "grid/grid_item_delegate.h"
#include "grid/grid_printer.h"
#include "grid/latin1_text.h"
#include "grid/tab_separated_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTimer>

namespace quendal::gui {

namespace {
// Paints the corner where the header row and column meet, with its text.
class CornerPainter : public QObject {
public:
    // The filter is a child of the corner button, so it is deleted together with the button.
    CornerPainter(QAbstractButton* corner, CellTableModel* model)
        : QObject(corner), m_corner(corner), m_model(model) {}

protected:
    // Replaces the corner button's own painting with a header section drawn by the style and
    // labelled with the model's corner text. Returning true keeps the button from painting over
    // it; every other event and object passes through.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != m_corner || event->type() != QEvent::Paint)
            return false;
        QPainter painter(m_corner);
        QStyleOptionHeader option;
        option.initFrom(m_corner);
        option.rect = m_corner->rect();
        option.text = m_model->cornerText();
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        m_corner->style()->drawControl(QStyle::CE_Header, &option, &painter, m_corner);
        return true;
    }

private:
    QAbstractButton* m_corner;
    CellTableModel* m_model;
};
} // namespace

GridView::GridView(CellTable& table, QWidget* parent)
    : QTableView(parent), m_table(table), m_model(new CellTableModel(table, this)),
      m_delegate(new GridItemDelegate(this)) {
    setHorizontalHeader(new GridHeaderView(Qt::Horizontal, this));
    setVerticalHeader(new GridHeaderView(Qt::Vertical, this));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // Also sets the default row height and schedules the first fit; m_fitted is still empty here,
    // so its fill does nothing.
    setGridFont(font());
    // QTableView's corner widget is a QAbstractButton child; if none is found, the corner keeps
    // the style's default look.
    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(new CornerPainter(corner, m_model));

    // 0 means the row's height has not been measured. It uses char rather than bool so that
    // fitVisibleRows can hold a plain char& to one element, which std::vector<bool> cannot give.
    m_fitted.assign(static_cast<std::size_t>(m_model->rowCount()), 0);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_fitted.assign(static_cast<std::size_t>(m_model->rowCount()), 0);
        scheduleFit();
    });
    // New rows start unmeasured at their own positions, so the flags stay aligned with model rows:
    // inserting rows 3..4 into 10 flags gives 12, with zeros at 3 and 4.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                m_fitted.insert(m_fitted.begin() + first,
                                static_cast<std::size_t>(last - first + 1), 0);
                scheduleFit();
            });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                // Erases the inclusive range: removing rows 2..4 drops three flags.
                m_fitted.erase(m_fitted.begin() + first, m_fitted.begin() + last + 1);
                scheduleFit();
            });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // Only the changed rows lose their measurement.
                markUnfitted(topLeft.row(), bottomRight.row());
            });
    // A new column width changes how every row wraps, so every row is measured again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        std::fill(m_fitted.begin(), m_fitted.end(), 0);
        scheduleFit();
    });
    connect(m_model, &CellTableModel::focusCellChanged, this, &GridView::followTableFocus);
}

GridView::~GridView() {
    // The table outlives the window; stop telling the model about it.
    m_table.setObserver(nullptr);
}

// --- row heights --------------------------------------------------------

void GridView::markUnfitted(int firstModelRow, int lastModelRow) {
    // Clamps the range to the flag vector, so unmapped (-1) or stale rows are ignored: first -1
    // and last 20 with 10 flags clears rows 0..9. A fit is scheduled even when nothing was
    // cleared.
    const int last = std::min(lastModelRow, static_cast<int>(m_fitted.size()) - 1);
    for (int row = std::max(firstModelRow, 0); row <= last; ++row)
        m_fitted[static_cast<std::size_t>(row)] = 0;
    scheduleFit();
}

void GridView::fitRows(int first, int last) {
    // Takes table rows and maps only the two ends to model rows.
    markUnfitted(m_model->modelRow(first), m_model->modelRow(last));
}

bool GridView::rowFitted(int tableRow) const {
    // A table row with no model row, or one outside the flags, reads as not fitted.
    const int row = m_model->modelRow(tableRow);
    return row >= 0 && row < static_cast<int>(m_fitted.size()) &&
           m_fitted[static_cast<std::size_t>(row)] != 0;
}

// Folds every request made in one event-loop pass, such as a burst of rowsInserted signals, into a
// single fitVisibleRows run by the zero-delay timer. The flag is cleared before fitting, so a
// request made during the fit queues a new one.
void GridView::scheduleFit() {
    if (m_fitScheduled)
        return;
    m_fitScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_fitScheduled = false;
        fitVisibleRows();
    });
}

void GridView::setTableColumnWidth(int tableColumn, int width) {
    // Fixing the header's width keeps it from sizing itself to the row numbers; sizeShowing
    // detects this through minimumWidth equal to maximumWidth.
    if (tableColumn == 0)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(tableColumn - 1, width);
}

int GridView::columnsWidth() const {
    int width = 0;
    // Counts only model columns, the ones after the fixed column.
    for (int column = 0; column < m_model->columnCount(); ++column)
        width += columnWidth(column);
    return width;
}

// One-line row height comes from the delegate's measure of "0". Scroll bar extent and frame are
// added on both axes whether the bars show or not: header 40, content 300, scroll bar 16 and frame
// 2 give a width of 358.
QSize GridView::sizeShowing(int contentWidth, int rows) const {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frame = 2 * frameWidth();
    const int rowHeight =
        GridItemDelegate::textHeight(fontMetrics(), QStringLiteral("0"), 0, false, 0);
    const QHeaderView* rowHeader = verticalHeader();
    const int headerWidth = rowHeader->minimumWidth() == rowHeader->maximumWidth()
                                ? rowHeader->minimumWidth()
                                : rowHeader->sizeHint().width();
    return {headerWidth + contentWidth + scrollBar + frame,
            horizontalHeader()->sizeHint().height() + rows * rowHeight + scrollBar + frame};
}

void GridView::fitVisibleRows() {
    // Returns on re-entry (calls that arrive while heights change), on an empty model, and while
    // the viewport is hidden, since rowAt gives nothing useful then.
    if (m_fitting || m_model->rowCount() == 0 || !viewport()->isVisible())
        return;
    m_fitting = true;
    // Fitting changes heights, which changes what is in view: repeat until stable.
    for (int pass = 0; pass < 4; ++pass) {
        // rowAt gives -1 past the rows; when the viewport's bottom lies below the last row, the
        // last row ends the range.
        const int first = std::max(rowAt(0), 0);
        int last = rowAt(viewport()->height() - 1);
        if (last < 0)
            last = m_model->rowCount() - 1;
        bool changed = false;
        // With updates on, the header finds every resized row's position
        // anew, a walk over all rows each time: resize them as one batch.
        verticalHeader()->setUpdatesEnabled(false);
        for (int row = first; row <= last; ++row) {
            char& fitted = m_fitted[static_cast<std::size_t>(row)];
            if (fitted)
                continue;
            // The row number's height is the minimum; each cell's wrapped height at its column
            // width can raise it. With font height 14 the minimum is 20, and one cell needing 45
            // makes the row 45.
            int height = QFontMetrics(font()).height() + 6; // the row number in the header
            for (int column = 0; column < m_model->columnCount(); ++column)
                height = std::max(height, m_delegate->heightFor(m_model->index(row, column),
                                                                columnWidth(column), font()));
            // A row is marked fitted even when its height is unchanged, so it is not measured
            // again until something clears its flag.
            fitted = 1;
            if (rowHeight(row) != height) {
                setRowHeight(row, height);
                changed = true;
            }
        }
        verticalHeader()->setUpdatesEnabled(true);
        // Unchanged heights mean the rows in view are the same; otherwise other rows may have
        // scrolled in and are measured on the next pass.
        if (!changed)
            break;
        viewport()->update();
    }
    m_fitting = false;
}

void GridView::setGridFont(const QFont& gridFont) {
    setFont(gridFont);
    horizontalHeader()->setFont(gridFont);
    verticalHeader()->setFont(gridFont);
    // Unmeasured rows use this height: font height 14 gives 22.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(gridFont).height() + 8);
    std::fill(m_fitted.begin(), m_fitted.end(), 0);
    scheduleFit();
}

void GridView::fontChanged() {
    // The font is not changed here; the request goes to whoever handles fontChangeRequested.
    emit fontChangeRequested();
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // A resized viewport can show rows that have not been measured yet.
    scheduleFit();
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // A vertical scroll measures right away rather than through scheduleFit; a horizontal scroll
    // leaves the same rows in view.
    if (dy != 0)
        fitVisibleRows();
}

void GridView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Before showing, the viewport was hidden and fitVisibleRows returned early.
    scheduleFit();
}

// --- focus and in-place editing -------------------------------------------

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Invalid indexes, such as after a reset, are not sent on. The flag stops the table's
    // focusCellChanged echo from moving the view back through followTableFocus.
    if (m_syncingFocus || !current.isValid())
        return;
    m_syncingFocus = true;
    m_table.setFocus(m_model->tableRow(current.row()), m_model->tableColumn(current.column()));
    m_syncingFocus = false;
}

void GridView::followTableFocus(int row, int column) {
    if (m_syncingFocus)
        return;
    m_syncingFocus = true;
    // A table cell with no model index is ignored; the flag keeps currentChanged from writing the
    // focus back to the table.
    const QModelIndex index = m_model->index(m_model->modelRow(row), m_model->modelColumn(column));
    if (index.isValid())
        setCurrentIndex(index);
    m_syncingFocus = false;
}

void GridView::editorOpened(QWidget* editor, const QModelIndex& index) {
    // An open editor takes the place of any marked text. The table cell is stored so that
    // editEnded reports the same cell as editStarted.
    clearTextMark();
    m_editor = editor;
    m_editRow = m_model->tableRow(index.row());
    m_editColumn = m_model->tableColumn(index.column());
    emit editStarted(m_editRow, m_editColumn);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Only the editor recorded by editorOpened reports editEnded. m_editor is cleared first, so
    // handlers already see isEditing() as false.
    if (editor == m_editor) {
        m_editor = nullptr;
        emit editEnded(m_editRow, m_editColumn);
    }
    QTableView::closeEditor(editor, hint);
}

void GridView::endEdit() {
    if (!m_editor)
        return;
    // A copy is needed because closeEditor clears m_editor; commitData writes the editor's text to
    // the model before the close.
    QWidget* editor = m_editor;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridView::editCell(int row, int column, int start, int length) {
    // Any other edit is ended first. A read-only cell is only selected and scrolled to.
    endEdit();
    const QModelIndex index = m_model->index(m_model->modelRow(row), m_model->modelColumn(column));
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
    if (!(m_model->flags(index) & Qt::ItemIsEditable))
        return;
    edit(index);
    const bool multiLine = m_model->cellAt(index).type == CellType::MultiLine;
    const std::string_view text = m_table.text(row, column);
    // start and length are byte offsets into the table text; multi-line editors show CR LF as LF.
    // For "a\r\nbc", start 3 and length 2 give from 2 and to 4, which selects "bc" in "a\nbc".
    const int from = Latin1Text::displayPosition(text, start, multiLine);
    const int to = Latin1Text::displayPosition(text, start + length, multiLine);
    setEditorSelection(from, to - from);
}

void GridView::markText(int row, int column, int start, int length) {
    endEdit();
    const QModelIndex index = m_model->index(m_model->modelRow(row), m_model->modelColumn(column));
    if (!index.isValid())
        return;
    // The mark is stored in table coordinates and bytes and stays until it is cleared or replaced;
    // the update repaints the view so that it shows.
    m_mark = {row, column, start, length};
    setCurrentIndex(index);
    scrollTo(index);
    viewport()->update();
}

void GridView::clearTextMark() {
    // A row below 0, as in the default TextMark, means no mark.
    if (m_mark.row < 0)
        return;
    m_mark = {};
    viewport()->update();
}

void GridView::ensureVisible(int row, int column) {
    const QModelIndex index = m_model->index(m_model->modelRow(row), m_model->modelColumn(column));
    if (index.isValid())
        scrollTo(index);
}

std::pair<int, int> GridView::editorSelection() const {
    // Positions are in the editor's displayed text, not in table bytes.
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data())) {
        if (!line->hasSelectedText())
            return {-1, 0};
        return {line->selectionStart(), static_cast<int>(line->selectedText().size())};
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_editor.data())) {
        const QTextCursor cursor = plain->textCursor();
        if (!cursor.hasSelection())
            return {-1, 0};
        return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    }
    return {-1, 0};
}

void GridView::setEditorSelection(int start, int length) {
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data())) {
        line->setSelection(start, length);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_editor.data())) {
        // Anchor at start and cursor at start + length make a forward selection; other editor
        // types are left alone.
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

bool GridView::offerKey(QKeyEvent* event) {
    // With no hook set, no key is consumed.
    return keyHook && keyHook(event);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (offerKey(event))
        return;
    // While a cell is edited its editor has the keys; here they act on the selection.
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter without modifiers, outside editing, moves down one row without opening an editor and
    // stays put on the last row. Enter with modifiers, and every other key, go to QTableView,
    // where typing can start an edit.
    if (enter && event->modifiers() == Qt::NoModifier && state() != EditingState) {
        const QModelIndex current = currentIndex();
        const QModelIndex below = m_model->index(current.row() + 1, current.column());
        if (below.isValid())
            setCurrentIndex(below);
        return;
    }
    QTableView::keyPressEvent(event);
}

// --- clipboard ------------------------------------------------------------

QRect GridView::selectedRange() const {
    // Returns the bounding box of all selected indexes, as QRect(column, row), so a scattered
    // selection covers the whole box: cells at (row 1, column 2) and (row 3, column 5) give
    // columns 2..5 and rows 1..3. With no selection it is the current cell; with neither, a null
    // rect, which copy and cut treat as nothing.
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    if (indexes.isEmpty()) {
        const QModelIndex current = currentIndex();
        return current.isValid() ? QRect(current.column(), current.row(), 1, 1) : QRect();
    }
    int top = indexes.front().row(), bottom = top;
    int left = indexes.front().column(), right = left;
    for (const QModelIndex& index : indexes) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void GridView::copy() {
    const QRect range = selectedRange();
    if (range.isNull())
        return;
    TabSeparatedText::Block block;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        block.emplace_back();
        for (int column = range.left(); column <= range.right(); ++column)
            block.back().emplace_back(
                m_table.text(m_model->tableRow(row), m_model->tableColumn(column)));
    }
    const std::string text = TabSeparatedText::encode(block);
    QApplication::clipboard()->setText(
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void GridView::cut() {
    // The open edit is committed first, so copy takes its text. Only cells that accept empty text
    // are cleared, and the signal gives the table rows of the range's top and bottom.
    endEdit();
    copy();
    const QRect range = selectedRange();
    if (range.isNull())
        return;
    for (int row = range.top(); row <= range.bottom(); ++row)
        for (int column = range.left(); column <= range.right(); ++column) {
            const int r = m_model->tableRow(row);
            const int c = m_model->tableColumn(column);
            if (m_table.accepts(r, c, {}))
                m_table.setText(r, c, {});
        }
    emit cellsPasted(m_model->tableRow(range.top()), m_model->tableRow(range.bottom()));
}

void GridView::paste() {
    endEdit();
    const QModelIndex start = currentIndex();
    if (!start.isValid())
        return;
    // Latin-1 turns each clipboard character back into one byte.
    const QByteArray bytes = QApplication::clipboard()->text().toLatin1();
    const auto block = TabSeparatedText::decode(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The block is anchored at the current cell. Rows past the model's last row are dropped, and
    // in each row the columns past the last are dropped. A 3x2 block pasted at row 9 of 10 writes
    // only row 9. An empty block still emits cellsPasted for the start row.
    int lastRow = start.row();
    for (std::size_t i = 0; i < block.size(); ++i) {
        const int row = start.row() + static_cast<int>(i);
        if (row >= m_model->rowCount())
            break;
        for (std::size_t k = 0; k < block[i].size(); ++k) {
            const QModelIndex index = m_model->index(row, start.column() + static_cast<int>(k));
            if (!index.isValid())
                break;
            // Goes through the model with CR LF turned into LF, the same form an in-place editor
            // hands back.
            m_model->setData(index, Latin1Text::toDisplay(block[i][k], true), Qt::EditRole);
        }
        lastRow = row;
    }
    emit cellsPasted(m_model->tableRow(start.row()), m_model->tableRow(lastRow));
}

// --- printing ---------------------------------------------------------------

void GridView::print(QPrinter* printer) {
    // Ends the open edit so its text is in the table before printing.
    endEdit();
    GridPrinter::print(*this, *printer);
}

bool GridView::exportPdf(const QString& fileName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    endEdit();
    // Success needs both a written printer and a regular file at fileName afterwards.
    return GridPrinter::print(*this, printer) && QFileInfo(fileName).isFile();
}

void GridView::printPreview() {
    QPrintPreviewDialog dialog(this);
    // The dialog calls print with its own printer each time the preview is drawn.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &GridView::print);
    dialog.exec();
}

} // namespace quendal::gui
