#pragma once

#include "grid/cell_table.h"
#include "grid/grid_control.h"

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <utility>
#include <vector>

class QKeyEvent;
class QPrinter;

namespace quendal::gui {

class CellTableModel;
class GridItemDelegate;

// The grid window over a core CellTable: fixed header row and column, cells
// with their own colours and formats, in-place editing with begin/end
// notifications in table coordinates, selection, clipboard as tab-separated
// text, and printing. Row heights follow the content; they are measured
// only for rows that come into view, so a program of 100 000 lines opens
// without measuring them all.
class GridView : public QTableView, public GridControl {
    Q_OBJECT
public:
    explicit GridView(CellTable& table, QWidget* parent = nullptr);
    ~GridView() override;

    CellTable& table() { return m_table; }
    CellTableModel* cellModel() const { return m_model; }

    // GridControl
    void endEdit() override;
    void editCell(int row, int column, int start, int length) override;
    void ensureVisible(int row, int column) override;

    // A part of one cell's text shown selected without editing the cell
    // (where a paused program stands), in table coordinates and bytes of
    // the cell text. It stays until clearTextMark() or another mark.
    struct TextMark {
        int row = -1;
        int column = -1;
        int start = 0;
        int length = 0;
    };
    void markText(int row, int column, int start, int length);
    void clearTextMark();
    const TextMark& textMark() const { return m_mark; }
    void fitRows(int first, int last) override;
    void fontChanged() override;

    void setGridFont(const QFont& font);
    // Width in pixels of a column of the table; column 0, the fixed one, is
    // the row header.
    void setTableColumnWidth(int tableColumn, int width);
    // Measures the heights of the rows now in view that are not measured yet.
    void fitVisibleRows();
    bool rowFitted(int tableRow) const;
    // Width of the columns after the fixed one.
    int columnsWidth() const;
    // The size that shows `contentWidth` pixels of columns beside the row
    // header and `rows` one-line rows, with the frame and the scroll bars.
    QSize sizeShowing(int contentWidth, int rows) const;

    bool isEditing() const { return m_editor != nullptr; }
    QWidget* inPlaceEditor() const { return m_editor; }
    // Selection inside the in-place editor as (start, length); (-1, 0) when none.
    std::pair<int, int> editorSelection() const;
    void setEditorSelection(int start, int length);

    void copy();
    void cut();
    void paste();

    void print(QPrinter* printer);
    bool exportPdf(const QString& fileName);
    void printPreview();

    // Sees every key press first, in the grid and in its in-place editor;
    // returns true to consume it.
    std::function<bool(QKeyEvent*)> keyHook;

    // For the delegate.
    void editorOpened(QWidget* editor, const QModelIndex& index);
    bool offerKey(QKeyEvent* event);

signals:
    void editStarted(int row, int column);
    void editEnded(int row, int column);
    // Cells were changed by paste or cut.
    void cellsPasted(int firstRow, int lastRow);
    void fontChangeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    void scheduleFit();
    void markUnfitted(int firstModelRow, int lastModelRow);
    QRect selectedRange() const; // in model coordinates
    void followTableFocus(int row, int column);

    CellTable& m_table;
    CellTableModel* m_model;
    GridItemDelegate* m_delegate;
    QPointer<QWidget> m_editor;
    int m_editRow = -1;
    int m_editColumn = -1;
    std::vector<char> m_fitted; // per model row
    bool m_fitScheduled = false;
    bool m_fitting = false;
    bool m_syncingFocus = false;
    TextMark m_mark;
};

} // namespace quendal::gui
