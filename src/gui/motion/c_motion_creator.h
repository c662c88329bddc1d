#pragma once

#include "link/controller_type.h"
#include "motion/motion_controller_info.h"
#include "motion/motion_doc.h"

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QCloseEvent;
class QTextEdit;

namespace quendal {
class ControllerLink;
class Operator;
class ProfileStore;
struct AppState;
} // namespace quendal

namespace quendal::gui {

class MotionCanvas;
class CMotionParameter;

// The motion creator: a drawing of lines and arcs on the canvas, edited with
// the mouse modes of its "Zeichnen" menu, imported from HPGL or DXF, and
// turned into a program that opens in a new program editor. Selecting an
// object marks the program row it produced.
class CMotionCreator : public QWidget {
    Q_OBJECT
public:
    enum MouseMode { Select, Zoom, Move, InsertLine, InsertArcCw, InsertArcCcw, DrawLine };
    // Menu and button ids.
    enum Command {
        CmdSelect = 32982,
        CmdZoom = 33002,
        CmdMove = 33007,
        CmdDrawLine = 32981,
        CmdDrawArcCw = 32990,
        CmdDrawArcCcw = 32991,
        CmdInsertLine = 32987,
        CmdInsertArcCw = 32993,
        CmdInsertArcCcw = 32995,
        CmdDelete = 32979,
        CmdImportHpgl = 1370,
        CmdImportDxf = 33023,
        CmdGenerate = 1363,
        CmdClear = 1364,
        CmdSet = 1367,
        CmdClose = 1368,
        CmdCentre = 1369,
    };

    struct Services {
        ControllerLink& link;
        AppState& state;
        ProfileStore& settings;
        Operator& op;
        // Opens a new program editor from state.receivedLines / transferName.
        std::function<QWidget*()> openReceivedProgram;
    };

    explicit CMotionCreator(Services services, QWidget* parent = nullptr);
    ~CMotionCreator() override;

    // Both query the controller first; false when it has fewer than two
    // axes (the window is not to be shown) or the file cannot be read.
    bool openNew(const std::string& title);
    bool openFile(const std::filesystem::path& path);
    bool saveAs(const std::filesystem::path& path);
    bool confirmClose();

    CMotionDoc& document() { return m_doc; }
    MotionCanvas* canvas() const { return m_canvas; }
    const MotionControllerInfo& controllerInfo() const { return m_info; }
    QAction* action(int command) const;
    QLineEdit* dividerField(bool y) const;
    QTextEdit* infoPanel() const { return m_infoPanel; }
    MouseMode mouseMode() const { return m_mode; }
    std::optional<std::size_t> selection() const { return m_selected; }
    QWidget* generatedEditor() const { return m_generated; }

    void setMouseMode(MouseMode mode);
    bool importDrawing(const std::filesystem::path& path, bool hpgl);
    void generate();
    void clearDrawing();
    void applyDividers();
    void centreView();
    void select(std::optional<std::size_t> index);
    void deleteSelected();
    void appendQuarterArc(bool clockwise);
    bool editSelected(); // the parameter dialog; true when OK

    // Used by tests: the parameter dialog is answered by this when set.
    std::function<bool(CMotionParameter&)> runParameterDialog;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool initialise();
    void buildMenu();
    void buildButtons();
    QAction* addAction(QMenu* menu, int command, const QString& text, const QKeySequence& key,
                       std::function<void()> run);
    void onPressed(QPoint at, Qt::KeyboardModifiers modifiers);
    void onMoved(QPoint at);
    void onReleased(QPoint at);
    void onDoubleClicked(QPoint at);
    void changed();
    void refreshInfo();
    void highlightGenerated();
    void resetGeneratedColours();
    double elementSize() const;
    void chooseAndImport(bool hpgl);
    void updateTitle();

    Services m_services;
    CMotionDoc m_doc;
    MotionControllerInfo m_info;
    MouseMode m_mode = Select;
    std::optional<std::size_t> m_selected;
    MotionCanvas* m_canvas = nullptr;
    QTextEdit* m_infoPanel = nullptr;
    QLineEdit* m_dividerX = nullptr;
    QLineEdit* m_dividerY = nullptr;
    std::map<int, QAction*> m_actions;
    QPointer<QWidget> m_generated;
    std::string m_title;

    // The press being followed.
    enum class Drag { None, GrabSquare, Rubber, View, ZoomRect };
    Drag m_drag = Drag::None;
    int m_square = 0;
    QPoint m_pressAt;
    QPoint m_reference;
};

} // namespace quendal::gui
