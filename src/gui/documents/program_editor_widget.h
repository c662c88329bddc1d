#pragma once

#include "documents/quendal_comm_doc.h"
#include "grid/cell_table.h"
#include "link/controller_type.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quendal {
class CQuendalCommView;
class Operator;
} // namespace quendal

namespace quendal::gui {

class CDlgSuchen;
class GridView;
class ProgramEditorActions;

// The program editor window: a program document shown in a grid, with the
// editing commands, search and replace, font, printing and saving. The
// logic is CQuendalCommView in the core; this widget wires it to Qt.
//
// In the main window: create one per document with the application's
// Operator, controller type and display scale, call openFile / openNew /
// openReceived, put it into a QMdiSubWindow (closing it asks to save through
// confirmClose) and, while it is active, show the menus that actions()
// creates. The accelerators work whenever the editor has the focus.
class ProgramEditorWidget : public QWidget {
    Q_OBJECT
public:
    ProgramEditorWidget(Operator& op, ControllerType type, double displayScale = 1.0,
                        QWidget* parent = nullptr);
    ~ProgramEditorWidget() override;

    // Loads a .apr file and shows it; on failure tells the operator and returns false.
    bool openFile(const std::filesystem::path& path);
    // A new, empty program (one empty line).
    void openNew(const std::string& title);
    // A program received from the controller; the caller clears its "received" flag.
    void openReceived(const std::vector<std::string>& receivedLines,
                      const std::string& transferName);

    // Saves to the document's file (asking for one if it has none).
    bool save();
    bool saveAs(const std::filesystem::path& path);
    // Before closing: offers a modified program for saving. True when it may close.
    bool confirmClose();
    // Where to save a program that has no file yet; a file dialog unless replaced.
    std::function<std::optional<std::filesystem::path>()> askSavePath;

    CQuendalCommDoc& document() { return m_document; }
    CQuendalCommView& logic() { return *m_logic; }
    CellTable& table() { return m_table; }
    GridView* grid() const { return m_grid; }
    ProgramEditorActions* actions() const { return m_actions; }
    CDlgSuchen* searchDialog() const { return m_search; }

    static QFont editorFont();
    // The size the window opens at.
    QSize sizeHint() const override;

public slots:
    void undo();
    void redo();
    void insertRow();
    void deleteRow();
    void showSearch();
    void chooseFont();
    void print();

signals:
    void modificationChanged(bool modified);
    // The operator closes the editor and it agreed (nothing left unsaved).
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void afterOpen();
    void refresh();

    Operator& m_operator;
    double m_displayScale;
    CQuendalCommDoc m_document;
    CellTable m_table;
    GridView* m_grid;
    std::unique_ptr<CQuendalCommView> m_logic;
    ProgramEditorActions* m_actions;
    CDlgSuchen* m_search = nullptr;
    bool m_lastModified = false;
};

} // namespace quendal::gui
