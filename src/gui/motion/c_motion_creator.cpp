/*
 * Runs the motion drawing window: the menu and button row drive commands, the canvas reports
 * presses, moves, releases and double clicks, and each handler edits the shared CMotionDoc through
 * MotionEditing. After an edit, changed() brings the canvas selection, title and info panel back
 * in line. initialise() must run before a drawing is shown, because it reads the controller's
 * axes, factors and number format, sets the canvas scales from the stored dividers and enables the
 * arc commands. generate() hands the program built from the objects to a new editor through
 * AppState; later selections mark the editor row of the selected object.
 */
#include "motion/c_motion_creator.h"

#include "app/app_state.h"
#include "app/operator.h"
#include "app/profile_store.h"
#include "app/motion_string_ids.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/program_editor_widget.h"
#include "documents/quendal_comm_view.h"
#include "grid/cell_table.h"
#include "link/controller_link.h"
#include "motion/c_motion_parameter.h"
#include "motion/dxf_importer.h"
#include "motion/hpgl_importer.h"
#include "motion/motion_canvas.h"
#include "motion/motion_dividers.h"
#include "motion/motion_editing.h"
#include "motion/motion_info_text.h"
#include "motion/program_generator.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace quendal::gui {

namespace {

// Settings section under which both divider fields are stored and read back.
constexpr const char* kSettings = "Settings";

// Button texts keep their line break; the table writes it as CR LF.
QString uiMotionText(int id) {
    return QString::fromStdString(quendal::tr(id))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

PixelPoint px(QPoint p) {
    return {p.x(), p.y()};
}

// The controller is queried when its port is open or it reports a connection; otherwise the
// previous or default values are kept.
bool linkUsable(const ControllerLink& link) {
    return link.portOpen || link.connected;
}

// white-space:pre keeps the runs of spaces that align columns in the fixed-width panel; the text
// is escaped so characters such as '<' show literally.
QString htmlLine(const MotionInfoLine& line) {
    const char* colour = line.colour == MotionInfoLine::Green ? "#00ff00"
                         : line.colour == MotionInfoLine::Red ? "#ff0000"
                                                              : "#000000";
    return QStringLiteral("<span style=\"color:%1; white-space:pre\">%2</span>")
        .arg(QLatin1String(colour), QString::fromStdString(line.text).toHtmlEscaped());
}

} // namespace

CMotionCreator::CMotionCreator(Services services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The menu bar is added to the layout before the canvas, so it sits on top; buildButtons runs
    // after the info panel so the button row ends up at the bottom.
    buildMenu();
    m_canvas = new MotionCanvas(this);
    m_canvas->setObjects(&m_doc.objects());
    // The same axis column and row that clearDrawing restores.
    m_canvas->geometry().axisColumn = 5;
    m_canvas->geometry().axisRow = 7;
    layout->addWidget(m_canvas, 1);
    m_infoPanel = new QTextEdit(this);
    m_infoPanel->setReadOnly(true);
    m_infoPanel->setFont(QFont(QStringLiteral("Courier New"), 8));
    m_infoPanel->setFixedHeight(70);
    layout->addWidget(m_infoPanel);
    buildButtons();
    connect(m_canvas, &MotionCanvas::pressed, this, &CMotionCreator::onPressed);
    connect(m_canvas, &MotionCanvas::moved, this, &CMotionCreator::onMoved);
    connect(m_canvas, &MotionCanvas::released, this, &CMotionCreator::onReleased);
    connect(m_canvas, &MotionCanvas::doubleClicked, this, &CMotionCreator::onDoubleClicked);
    // Mirrors the canvas X scale into the X divider field in controller units, e.g. scaleX 0.5
    // with factorX 10 gives "5.00".
    connect(m_canvas, &MotionCanvas::scalesChanged, this, [this] {
        m_dividerX->setText(QString::number(m_canvas->geometry().scaleX * m_info.factorX, 'f', 2));
    });
    // Must follow buildMenu, because setMouseMode looks up the checkable actions it registered.
    setMouseMode(Select);
    refreshInfo();
}

CMotionCreator::~CMotionCreator() = default;

// Creates an action, runs `run` when it fires, and records it in m_actions under `command` so
// action() can find it; a repeated command replaces the earlier entry.
QAction* CMotionCreator::addAction(QMenu* menu, int command, const QString& text,
                                   const QKeySequence& key, std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    // The shortcut fires only while focus is inside this window, so several open creators do not
    // compete for the same keys.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    if (menu)
        menu->addAction(action);
    // Adding the action to the widget itself is what makes its shortcut work, including for
    // actions with no menu such as Delete.
    QWidget::addAction(action);
    m_actions[command] = action;
    return action;
}

void CMotionCreator::buildMenu() {
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    layout()->addWidget(bar);
    QMenu* draw = bar->addMenu(QStringLiteral("&Zeichnen"));
    auto* modes = new QActionGroup(this);
    const struct {
        int command;
        const char* text;
        QKeySequence key;
        MouseMode mode;
    } modeCommands[] = {
        {CmdSelect, "&Auswahl", QKeySequence(Qt::CTRL | Qt::Key_A), Select},
        {CmdZoom, "&Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), Zoom},
        {CmdMove, "&Verschieben", QKeySequence(Qt::CTRL | Qt::Key_M), Move},
        {CmdDrawLine, "&Linie zeichnen", QKeySequence(Qt::CTRL | Qt::Key_L), DrawLine},
        {CmdInsertLine, "Linie &einfügen", QKeySequence(), InsertLine},
        {CmdInsertArcCw, "C&W Bogen einfügen", QKeySequence(), InsertArcCw},
        {CmdInsertArcCcw, "CCW B&ogen einfügen", QKeySequence(), InsertArcCcw},
    };
    // The group is exclusive, so checking one mode action unchecks the one checked before.
    for (const auto& m : modeCommands) {
        QAction* a = addAction(draw, m.command, QString::fromUtf8(m.text), m.key,
                               [this, mode = m.mode] { setMouseMode(mode); });
        a->setCheckable(true);
        modes->addAction(a);
    }
    draw->addSeparator();
    addAction(draw, CmdDrawArcCw, QStringLiteral("CW &Bogen zeichen"), QKeySequence(),
              [this] { appendQuarterArc(true); });
    addAction(draw, CmdDrawArcCcw, QStringLiteral("&CCW Bogen zeichnen"), QKeySequence(),
              [this] { appendQuarterArc(false); });
    // Delete has no menu entry and no text; it is reachable only through its key.
    addAction(nullptr, CmdDelete, QString(), QKeySequence(Qt::Key_Delete),
              [this] { deleteSelected(); });
    QMenu* import = bar->addMenu(QStringLiteral("&Import"));
    addAction(import, CmdImportHpgl, QStringLiteral("&HPGL File"), QKeySequence(),
              [this] { chooseAndImport(true); });
    addAction(import, CmdImportDxf, QStringLiteral("&DXF File"), QKeySequence(),
              [this] { chooseAndImport(false); });
}

void CMotionCreator::buildButtons() {
    auto* row = new QHBoxLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // Each button gets the object name "button<command>" so it can be found by its command id.
    auto button = [&](int command, const QString& text, std::function<void()> run) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("button%1").arg(command));
        connect(b, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
        row->addWidget(b);
    };
    button(CmdGenerate, uiMotionText(sid::MotionGenerate), [this] { generate(); });
    button(CmdClear, uiMotionText(sid::MotionDelete), [this] { clearDrawing(); });
    button(CmdCentre, uiMotionText(sid::MotionCentreView), [this] { centreView(); });
    button(CmdImportHpgl, QStringLiteral("Import HPGL"), [this] { chooseAndImport(true); });
    row->addStretch(1);
    row->addWidget(new QLabel(uiMotionText(sid::MotionDivX), this));
    m_dividerX = new QLineEdit(this);
    m_dividerX->setMaximumWidth(90);
    row->addWidget(m_dividerX);
    row->addWidget(new QLabel(uiMotionText(sid::MotionDivY), this));
    m_dividerY = new QLineEdit(this);
    m_dividerY->setMaximumWidth(90);
    row->addWidget(m_dividerY);
    button(CmdSet, uiMotionText(sid::MotionSet), [this] { applyDividers(); });
    // When the window is hosted in an MDI sub-window, the sub-window is closed rather than just
    // this widget.
    button(CmdClose, uiMotionText(sid::MotionClose), [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
}

QAction* CMotionCreator::action(int command) const {
    const auto found = m_actions.find(command);
    return found == m_actions.end() ? nullptr : found->second;
}

QLineEdit* CMotionCreator::dividerField(bool y) const {
    return y ? m_dividerY : m_dividerX;
}

// --- opening and saving ------------------------------------------------------

bool CMotionCreator::initialise() {
    // Without a usable link m_info keeps the values it already has.
    if (linkUsable(m_services.link))
        m_info = MotionControllerInfo::read(m_services.link, m_services.state.controllerType);
    // A drawing needs two axes: with fewer, a warning is shown and the caller must not show the
    // window.
    if (m_info.axisCount < 2) {
        m_services.op.message(quendal::tr(sid::MotionOneAxisOnly), MessageIcon::Warning);
        return false;
    }
    m_doc.clear(m_info.position);
    m_canvas->objectsChanged();
    auto stored = [this](const char* key, const char* fallback) {
        return m_services.settings.readString(kSettings, key).value_or(fallback);
    };
    // Missing settings fall back to the default divider texts; the result fills both fields and
    // both canvas scales.
    const MotionDividers d = MotionDividers::opened(
        stored(MotionDividers::kKeyX, MotionDividers::kDefaultX),
        stored(MotionDividers::kKeyY, MotionDividers::kDefaultY), m_info.factorX, m_info.factorY);
    m_dividerX->setText(QString::fromStdString(d.fieldX));
    m_dividerY->setText(QString::fromStdString(d.fieldY));
    CanvasGeometry& g = m_canvas->geometry();
    g.scaleX = d.scaleX;
    g.scaleY = d.scaleY;
    g.factorX = m_info.factorX;
    g.factorY = m_info.factorY;
    // Arc commands are enabled only for the QraWra controller type when it reports arc support;
    // all four ids were registered in buildMenu, so action() cannot return null here.
    const bool arcs =
        m_services.state.controllerType == ControllerType::QraWra && m_info.arcSupport;
    for (int id : {CmdDrawArcCw, CmdDrawArcCcw, CmdInsertArcCw, CmdInsertArcCcw})
        action(id)->setEnabled(arcs);
    return true;
}

// The drawing is a fresh one from initialise(), started at the controller position it read.
bool CMotionCreator::openNew(const std::string& title) {
    if (!initialise())
        return false;
    m_title = title;
    updateTitle();
    refreshInfo();
    return true;
}

bool CMotionCreator::openFile(const std::filesystem::path& path) {
    if (!initialise())
        return false;
    std::string error;
    // initialise() has already cleared the drawing, so a failed load leaves an empty drawing and
    // returns false.
    if (!m_doc.load(path, error)) {
        m_services.op.message(error, MessageIcon::Error);
        return false;
    }
    m_title = path.filename().string();
    updateTitle();
    // changed() redraws the loaded objects and refreshes the title and info panel.
    changed();
    return true;
}

bool CMotionCreator::saveAs(const std::filesystem::path& path) {
    std::string error;
    if (!m_doc.save(path, error)) {
        m_services.op.message(error, MessageIcon::Error);
        return false;
    }
    m_title = path.filename().string();
    updateTitle();
    return true;
}

void CMotionCreator::updateTitle() {
    setWindowTitle(QString::fromStdString(m_title) + (m_doc.modified() ? "*" : ""));
}

// Returns true when closing may go on: unmodified, answered No, or saved successfully; Cancel, a
// cancelled file dialog or a failed save return false.
bool CMotionCreator::confirmClose() {
    if (!m_doc.modified())
        return true;
    const Answer answer = m_services.op.question(
        formatText(quendal::tr(sid::SaveChangesQuestion), {m_title}), Buttons::YesNoCancel);
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::No)
        return true;
    std::filesystem::path path = m_doc.pathName();
    if (path.empty()) {
        const QString chosen =
            QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(m_title + ".mcf"),
                                         QStringLiteral("Motion Creator (*.mcf)"));
        if (chosen.isEmpty())
            return false;
        // encodeName turns the chosen name into the local 8-bit file-name encoding before it
        // becomes a path.
        path = QFile::encodeName(chosen).toStdString();
    }
    return saveAs(path);
}

void CMotionCreator::closeEvent(QCloseEvent* event) {
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    // Clears this drawing's highlight from the program editor it generated, which can stay open.
    resetGeneratedColours();
    event->accept();
}

// --- commands ------------------------------------------------------------------

void CMotionCreator::setMouseMode(MouseMode mode) {
    m_mode = mode;
    // Indexed by MouseMode, so the order here must match the enum: Select, Zoom, Move, InsertLine,
    // InsertArcCw, InsertArcCcw, DrawLine.
    const int commands[] = {CmdSelect,      CmdZoom,         CmdMove,    CmdInsertLine,
                            CmdInsertArcCw, CmdInsertArcCcw, CmdDrawLine};
    action(commands[mode])->setChecked(true);
}

void CMotionCreator::appendQuarterArc(bool clockwise) {
    // The arc size is one grid column in drawing units, see elementSize().
    MotionEditing::appendQuarterArc(m_doc, clockwise, elementSize());
    setMouseMode(Select);
    changed();
}

void CMotionCreator::deleteSelected() {
    if (!m_selected)
        return;
    // The selection is dropped because the index would now point at a different object or past the
    // end.
    MotionEditing::remove(m_doc, *m_selected);
    m_selected.reset();
    m_canvas->setSelection(std::nullopt);
    changed();
}

void CMotionCreator::clearDrawing() {
    DrawPoint start;
    // The new drawing starts at the controller's position when it can be read, otherwise at a
    // default DrawPoint.
    if (linkUsable(m_services.link))
        start = MotionControllerInfo::readPosition(m_services.link);
    m_doc.clear(start);
    m_selected.reset();
    m_canvas->setSelection(std::nullopt);
    m_canvas->geometry().axisColumn = 5;
    m_canvas->geometry().axisRow = 7;
    changed();
    // Cleared after changed() and followed by another updateTitle(), so the title shows no "*" for
    // an empty drawing.
    m_doc.setModified(false);
    updateTitle();
    resetGeneratedColours();
}

void CMotionCreator::applyDividers() {
    // MotionDividers::set gets only the X field's text together with both factors and returns both
    // scales; the Y field is not read here.
    const MotionDividers d =
        MotionDividers::set(m_dividerX->text().toStdString(), m_info.factorX, m_info.factorY);
    m_canvas->geometry().scaleX = d.scaleX;
    m_canvas->geometry().scaleY = d.scaleY;
    m_services.settings.writeString(kSettings, MotionDividers::kKeyX, d.storedX);
    m_services.settings.writeString(kSettings, MotionDividers::kKeyY, d.storedY);
    m_canvas->update();
}

void CMotionCreator::centreView() {
    CanvasGeometry& g = m_canvas->geometry();
    // For example, 40 grid columns put the axis at column 20.
    g.axisColumn = g.gridColumns() / 2;
    g.axisRow = g.gridRows() / 2;
    m_canvas->update();
}

// One grid column in drawing units: the size of new quarter arcs and inserted elements.
double CMotionCreator::elementSize() const {
    const CanvasGeometry& g = m_canvas->geometry();
    // A zero factor counts as 1, e.g. scaleX 2.5 with factorX 0 gives 2.5.
    return g.scaleX * (g.factorX == 0.0 ? 1.0 : g.factorX);
}

void CMotionCreator::chooseAndImport(bool hpgl) {
    const QString file =
        QFileDialog::getOpenFileName(this, QString(), QString(),
                                     hpgl ? QStringLiteral("HPGL Files (*.plt);;All Files (*)")
                                          : QStringLiteral("DXF Files (*.dxf);;All Files (*)"));
    // An empty name means the dialog was cancelled, and nothing is imported.
    if (!file.isEmpty())
        importDrawing(QFile::encodeName(file).toStdString(), hpgl);
}

bool CMotionCreator::importDrawing(const std::filesystem::path& path, bool hpgl) {
    std::vector<CDrawObj> objects;
    ImportReport report;
    std::string error;
    DrawPoint start;
    // The start position goes only to the DXF importer, but both kinds of import begin the cleared
    // drawing there.
    if (linkUsable(m_services.link))
        start = MotionControllerInfo::readPosition(m_services.link);
    const bool read = hpgl ? HpglImporter::importFile(path, objects, report, error)
                           : DxfImporter::importFile(path, start, objects, report, error);
    if (!read) {
        m_services.op.message(error, MessageIcon::Error); // the drawing stays as it was
        return false;
    }
    // The document is replaced only after a successful read, so a failed import never touches the
    // existing drawing.
    m_doc.clear(start);
    m_doc.objects() = std::move(objects);
    // A DXF import marks the drawing modified and an HPGL import does not.
    m_doc.setModified(!hpgl);
    m_selected.reset();
    m_canvas->setSelection(std::nullopt);
    resetGeneratedColours();
    changed();
    m_services.op.message(report.text(), MessageIcon::Information);
    return true;
}

void CMotionCreator::generate() {
    AppState& state = m_services.state;
    const GeneratedProgram program =
        ProgramGenerator::generate(m_doc.objects(), m_info.numberFormat, m_info.arcSupport);
    state.receivedLines = program.lines;
    state.programReceived = true;
    state.transferName = ProgramGenerator::transferNameFor(m_doc.pathName());
    // openReceivedProgram reads the received lines and transfer name while it builds the editor,
    // so they are set just before the call and cleared right after, leaving no received program
    // pending in AppState.
    QWidget* editor = m_services.openReceivedProgram ? m_services.openReceivedProgram() : nullptr;
    state.receivedLines.clear();
    state.programReceived = false;
    // QPointer becomes null once that editor is destroyed, so the colour helpers simply stop
    // acting.
    m_generated = editor;
    highlightGenerated();
}

void CMotionCreator::select(std::optional<std::size_t> index) {
    m_selected = index;
    m_canvas->setSelection(index);
    if (index)
        highlightGenerated();
    else
        resetGeneratedColours();
    // Recomputed on every selection change, because the info panel describes the selected object.
    refreshInfo();
}

bool CMotionCreator::editSelected() {
    if (!m_selected)
        return false;
    CMotionParameter dialog(m_doc.objects()[*m_selected], m_info.numberFormat, this);
    // runParameterDialog, when set, answers in place of the modal exec().
    const bool ok =
        runParameterDialog ? runParameterDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (!ok)
        return false;
    // On Cancel the method has already returned, so the drawing is only changed after OK.
    MotionEditing::applyParameters(m_doc, *m_selected, dialog.values());
    changed();
    return true;
}

// --- program editor colours ----------------------------------------------------

void CMotionCreator::resetGeneratedColours() {
    auto* editor = qobject_cast<ProgramEditorWidget*>(m_generated.data());
    if (!editor)
        return;
    CellTable& table = editor->table();
    // Starts at row 1, so row 0 keeps its own background.
    for (int row = 1; row < table.rowCount(); ++row)
        table.setBackground(row, CQuendalCommView::ProgramColumn, Colour::window());
}

void CMotionCreator::highlightGenerated() {
    auto* editor = qobject_cast<ProgramEditorWidget*>(m_generated.data());
    if (!editor || !m_selected)
        return;
    resetGeneratedColours();
    // Object index n maps to program row n + 3, e.g. object 0 to row 3; a row past the table's end
    // stays unmarked.
    const int row = static_cast<int>(*m_selected) + 3;
    if (row < editor->table().rowCount())
        editor->table().setBackground(row, CQuendalCommView::ProgramColumn,
                                      Colour::fromRgb(0, 255, 0));
}

// --- mouse ---------------------------------------------------------------------

void CMotionCreator::onPressed(QPoint at, Qt::KeyboardModifiers modifiers) {
    const CanvasGeometry& g = m_canvas->geometry();
    // m_reference is the anchor for rubber lines and view panning, m_pressAt the fixed corner of a
    // zoom rectangle.
    m_pressAt = m_reference = at;
    m_drag = Drag::None;
    const bool inserting = m_mode == InsertLine || m_mode == InsertArcCw || m_mode == InsertArcCcw;
    // A press on a grab square of the selected object starts a drag of that square in any mode
    // except the insert modes.
    if (m_selected && !inserting) {
        const GrabSquare square = g.grabSquareAt(m_doc.objects()[*m_selected], px(at));
        if (square != GrabSquare::None) {
            m_drag = Drag::GrabSquare;
            m_square = static_cast<int>(square);
            return;
        }
    }
    switch (m_mode) {
    case DrawLine:
        // With Shift held the press does nothing in draw mode.
        if (modifiers & Qt::ShiftModifier)
            return;
        m_drag = Drag::Rubber;
        // The rubber line starts at the end of the drawn path, not at the press point.
        m_reference = QPoint(g.toPixel(m_doc.pathEnd()).x, g.toPixel(m_doc.pathEnd()).y);
        select(std::nullopt);
        // The drawing counts as modified from the press on, before the line is added on release.
        m_doc.setModified(true);
        m_canvas->setRubberLine(QLine(m_reference, at));
        break;
    case Select:
        // nextSelection picks among the objects hit at the point, given the current selection; no
        // hit yields no selection.
        select(CanvasGeometry::nextSelection(g.hitsAt(m_doc.objects(), px(at)), m_selected));
        break;
    case Move:
        m_drag = Drag::View;
        break;
    case Zoom:
        m_drag = Drag::ZoomRect;
        m_canvas->setRubberRect(QRect(at, at));
        break;
    case InsertLine:
    case InsertArcCw:
    case InsertArcCcw: {
        if (!m_selected)
            return;
        const CDrawObj& obj = m_doc.objects()[*m_selected];
        const GrabSquare square = g.grabSquareAt(obj, px(at));
        // Inserting needs a press on the selected object or one of its grab squares; elsewhere the
        // press is ignored.
        if (square == GrabSquare::None && !g.hits(obj, px(at)))
            return;
        const int kind = m_mode == InsertLine    ? CDrawObj::Line
                         : m_mode == InsertArcCw ? CDrawObj::ArcCw
                                                 : CDrawObj::ArcCcw;
        // A press on the start square inserts at the start; any other hit on the object inserts at
        // its end.
        MotionEditing::insert(m_doc, *m_selected,
                              square == GrabSquare::Start ? GrabSquare::Start : GrabSquare::End,
                              kind, elementSize());
        setMouseMode(Select);
        changed();
        break;
    }
    }
}

void CMotionCreator::onMoved(QPoint at) {
    CanvasGeometry& g = m_canvas->geometry();
    switch (m_drag) {
    case Drag::GrabSquare:
        MotionEditing::moveGrabSquare(m_doc, *m_selected, static_cast<GrabSquare>(m_square),
                                      g.toPoint(px(at)));
        changed();
        break;
    case Drag::Rubber:
        m_canvas->setRubberLine(QLine(m_reference, at));
        break;
    case Drag::ZoomRect:
        m_canvas->setRubberRect(QRect(m_pressAt, at).normalized());
        break;
    case Drag::View: {
        // Panning moves one axis column per 20 pixels and one row per 10; integer division
        // truncates toward zero, so moves under one step change nothing.
        const int columns = (at.x() - m_reference.x()) / 20;
        const int rows = (at.y() - m_reference.y()) / 10;
        if (columns != 0) {
            g.axisColumn += columns;
            // The reference jumps to the current point, so a remainder is dropped: a 45 px drag
            // shifts two columns and the last 5 px do not count toward the next step.
            m_reference.setX(at.x());
        }
        if (rows != 0) {
            g.axisRow += rows;
            m_reference.setY(at.y());
        }
        m_canvas->update();
        break;
    }
    case Drag::None:
        break;
    }
}

void CMotionCreator::onReleased(QPoint at) {
    CanvasGeometry& g = m_canvas->geometry();
    if (m_drag == Drag::Rubber) {
        m_canvas->setRubberLine(std::nullopt);
        // The new line runs from the path end to the release point in drawing units.
        MotionEditing::drawLine(m_doc, g.toPoint(px(at)));
        changed();
    } else if (m_drag == Drag::ZoomRect) {
        m_canvas->setRubberRect(std::nullopt);
        const DrawPoint a = g.toPoint(px(m_pressAt));
        const DrawPoint b = g.toPoint(px(at));
        const double width = std::fabs(b.x - a.x);
        // A rectangle with no width in drawing units changes neither the scale nor the view.
        if (width > 0.0) {
            // The rectangle's width is spread over the grid, e.g. width 100 over 20 columns gives
            // a divider of 5.
            const double divider = width / g.gridColumns();
            m_dividerX->setText(
                QString::fromStdString(MotionDividers::zoomField(divider, m_info.numberFormat)));
            // Reads back the X field just written, which sets both canvas scales and stores the
            // dividers.
            applyDividers();
            const double unitX = g.scaleX * (g.factorX == 0.0 ? 1.0 : g.factorX);
            const double unitY = g.scaleY * (g.factorY == 0.0 ? 1.0 : g.factorY);
            // Puts the rectangle's left edge at the view's left: min x -30 with unitX 5 gives
            // column 6, clamped to the grid.
            g.axisColumn =
                std::clamp(clampedInt(-std::floor(std::min(a.x, b.x) / unitX)), 0, g.gridColumns());
            // Puts the rectangle's top edge at the top row: max y 20 with unitY 5 gives row 4,
            // clamped to the grid.
            g.axisRow =
                std::clamp(clampedInt(std::ceil(std::max(a.y, b.y) / unitY)), 0, g.gridRows());
            m_canvas->update();
        }
    }
    m_drag = Drag::None;
}

void CMotionCreator::onDoubleClicked(QPoint at) {
    if (m_selected && m_canvas->geometry().hits(m_doc.objects()[*m_selected], px(at)))
        editSelected();
}

void CMotionCreator::changed() {
    // An edit can remove objects, so an index past the end is dropped before the canvas is given
    // the selection.
    if (m_selected && *m_selected >= m_doc.objects().size())
        m_selected.reset();
    m_canvas->setSelection(m_selected);
    m_canvas->objectsChanged();
    updateTitle();
    refreshInfo();
}

void CMotionCreator::refreshInfo() {
    // Null when nothing is selected; MotionInfoText then describes the drawing alone.
    const CDrawObj* selected = m_selected ? &m_doc.objects()[*m_selected] : nullptr;
    QStringList html;
    for (const MotionInfoLine& line :
         MotionInfoText::lines(m_doc.objects().size(), selected, m_info.numberFormat))
        html << htmlLine(line);
    m_infoPanel->setHtml(html.join(QStringLiteral("<br>")));
}

} // namespace quendal::gui
