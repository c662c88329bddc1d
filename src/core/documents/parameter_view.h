#pragma once

#include "app/string_table.h"
#include "documents/parameter_descriptions.h"
#include "link/controller_type.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

class CParameterDoc;
class Operator;
struct TransferState;

// The editor of a parameter document: one row per parameter and axis with the
// label "<axis>P<parameter>", the value and the read-only description of the
// parameter number. The Qt view shows these rows in the grid and forwards
// edits and commands here.
class CParameterView {
public:
    static constexpr int kMaxAxes = 8;

    // The entries of the VKL frequency drop-downs: "4000", "8000" … "2400000".
    static const std::vector<std::string>& frequencyChoices();

    // Fills the rows from the document, from a received set (taken from the
    // transfer state) or from the default file of the controller family.
    // False after a message to the operator; the window closes then.
    bool open(CParameterDoc& doc, TransferState& state, ControllerType type, Language language,
              Operator& op);
    // The same with the default file given (nullopt: it is missing).
    bool open(CParameterDoc& doc, TransferState& state, ControllerType type,
              const std::optional<std::filesystem::path>& defaultFile, Operator& op);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int parametersPerAxis() const { return m_descriptions.parametersPerAxis(); }
    // Axes of the value list the view was opened with.
    int axisCount() const { return m_axisCount; }
    ControllerType controllerType() const { return m_type; }

    // Rows count from 1, as in the grid below its header row.
    std::string label(int row) const;
    const std::string& value(int row) const { return at(row).value; }
    void setValue(int row, std::string value) { m_rows.at(index(row)).value = std::move(value); }
    const std::string& description(int row) const { return at(row).description; }
    // VKL parameters 7, 9 and 15 offer only frequencyChoices().
    bool isDropDown(int row) const;
    std::vector<std::string> values() const;

    bool canAddParameterSet() const;
    void addParameterSet();
    bool canRemoveParameterSet() const;
    void removeParameterSet();
    // Any key pressed in the editor marks the document modified.
    void keyPressed();

private:
    struct Row {
        std::string value;
        std::string description;
    };
    static std::size_t index(int row) { return static_cast<std::size_t>(row - 1); }
    const Row& at(int row) const { return m_rows.at(index(row)); }
    int parameterOf(int row) const;
    bool fill(const std::vector<std::string>& valueList,
              const std::vector<std::string>& descriptionList, std::size_t rows,
              const std::string& source, Operator& op);

    CParameterDoc* m_doc = nullptr;
    ControllerType m_type = ControllerType::Vkl;
    std::vector<std::string> m_valueList;
    ParameterDescriptions m_descriptions;
    std::vector<Row> m_rows;
    int m_axisCount = 0;
};

} // namespace quendal
