/*
 * Builds and edits the parameter grid. open picks where values and descriptions come from: the
 * document's own lines, a set just received, or the controller family's default file. fill checks
 * them and lays out one row per value below a header row. The view attaches itself to its document
 * while it lives, so saves read the grid. parametersPerAxis comes from the description block count
 * and maps each row to an axis and parameter number; adding and removing parameter sets resizes
 * the grid by whole axes.
 */
#include "documents/parameter_view.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "documents/default_parameter_file.h"
#include "documents/parameter_doc.h"
#include "grid/cell_table.h"
#include "app/app_state.h"

#include <algorithm>

namespace quendal {

const std::vector<std::string>& CParameterView::frequencyChoices() {
    // Built once on first call: 4000 to 2400000 in steps of 4000, 600 entries.
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> list;
        for (int frequency = 4000; frequency <= 2400000; frequency += 4000)
            list.push_back(std::to_string(frequency));
        return list;
    }();
    return choices;
}

CParameterView::CParameterView(CParameterDoc& document, CellTable& grid)
    : m_doc(document), m_grid(grid),
      m_choices(std::shared_ptr<const std::vector<std::string>>(&frequencyChoices(),
                                                                [](const auto*) {})) {
    m_doc.attachView(this);
}

CParameterView::~CParameterView() {
    // With no view attached, the document saves the lists it loaded.
    m_doc.attachView(nullptr);
}

bool CParameterView::open(AppState& state, ControllerType type, Language language,
                          Operator& op) {
    return open(state, type, DefaultParameterFile::locate(type, language), op);
}

bool CParameterView::open(AppState& state, ControllerType type,
                          const std::optional<std::filesystem::path>& defaultFile, Operator& op) {
    m_type = type;
    const bool received = state.parametersReceived;
    // A received set decides the row count ahead of the document's own lines.
    const std::size_t rows = received               ? state.receivedLines.size()
                             : !m_doc.lines.empty() ? m_doc.lines.size()
                                                    : static_cast<std::size_t>(parameterCountOf(type));
    // This path leaves state.parametersReceived untouched.
    if (!m_doc.lines.empty())
        return fill(m_doc.lines, m_doc.commentSection, rows, m_doc.path().string(), op);

    // Marked before the default file is read, so it also holds on the failure path below.
    if (received)
        m_doc.setModified(true);
    std::vector<std::string> values;
    std::vector<std::string> descriptions;
    if (!defaultFile || !DefaultParameterFile::read(*defaultFile, values, descriptions)) {
        // Cleared on both the failure and success paths, so a received set is consumed by one
        // open.
        state.parametersReceived = false;
        op.message(tr(sid::ParameterFileNotOpened), MessageIcon::Error);
        // Values just taken from the controller stay on screen, without
        // descriptions, so that they can still be saved.
        if (!received)
            return false;
        // A section of empty one-line blocks, one per family parameter, gives parametersPerAxis a
        // value without any description file.
        return fill(state.receivedLines, emptyDescriptionSection(parameterCountOf(type)), rows,
                    defaultFile ? defaultFile->string() : std::string(), op);
    }
    // Received values replace the default file's values but keep its descriptions.
    if (received)
        values = state.receivedLines;
    state.parametersReceived = false;
    return fill(values, descriptions, rows, defaultFile->string(), op);
}

std::vector<std::string> CParameterView::emptyDescriptionSection(int parameters) {
    std::vector<std::string> section;
    for (int p = 1; p <= parameters; ++p) {
        section.push_back("$" + std::to_string(p) + ",1");
        section.emplace_back();
    }
    return section;
}

bool CParameterView::fill(const std::vector<std::string>& valueList,
                          const std::vector<std::string>& descriptionList, std::size_t rows,
                          const std::string& source, Operator& op) {
    std::string error;
    auto descriptions = ParameterDescriptions::read(descriptionList, source, error);
    if (!descriptions) {
        op.message(error, MessageIcon::Error);
        return false;
    }
    // read fails on a section without headers, so perAxis is at least 1 and the division below
    // never sees zero.
    const std::size_t perAxis = static_cast<std::size_t>(descriptions->parametersPerAxis());
    // The grid is filled completely or not at all; a new axis copies the first
    // axis of the value list, so that must be whole as well.
    const std::size_t needed = std::max(rows, perAxis);
    // E.g. 30 rows with 16 descriptions need 30 values; 10 rows with 16 descriptions still need
    // 16.
    if (valueList.size() < needed) {
        op.message(formatText(tr(sid::TooFewParameterValues),
                              {source, std::to_string(valueList.size()), std::to_string(needed)}),
                   MessageIcon::Error);
        return false;
    }
    m_descriptions = std::move(*descriptions);
    m_valueList = valueList;
    // Only whole axes count: 35 values at 16 per axis give 2 axes, and the 3 leftover rows are a
    // partial axis.
    m_axisCount = static_cast<int>(valueList.size() / perAxis);

    Cell header;
    header.readOnly = true;
    // One extra row for the header at row 0.
    m_grid.reset(static_cast<int>(rows) + 1, {header, header, header});
    // Called after reset because retranslate does nothing on an empty grid.
    retranslate();
    for (int row = 1; row <= rowCount(); ++row)
        setUpRow(row, valueList[static_cast<std::size_t>(row - 1)]);
    // Descriptions go only to the axes the value list holds completely.
    for (int row = m_axisCount * parametersPerAxis() + 1; row <= rowCount(); ++row)
        m_grid.setText(row, kDescriptionColumn, {});
    m_grid.setFocus(1, 1);
    return true;
}

