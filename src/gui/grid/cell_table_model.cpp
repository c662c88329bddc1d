/*
 * Adapts a CellTable to Qt's table model. Model coordinates become table coordinates by adding the
 * fixed rows and columns, and every data or header query is answered per role from the cell's
 * attributes and its text converted by Latin1Text. The model registers itself as the table's
 * observer on construction and unregisters on destruction. Table notifications therefore arrive as
 * the private observer calls, which become Qt's change, insert, remove and reset signals. Edits go
 * back through setData, which converts the text and lets the table reject it before it is stored.
 */
#include "grid/cell_table_model.h"

#include "grid/latin1_text.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QStringList>

namespace quendal::gui {

namespace {
// Window gives an empty variant, so the view keeps its own base colour. ButtonFace follows the
// current application palette rather than a stored colour.
QVariant brushOf(const Colour& colour) {
    switch (colour.kind) {
    case Colour::Kind::Window:
        return {};
    case Colour::Kind::ButtonFace:
        return QBrush(QApplication::palette().color(QPalette::Button));
    case Colour::Kind::Rgb:
        return QBrush(QColor::fromRgb(colour.rgb));
    }
    // Reached only if kind holds a value outside the three enumerators.
    return {};
}

// Joins one horizontal and one vertical flag, e.g. Right with Centre gives AlignRight |
// AlignVCenter.
Qt::Alignment alignmentOf(const CellFormat& format) {
    Qt::Alignment a;
    switch (format.horizontal) {
    case HorizontalAlign::Left:
        a |= Qt::AlignLeft;
        break;
    case HorizontalAlign::Centre:
        a |= Qt::AlignHCenter;
        break;
    case HorizontalAlign::Right:
        a |= Qt::AlignRight;
        break;
    }
    switch (format.vertical) {
    case VerticalAlign::Top:
        a |= Qt::AlignTop;
        break;
    case VerticalAlign::Centre:
        a |= Qt::AlignVCenter;
        break;
    case VerticalAlign::Bottom:
        a |= Qt::AlignBottom;
        break;
    }
    return a;
}
} // namespace

CellTableModel::CellTableModel(CellTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table) {
    // The table reports every change through this observer.
    m_table.setObserver(this);
}

CellTableModel::~CellTableModel() {
    // Cleared here so the table keeps no pointer to a destroyed model.
    m_table.setObserver(nullptr);
}

const Cell& CellTableModel::cellAt(const QModelIndex& index) const {
    return m_table.cell(tableRow(index.row()), tableColumn(index.column()));
}

QString CellTableModel::cornerText() const {
    // The corner exists only with both a header row and a header column, and it is table cell (0,
    // 0). With fixedRows 1 and fixedColumns 0, the result is empty.
    if (m_table.fixedRows() == 0 || m_table.fixedColumns() == 0 || m_table.rowCount() == 0)
        return {};
    return Latin1Text::toDisplay(m_table.text(0, 0), false);
}

int CellTableModel::rowCount(const QModelIndex& parent) const {
    // Child indexes have no rows in this flat model. The max guards a table with fewer rows than
    // fixed rows: 11 table rows with 1 fixed row give 10 model rows.
    return parent.isValid() ? 0 : std::max(0, m_table.rowCount() - m_table.fixedRows());
}

int CellTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, m_table.columnCount() - m_table.fixedColumns());
}

// Takes table coordinates, so data and headerData share it. Display and edit give the same text,
// converted with the cell's multi-line flag.
QVariant CellTableModel::cellData(int row, int column, int role) const {
    const Cell& cell = m_table.attributes(row, column);
    const bool multiLine = cell.type == CellType::MultiLine;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Latin1Text::toDisplay(m_table.shownText(row, column), multiLine);
    case Qt::BackgroundRole:
        return brushOf(cell.background);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(cell.format));
    case CellTypeRole:
        return static_cast<int>(cell.type);
    case WordWrapRole:
        return cell.format.wordWrap;
    case EllipsisRole:
        return cell.format.ellipsis;
    case MarginRole:
        return static_cast<int>(cell.format.margin);
    case ReadOnlyRole:
        return cell.readOnly;
    case ChoicesRole: {
        QStringList list;
        // A cell without a choices list yields an empty list, so its drop-down opens empty.
        if (cell.choices)
            for (const std::string& choice : *cell.choices)
                list << Latin1Text::toDisplay(choice, false);
        return list;
    }
    default:
        return {};
    }
}

