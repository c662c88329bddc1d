#pragma once

#include "app/string_table.h"
#include "documents/parameter_descriptions.h"
#include "link/controller_type.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

class CellTable;
class CParameterDoc;
class Operator;
struct AppState;

// The editor of a parameter document on its grid: one row per parameter and
// axis with the label "<axis>P<parameter>" (column 0), the value (column 1)
// and the read-only description of the parameter number (column 2). The Qt
// window shows the grid and forwards edits and commands here.
class CParameterView {
public:
    static constexpr int kMaxAxes = 8;
    static constexpr int kLabelColumn = 0;
    static constexpr int kValueColumn = 1;
    static constexpr int kDescriptionColumn = 2;
    static constexpr int kColumnWidths[3] = {50, 150, 550};

    // The entries of the VKL frequency drop-downs: "4000", "8000" … "2400000".
    static const std::vector<std::string>& frequencyChoices();

    CParameterView(CParameterDoc& document, CellTable& grid);
    ~CParameterView();
    CParameterView(const CParameterView&) = delete;
    CParameterView& operator=(const CParameterView&) = delete;

    // Fills the grid from the document, from a received set (taken from the
    // transfer state) or from the default file of the controller family.
    // False after a message to the operator; the window closes then and the
    // grid stays empty.
    bool open(AppState& state, ControllerType type, Language language, Operator& op);
    // The same with the default file given (nullopt: it is missing).
    bool open(AppState& state, ControllerType type,
              const std::optional<std::filesystem::path>& defaultFile, Operator& op);

    // Rows count from 1, below the grid's header row.
    int rowCount() const;
    // The header row in the current language (the descriptions belong to the document).
    void retranslate();
    int parametersPerAxis() const { return m_descriptions.parametersPerAxis(); }
    // Axes of the value list the view was opened with.
    int axisCount() const { return m_axisCount; }
    ControllerType controllerType() const { return m_type; }

    const std::string& label(int row) const;
    const std::string& value(int row) const;
    void setValue(int row, std::string value);
    const std::string& description(int row) const;
    // VKL parameters 7, 9 and 15 offer only frequencyChoices().
    bool isDropDown(int row) const;
    // The value column, rows 1 to last: what a send takes from the active editor.
    std::vector<std::string> values() const;

    bool canAddParameterSet() const;
    void addParameterSet();
    bool canRemoveParameterSet() const;
    void removeParameterSet();
    // Any key pressed in the editor marks the document modified.
    void keyPressed();

private:
    // A description section of `parameters` empty blocks.
    static std::vector<std::string> emptyDescriptionSection(int parameters);
    bool fill(const std::vector<std::string>& valueList,
              const std::vector<std::string>& descriptionList, std::size_t rows,
              const std::string& source, Operator& op);
    void setUpRow(int row, std::string value);
    int parameterOf(int row) const;

    CParameterDoc& m_doc;
    CellTable& m_grid;
    ControllerType m_type = ControllerType::Vkl;
    std::vector<std::string> m_valueList;
    ParameterDescriptions m_descriptions;
    int m_axisCount = 0;
    std::shared_ptr<const std::vector<std::string>> m_choices;
};

} // namespace quendal
