#include "documents/parameter_view.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "documents/default_parameter_file.h"
#include "documents/parameter_doc.h"
#include "transfer/transfer_state.h"

#include <algorithm>

namespace quendal {

const std::vector<std::string>& CParameterView::frequencyChoices() {
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> list;
        for (int frequency = 4000; frequency <= 2400000; frequency += 4000)
            list.push_back(std::to_string(frequency));
        return list;
    }();
    return choices;
}

bool CParameterView::open(CParameterDoc& doc, TransferState& state, ControllerType type,
                          Language language, Operator& op) {
    return open(doc, state, type, DefaultParameterFile::locate(type, language), op);
}

bool CParameterView::open(CParameterDoc& doc, TransferState& state, ControllerType type,
                          const std::optional<std::filesystem::path>& defaultFile, Operator& op) {
    m_doc = &doc;
    m_type = type;
    const bool received = state.parametersReceived;
    const std::size_t rows = received           ? state.receivedLines.size()
                             : !doc.lines.empty() ? doc.lines.size()
                                                  : static_cast<std::size_t>(parameterCountOf(type));
    if (!doc.lines.empty())
        return fill(doc.lines, doc.commentSection, rows, doc.lowerPath, op);

    if (received)
        doc.modified = true;
    std::vector<std::string> values;
    std::vector<std::string> descriptions;
    if (!defaultFile || !DefaultParameterFile::read(*defaultFile, values, descriptions)) {
        state.parametersReceived = false;
        op.message(tr(sid::ParameterFileNotOpened), MessageIcon::Error);
        return false;
    }
    if (received)
        values = state.receivedLines;
    state.parametersReceived = false;
    return fill(values, descriptions, rows, defaultFile->string(), op);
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
    const std::size_t perAxis = static_cast<std::size_t>(descriptions->parametersPerAxis());
    // The grid is filled completely or not at all; a new axis copies the first
    // axis of the value list, so that must be whole as well.
    const std::size_t needed = std::max(rows, perAxis);
    if (valueList.size() < needed) {
        op.message(formatText(tr(sid::TooFewParameterValues),
                              {source, std::to_string(valueList.size()), std::to_string(needed)}),
                   MessageIcon::Error);
        return false;
    }
    m_descriptions = std::move(*descriptions);
    m_valueList = valueList;
    m_axisCount = static_cast<int>(valueList.size() / perAxis);
    m_rows.assign(rows, Row{});
    for (std::size_t r = 0; r < rows; ++r)
        m_rows[r].value = valueList[r];
    for (int a = 1; a <= m_axisCount; ++a)
        for (int p = 1; p <= parametersPerAxis(); ++p) {
            const int row = (a - 1) * parametersPerAxis() + p;
            if (row <= rowCount())
                m_rows[index(row)].description = m_descriptions.text(p);
        }
    return true;
}

int CParameterView::parameterOf(int row) const {
    return (row - 1) % parametersPerAxis() + 1;
}

std::string CParameterView::label(int row) const {
    const int axis = (row - 1) / parametersPerAxis() + 1;
    return std::to_string(axis) + "P" + std::to_string(parameterOf(row));
}

bool CParameterView::isDropDown(int row) const {
    if (m_type != ControllerType::Vkl)
        return false;
    const int p = parameterOf(row);
    return p == 7 || p == 9 || p == 15;
}

std::vector<std::string> CParameterView::values() const {
    std::vector<std::string> list;
    list.reserve(m_rows.size());
    for (const Row& row : m_rows)
        list.push_back(row.value);
    return list;
}

bool CParameterView::canAddParameterSet() const {
    return parametersPerAxis() > 0 && rowCount() / parametersPerAxis() < kMaxAxes;
}

void CParameterView::addParameterSet() {
    if (!canAddParameterSet())
        return;
    for (int p = 1; p <= parametersPerAxis(); ++p)
        m_rows.push_back(Row{m_valueList[index(p)], m_descriptions.text(p)});
    if (m_doc)
        m_doc->modified = true;
}

bool CParameterView::canRemoveParameterSet() const {
    return parametersPerAxis() > 0 && rowCount() > parametersPerAxis();
}

void CParameterView::removeParameterSet() {
    if (!canRemoveParameterSet())
        return;
    m_rows.resize(m_rows.size() - static_cast<std::size_t>(parametersPerAxis()));
    if (m_doc)
        m_doc->modified = true;
}

void CParameterView::keyPressed() {
    if (m_doc)
        m_doc->modified = true;
}

} // namespace quendal