QVariant CellTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    return cellData(tableRow(index.row()), tableColumn(index.column()), role);
}

bool CellTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole writes reach the table; every other role is refused.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = tableRow(index.row());
    const int column = tableColumn(index.column());
    std::string text = Latin1Text::fromDisplay(
        value.toString(), m_table.attributes(row, column).type == CellType::MultiLine);
    // If the table rejects the converted text, the cell stays as it was and the editor's value is
    // dropped.
    if (!m_table.accepts(row, column, text))
        return false;
    m_table.setText(row, column, std::move(text));
    return true;
}

QVariant CellTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Each header comes from its own fixed row or column; a grid may have only one of them.
    const bool horizontal = orientation == Qt::Horizontal;
    if ((horizontal ? m_table.fixedRows() : m_table.fixedColumns()) == 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The horizontal header reads row 0 of the table and the vertical header reads column 0. With
    // one fixed row and column, vertical section 4 reads table cell (5, 0).
    const int row = horizontal ? 0 : tableRow(section);
    const int column = horizontal ? tableColumn(section) : 0;
    // Sections beyond the table's cells get no data at all.
    if (!m_table.contains(row, column))
        return {};
    // Headers are button-faced anyway. A brush of that colour would make the
    // style paint, and cache, every section anew under a palette of its own.
    if (role == Qt::BackgroundRole &&
        m_table.attributes(row, column).background.kind == Colour::Kind::ButtonFace)
        return {};
    return cellData(row, column, role);
}

Qt::ItemFlags CellTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Read-only cells can still be selected but open no editor.
    if (!m_table.attributes(tableRow(index.row()), tableColumn(index.column())).readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

void CellTableModel::cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    // A change touching the fixed columns repaints the vertical sections of the affected data
    // rows. With one fixed row, a change in table row 0 alone gives first 0 and last -1, so no
    // signal is sent.
    if (firstColumn < m_table.fixedColumns()) {
        const int first = std::max(modelRow(firstRow), 0);
        const int last = modelRow(lastRow);
        if (last >= first)
            emit headerDataChanged(Qt::Vertical, first, last);
    }
    // Clamping to 0 keeps a change that starts in the corner column from naming section -1.
    if (firstRow < m_table.fixedRows())
        emit headerDataChanged(Qt::Horizontal, std::max(modelColumn(firstColumn), 0),
                               std::max(modelColumn(lastColumn), 0));
    // The data area is clamped the same way. A change lying wholly inside the headers gives bottom
    // or right below top or left, and emits no dataChanged.
    const int top = std::max(modelRow(firstRow), 0);
    const int left = std::max(modelColumn(firstColumn), 0);
    const int bottom = modelRow(lastRow);
    const int right = modelColumn(lastColumn);
    if (bottom >= top && right >= left)
        emit dataChanged(index(top, left), index(bottom, right));
}

// Rows that come or go among the fixed ones change the headers and shift
// every data row: the views start afresh then.
void CellTableModel::rowsAboutToBeInserted(int first, int count) {
    // One flag serves both halves, so each about-to call must be followed by its matching done
    // call with no other insert or remove between them. Otherwise a reset could be ended as an
    // insert.
    m_headerRowsChanging = first < m_table.fixedRows();
    if (m_headerRowsChanging)
        beginResetModel();
    else
        beginInsertRows({}, modelRow(first), modelRow(first) + count - 1);
}

void CellTableModel::rowsInserted(int, int) {
    if (m_headerRowsChanging)
        endResetModel();
    else
        endInsertRows();
}

void CellTableModel::rowsAboutToBeRemoved(int first, int count) {
    m_headerRowsChanging = first < m_table.fixedRows();
    if (m_headerRowsChanging)
        beginResetModel();
    else
        beginRemoveRows({}, modelRow(first), modelRow(first) + count - 1);
}

void CellTableModel::rowsRemoved(int, int) {
    if (m_headerRowsChanging)
        endResetModel();
    else
        endRemoveRows();
}

// Paired with reset(), which ends what this begins.
void CellTableModel::aboutToReset() {
    beginResetModel();
}

void CellTableModel::reset() {
    endResetModel();
}

// Passes table coordinates on unchanged, not model coordinates.
void CellTableModel::focusChanged(int row, int column) {
    emit focusCellChanged(row, column);
}

} // namespace quendal::gui
