#pragma once

#include "documents/register_doc.h"
#include "grid/cell_table.h"

#include <QWidget>

#include <filesystem>
#include <memory>

namespace quendal {
class CRegisterView;
class Operator;
struct AppState;
} // namespace quendal

namespace quendal::gui {

class GridView;

// The register editor window: a register document in a grid with the keys
// Ctrl+Y (delete the row), Ctrl+Enter (insert a row) and Enter on the last
// row (append one). The logic is CRegisterView in the core.
class RegisterEditorWidget : public QWidget {
    Q_OBJECT
public:
    RegisterEditorWidget(Operator& op, AppState& state, QWidget* parent = nullptr);
    ~RegisterEditorWidget() override;

    bool openFile(const std::filesystem::path& path);
    // A new document: one empty register, or a received set when the state says one waits.
    void openNew(const std::string& title);
    bool saveAs(const std::filesystem::path& path);

    CRegisterDoc& document() { return m_document; }
    CRegisterView& logic() { return *m_logic; }
    CellTable& table() { return m_table; }
    GridView* grid() const { return m_grid; }
    // The size the window opens at.
    QSize sizeHint() const override;

protected:
    // A modified set is offered for saving; Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    // The header row follows a language switch.
    void changeEvent(QEvent* event) override;

private:
    void afterOpen();
    bool handleKey(QKeyEvent* event);

    Operator& m_operator;
    AppState& m_state;
    CRegisterDoc m_document;
    CellTable m_table;
    GridView* m_grid;
    std::unique_ptr<CRegisterView> m_logic;
};

} // namespace quendal::gui
