#include "documents/editor_run_control.h"

#include "app/app_state.h"
#include "documents/c_var_watch.h"
#include "documents/program_editor_widget.h"
#include "documents/quendal_comm_view.h"
#include "grid/cell_table_model.h"
#include "grid/grid_view.h"
#include "link/controller_link.h"
#include "transfer/program_transfer.h"
#include "transfer/transfer_context.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quendal::gui {

namespace {

constexpr int kNumber = CQuendalCommView::NumberColumn;
constexpr int kProgram = CQuendalCommView::ProgramColumn;
// The variables window opens this far right of the editor frame's left edge
// and this far above its bottom edge.
constexpr int kWatchLeft = 5;
constexpr int kWatchAboveBottom = 193;

bool isF10(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        event->type() != QEvent::ShortcutOverride)
        return false;
    return static_cast<QKeyEvent*>(event)->key() == Qt::Key_F10;
}

} // namespace

EditorRunControl::EditorRunControl(ProgramEditorWidget& editor, ControllerLink& link, Operator& op,
                                   AppState& state, double displayScale,
                                   std::function<void()> refreshCommands)
    : QObject(&editor), m_editor(editor), m_link(link), m_op(op), m_state(state),
      m_displayScale(displayScale), m_refreshCommands(std::move(refreshCommands)),
      m_timer([this] { m_run.PollTick(); }),
      m_run(link, op, state, *this, m_timer, [this] { return transmit(); }) {
    setObjectName("EditorRunControl");
    GridView* grid = editor.grid();
    // A click on a row number selects the row and toggles its breakpoint.
    grid->verticalHeader()->setSectionsClickable(true);
    connect(grid->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid](int section) { toggleBreakpoint(grid->cellModel()->tableRow(section)); });
    connect(&editor, &ProgramEditorWidget::closing, this, [this] { m_run.EditorClosing(); });
    qApp->installEventFilter(this);
}

EditorRunControl::~EditorRunControl() {
    m_timer.stop();
    // Closed without a close event (the program ends): leave no frame behind.
    if (m_state.runningFrame == frame()) {
        m_state.programRunning = false;
        m_state.programPaused = false;
        m_state.singleStepMode = false;
        m_state.runningFrame = nullptr;
    }
}

EditorRunControl* EditorRunControl::of(QObject* editor) {
    return editor ? editor->findChild<EditorRunControl*>("EditorRunControl",
                                                         Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool EditorRunControl::eventFilter(QObject* watched, QEvent* event) {
    // While a single step is carried out, F10 neither starts another step
    // nor reaches the editor.
    if (isF10(event) && m_run.filtersF10() && m_state.runningFrame == frame()) {
        event->accept();
        return true;
    }
    // A close while a start, step or poll is letting window messages run
    // would delete this object under it: the editor stays open.
    if (watched == &m_editor && event->type() == QEvent::Close && m_run.busy()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

std::vector<std::string> EditorRunControl::programLines() const {
    std::vector<std::string> lines;
    const CellTable& table = m_editor.grid()->table();
    for (int row = 1; row <= lastRow(); ++row)
        lines.emplace_back(table.text(row, kProgram));
    return lines;
}

bool EditorRunControl::transmit() {
    TransferContext context{m_link, m_op, m_state, {}};
    context.hooks.activeEditorProgram = [this]() -> std::optional<ProgramSource> {
        return ProgramSource{programLines(), m_editor.document().title(), true};
    };
    if (!context.interfaceOpen())
        return false;
    // Pollers keep out from the name dialog on, as in the transfer command.
    TransferFlagsGuard flags(m_state, false);
    m_state.transferRunning = true;
    ProgramTransfer transfer(context);
    const auto program = transfer.collectProgram();
    return program && transfer.sendProgram(*program);
}

void EditorRunControl::toggleBreakpoint(int row) {
    CellTable& table = m_editor.grid()->table();
    if (row < 1 || row >= table.rowCount())
        return;
    const bool set = table.background(row, kNumber) == CQuendalCommView::BreakpointColour;
    table.setBackground(row, kNumber,
                        set ? Colour::buttonFace() : CQuendalCommView::BreakpointColour);
    m_run.TransferBreakpoints();
}

int EditorRunControl::lastRow() const {
    return m_editor.grid()->table().rowCount() - 1;
}

std::vector<int> EditorRunControl::breakpointRows() const {
    std::vector<int> rows;
    const CellTable& table = m_editor.grid()->table();
    for (int row = 1; row <= lastRow(); ++row)
        if (table.background(row, kNumber) == CQuendalCommView::BreakpointColour)
            rows.push_back(row);
    return rows;
}

void EditorRunControl::clearBreakpoints() {
    CellTable& table = m_editor.grid()->table();
    for (int row = 1; row <= lastRow(); ++row)
        if (table.background(row, kNumber) != Colour::buttonFace())
            table.setBackground(row, kNumber, Colour::buttonFace());
    m_editor.grid()->viewport()->update();
}

void EditorRunControl::markErrorLine(int row) {
    if (row < 1 || row > lastRow())
        return;
    // An edit open on this line would clear the mark when the stop ends it.
    m_editor.grid()->endEdit();
    m_editor.grid()->table().setBackground(row, kProgram, CQuendalCommView::ErrorColour);
    m_editor.grid()->ensureVisible(row, kProgram);
    m_editor.grid()->viewport()->update();
}

void EditorRunControl::showPosition(int row, int position) {
    if (row < 1 || row > lastRow())
        return;
    GridView* grid = m_editor.grid();
    const auto [from, to] =
        editorCommandSpan(grid->table().text(row, kProgram), position, m_link.controllerType);
    grid->setFocus();
    // Shown, not opened for editing: a stop or a key must not edit the line.
    grid->markText(row, kProgram, static_cast<int>(from), static_cast<int>(to - from));
}

void EditorRunControl::endInPlaceEdit() {
    m_editor.grid()->endEdit();
    m_editor.grid()->clearTextMark();
}

void EditorRunControl::activate() {
    auto* sub = qobject_cast<QMdiSubWindow*>(m_editor.parentWidget());
    if (sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
}

void EditorRunControl::refreshCommandStates() {
    if (m_refreshCommands)
        m_refreshCommands();
}

void EditorRunControl::notifyVariableWatch() {
    // Posted, as the window reads after the editor has finished its step.
    if (m_watch)
        QMetaObject::invokeMethod(
            m_watch,
            [watch = m_watch] {
                if (watch)
                    watch->programStopped();
            },
            Qt::QueuedConnection);
}

CVarWatch* EditorRunControl::variablesWindow() const {
    return m_watch;
}

void EditorRunControl::showVariables() {
    if (!m_watch)
        m_watch = new CVarWatch(m_link, m_op, m_state, m_displayScale, &m_editor);
    QWidget* frameWindow = m_editor.parentWidget() ? m_editor.parentWidget() : &m_editor;
    const QPoint corner(static_cast<int>(kWatchLeft * m_displayScale),
                        frameWindow->height() -
                            static_cast<int>(kWatchAboveBottom * m_displayScale));
    m_watch->move(frameWindow->mapToGlobal(corner));
    m_watch->show();
    m_watch->raise();
    m_watch->activateWindow();
}

} // namespace quendal::gui