// Label, value and description cell of one row.
void CParameterView::setUpRow(int row, std::string value) {
    const int p = parameterOf(row);
    // E.g. row 17 at 16 per axis gives axis 2, parameter 1 and the label "2P1".
    const int axis = (row - 1) / parametersPerAxis() + 1;
    Cell label;
    label.text = std::to_string(axis) + "P" + std::to_string(p);
    label.readOnly = true;
    m_grid.setCell(row, kLabelColumn, std::move(label));

    Cell valueCell;
    valueCell.text = std::move(value);
    valueCell.format.horizontal = HorizontalAlign::Right;
    if (isDropDown(row)) {
        valueCell.type = CellType::DropDown;
        valueCell.choices = m_choices;
    }
    m_grid.setCell(row, kValueColumn, std::move(valueCell));

    Cell description;
    // Each row shows the description of its parameter number, so every axis repeats the same
    // texts.
    description.text = m_descriptions.text(p);
    description.format.wordWrap = true;
    description.format.vertical = VerticalAlign::Centre;
    description.type = CellType::MultiLine;
    description.readOnly = true;
    m_grid.setCell(row, kDescriptionColumn, std::move(description));
}

int CParameterView::rowCount() const {
    return m_grid.rowCount() - 1;
}

int CParameterView::parameterOf(int row) const {
    return (row - 1) % parametersPerAxis() + 1;
}

const std::string& CParameterView::label(int row) const {
    return m_grid.cell(row, kLabelColumn).text;
}

const std::string& CParameterView::value(int row) const {
    return m_grid.cell(row, kValueColumn).text;
}

void CParameterView::setValue(int row, std::string value) {
    m_grid.setText(row, kValueColumn, std::move(value));
}

const std::string& CParameterView::description(int row) const {
    return m_grid.cell(row, kDescriptionColumn).text;
}

bool CParameterView::isDropDown(int row) const {
    // Tested first because parameterOf divides by parametersPerAxis.
    if (m_type != ControllerType::Vkl || parametersPerAxis() == 0)
        return false;
    const int p = parameterOf(row);
    return p == 7 || p == 9 || p == 15;
}

std::vector<std::string> CParameterView::values() const {
    std::vector<std::string> list;
    for (int row = 1; row <= rowCount(); ++row)
        list.push_back(value(row));
    return list;
}

bool CParameterView::canAddParameterSet() const {
    // Integer division counts only whole axes, so a partial axis does not count toward kMaxAxes.
    return parametersPerAxis() > 0 && rowCount() / parametersPerAxis() < kMaxAxes;
}

void CParameterView::addParameterSet() {
    if (!canAddParameterSet())
        return;
    // E.g. 35 rows at 16 per axis: new rows 36 to 51 are parameters 4 to 16, then 1 to 3, taking
    // m_valueList[3..15] and then [0..2].
    const int first = rowCount() + 1;
    m_grid.setRowCount(m_grid.rowCount() + parametersPerAxis());
    // Labels follow the row; after a file that ends inside an axis the new
    // rows do not start at parameter 1, so each takes the value of its own.
    for (int row = first; row <= rowCount(); ++row)
        setUpRow(row, m_valueList[static_cast<std::size_t>(parameterOf(row) - 1)]);
    m_doc.setModified(true);
}

bool CParameterView::canRemoveParameterSet() const {
    return parametersPerAxis() > 0 && rowCount() > parametersPerAxis();
}

void CParameterView::removeParameterSet() {
    if (!canRemoveParameterSet())
        return;
    // The last axis goes; after a file that ends inside an axis that is only
    // the rows of the partial one.
    const int axesLeft = (rowCount() - 1) / parametersPerAxis();
    m_grid.setRowCount(axesLeft * parametersPerAxis() + 1);
    m_doc.setModified(true);
}

void CParameterView::keyPressed() {
    m_doc.setModified(true);
}

void CParameterView::retranslate() {
    // Before fill has sized the grid there is no header row to label.
    if (m_grid.rowCount() == 0)
        return;
    m_grid.setText(0, kLabelColumn, tr(sid::LineNumberHeader));
    m_grid.setText(0, kValueColumn, tr(sid::ParameterHeader));
    m_grid.setText(0, kDescriptionColumn, tr(sid::CommentHeader));
}

} // namespace quendal
