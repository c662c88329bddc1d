#pragma once

#include "grid/cell_table.h"
#include "grid/cell_table_observer.h"

#include <QAbstractTableModel>

namespace quendal::gui {

// Shows a core CellTable to Qt's item views. The table's fixed rows and
// columns become the header sections; model row 0 is the first data row.
class CellTableModel : public QAbstractTableModel, private CellTableObserver {
    Q_OBJECT
public:
    enum Role {
        CellTypeRole = Qt::UserRole + 1,
        WordWrapRole,
        EllipsisRole,
        MarginRole,
        ChoicesRole,
        ReadOnlyRole,
    };

    explicit CellTableModel(CellTable& table, QObject* parent = nullptr);
    ~CellTableModel() override;

    CellTable& table() { return m_table; }
    int tableRow(int modelRow) const { return modelRow + m_table.fixedRows(); }
    int tableColumn(int modelColumn) const { return modelColumn + m_table.fixedColumns(); }
    int modelRow(int tableRow) const { return tableRow - m_table.fixedRows(); }
    int modelColumn(int tableColumn) const { return tableColumn - m_table.fixedColumns(); }
    const Cell& cellAt(const QModelIndex& index) const;
    // Text of the cell where the header row and column meet.
    QString cornerText() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void focusCellChanged(int tableRow, int tableColumn);

private:
    // What the view asks of a table cell; lazy rows are read in place.
    QVariant cellData(int row, int column, int role) const;
    void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) override;
    void rowsAboutToBeInserted(int first, int count) override;
    void rowsInserted(int first, int count) override;
    void rowsAboutToBeRemoved(int first, int count) override;
    void rowsRemoved(int first, int count) override;
    void aboutToReset() override;
    void reset() override;
    void focusChanged(int row, int column) override;

    CellTable& m_table;
    bool m_headerRowsChanging = false;
};

} // namespace quendal::gui
