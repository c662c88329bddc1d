#pragma once

#include "app/string_table.h"
#include "documents/parameter_doc.h"
#include "grid/cell_table.h"

#include <QWidget>

#include <filesystem>
#include <memory>

namespace quendal {
class CParameterView;
class Operator;
struct AppState;
} // namespace quendal

namespace quendal::gui {

class GridView;

// The parameter editor window: a parameter document in a grid, with the
// context menu that adds or removes a parameter set. The logic is
// CParameterView in the core; this widget wires it to Qt.
class ParameterEditorWidget : public QWidget {
    Q_OBJECT
public:
    ParameterEditorWidget(Operator& op, AppState& state, Language language,
                          QWidget* parent = nullptr);
    ~ParameterEditorWidget() override;

    // Loads a .apa file; false (the window should close) after telling the operator why.
    bool openFile(const std::filesystem::path& path);
    // A new document from the family's default file, or from a received set
    // when the state says one is waiting.
    bool openNew(const std::string& title);
    bool saveAs(const std::filesystem::path& path);

    CParameterDoc& document() { return m_document; }
    CParameterView& logic() { return *m_logic; }
    CellTable& table() { return m_table; }
    GridView* grid() const { return m_grid; }
    // The size the window opens at.
    QSize sizeHint() const override;

public slots:
    void addParameterSet();
    void removeParameterSet();

protected:
    // A modified set is offered for saving; Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    // The header row follows a language switch.
    void changeEvent(QEvent* event) override;

private:
    bool afterOpen(bool opened);
    void showContextMenu(const QPoint& position);

    Operator& m_operator;
    AppState& m_state;
    Language m_language;
    CParameterDoc m_document;
    CellTable m_table;
    GridView* m_grid;
    std::unique_ptr<CParameterView> m_logic;
};

} // namespace quendal::gui
