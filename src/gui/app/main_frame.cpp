/*
 * Builds the shell's main window: one QAction per command id, menus and tool bars laid out from
 * the command table, a nine-pane status bar with a progress bar, and an MDI area for live and
 * document windows. A command is a handler plus an optional enabled test. runCommand, opened menus
 * and a 250 ms timer recompute every action's enabled and checked state from these, the controller
 * type and the connection mode. Live windows come from factories keyed by class name and are found
 * again by caption. The document, transfer, card, run, network and power command objects are built
 * in the constructor and given this frame.
 */
#include "app/main_frame.h"

#include "app/address_images.h"
#include "app/build_info.h"
#include "app/command_availability.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/document_windows.h"
#include "app/help_window.h"
#include "app/live_window_kind.h"
#include "app/message_boxes.h"
#include "transfer/c_dlg_fw_update.h"
#include "app/quendal_comm_app.h"
#include "app/run_commands.h"
#include "app/string_ids.h"
#include "app/ui_text.h"
#include "app/window_arrangement.h"
#include "app/window_positions.h"
#include "link/controller_reset.h"
#include "link/controller_search.h"
#include "link/ctcp_settings.h"
#include "link/ctcp_settings_strg.h"
#include "link/dlg_interface.h"
#include "link/firmware_information.h"
#include "link/interface_sheet.h"
#include "live/c_fahr_betrieb.h"
#include "live/c_io_mon_qra.h"
#include "live/c_io_monitor.h"
#include "live/c_status_erweitert.h"
#include "link/network_commands.h"
#include "link/port_watch.h"
#include "live/c_show_position.h"
#include "live/direkt_betrieb.h"
#include "live/power_commands.h"
#include "transfer/card_commands.h"
#include "transfer/transfer_commands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

using namespace quendal;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

Language currentLanguage() {
    return StringTable::instance().language();
}

constexpr int kPaneCount = 9;
// Minimum pane widths in pixels; pane 3 has 0, is left unsized and alone gets stretch 1 in
// createStatusBar, so it takes the spare width.
constexpr int kPaneWidths[kPaneCount] = {285, 197, 100, 0, 70, 185, 40, 40, 40};

} // namespace

CMainFrame::CMainFrame(CQuendalCommApp& app) : m_app(app), m_mdi(new QMdiArea(this)) {
    setObjectName("MainFrame");
    setWindowTitle("Quendal-Vode");
    setCentralWidget(m_mdi);
    setAcceptDrops(true);
    // Actions come first because menus and tool bars look them up by id in m_actions.
    createActions();
    createMenus();
    createToolBars();
    createStatusBar();
    // registerCommand calls updateCommandStates, which reads the three tool bars and the status
    // bar, so no command may be registered before those exist.
    registerShellCommands();
    // Factories are only stored here; each lambda reads the application's link, state and op when
    // createLiveWindow calls it.
    registerLiveView("CDirektBetrieb", [this] { return new CDirektBetrieb(m_app.link()); });
    registerLiveView("CFahrBetrieb", [this] {
        return new CFahrBetrieb(m_app.link(), m_app.state(), m_app.op());
    });
    registerLiveView("CIoMonitor", [this] {
        return new CIoMonitor(m_app.link(), m_app.state(), m_app.op());
    });
    registerLiveView("CIoMonQRA", [this] {
        return new CIoMonQRA(m_app.link(), m_app.state(), m_app.op());
    });
    registerLiveView("CStatusErweitert", [this] {
        return new CStatusErweitert(m_app.link(), m_app.state(), m_app.op());
    });
    registerLiveView("CShowPosition", [this] {
        return new CShowPosition(m_app.link(), m_app.op(), m_app.state(), m_app.settings().store());
    });
    auto* documents = new DocumentWindows(m_app, *this);
    // TransferCommands is given the document windows and CardCommands the transfer commands, which
    // sets the order of construction.
    new CardCommands(m_app, *this, *new TransferCommands(m_app, *this, *documents));
    new RunCommands(m_app, *this);
    new NetworkCommands(m_app, *this);
    registerCommand(cmd::FirmwareUpdate, [this] {
        CDlgFWUpdate dialog(m_app, this);
        dialog.exec();
    });
    new PowerCommands(m_app, *this);
    new PortWatch(m_app, this);
    // Menu titles were created empty in createMenus; this sets every text for the current
    // language.
    retranslate();
    // Tool bar buttons follow state changes made outside commands, as on idle.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &CMainFrame::updateCommandStates);
    idle->start(250);
}

CMainFrame::~CMainFrame() = default;

// --- commands ---------------------------------------------------------------

QAction* CMainFrame::makeAction(int id) {
    // The id is kept as action data and in the object name, e.g. id 57 gives "command57".
    // Triggering goes through runCommand, so the enabled check applies alike to menu, tool bar and
    // shortcut.
    auto* action = new QAction(this);
    action->setData(id);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
    m_actions[id] = action;
    return action;
}

void CMainFrame::createActions() {
    for (const CommandText& command : CommandTable::commands())
        makeAction(command.id);
    for (int id = cmd::Address0; id <= cmd::Address15; ++id)
        makeAction(id)->setCheckable(true);
    for (int i = 0; i < static_cast<int>(RecentFiles::kSize); ++i)
        makeAction(cmd::RecentFile1 + i);
    // These ids are expected to have actions already; their entries are dereferenced without a
    // check.
    for (int id : {cmd::TypeQraWra, cmd::TypeVkl, cmd::TypePrqAlpha, cmd::LanguageGerman,
                   cmd::LanguageEnglish, cmd::ViewToolBar, cmd::ViewAddressBar, cmd::ViewCommBar,
                   cmd::ViewStatusBar})
        m_actions[id]->setCheckable(true);
    m_actions[cmd::FileOpen]->setShortcut(QKeySequence::Open);
    m_actions[cmd::FileSave]->setShortcut(QKeySequence::Save);
    m_actions[cmd::FilePrint]->setShortcut(QKeySequence::Print);
}

// Unlike indexing m_actions, an unknown id gives nullptr here.
QAction* CMainFrame::action(int id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// Makes the action on demand for ids outside the command table. It replaces any earlier handler
// for the id, and an earlier enabled test stays in place when none is passed.
void CMainFrame::registerCommand(int id, Handler handler, EnabledTest enabled) {
    if (!action(id))
        makeAction(id);
    m_handlers[id] = std::move(handler);
    if (enabled)
        m_enabledTests[id] = std::move(enabled);
    updateCommandStates();
}

// Returns false when the id has no action or no handler, or is disabled. States are refreshed
// first, so the decision uses current state rather than the last timer tick.
bool CMainFrame::runCommand(int id) {
    QAction* command = action(id);
    const auto handler = m_handlers.find(id);
    if (!command || handler == m_handlers.end())
        return false;
    updateCommandStates();
    if (!command->isEnabled())
        return false;
    handler->second();
    // A handler such as Exit can run closeEvent, which clears m_alive; no state update follows
    // then.
    if (m_alive)
        updateCommandStates();
    return true;
}

void CMainFrame::updateCommandStates() {
    const ControllerType type = m_app.state().controllerType;
    const ConnectionMode mode = m_app.link().mode;
    for (const auto& [id, command] : m_actions) {
        const auto test = m_enabledTests.find(id);
        // Enabled only with a handler, with a passing test when one exists, and when
        // CommandAvailability does not rule the id out for this controller type and connection
        // mode.
        const bool enabled = m_handlers.count(id) != 0 &&
                             (test == m_enabledTests.end() || test->second()) &&
                             !CommandAvailability::disabledFor(id, type, mode);
        command->setEnabled(enabled);
    }
    m_actions[cmd::TypeQraWra]->setChecked(type == ControllerType::QraWra);
    m_actions[cmd::TypeVkl]->setChecked(type == ControllerType::Vkl);
    m_actions[cmd::TypePrqAlpha]->setChecked(type == ControllerType::PrqAlpha);
    m_actions[cmd::LanguageGerman]->setChecked(currentLanguage() == Language::German);
    m_actions[cmd::LanguageEnglish]->setChecked(currentLanguage() == Language::English);
    // isVisibleTo(this) reports whether the bar would show with the frame, so the check mark is
    // right even while the frame is hidden.
    m_actions[cmd::ViewToolBar]->setChecked(m_standardBar->isVisibleTo(this));
    m_actions[cmd::ViewAddressBar]->setChecked(m_addressBar->isVisibleTo(this));
    m_actions[cmd::ViewCommBar]->setChecked(m_commBar->isVisibleTo(this));
    m_actions[cmd::ViewStatusBar]->setChecked(statusBar()->isVisibleTo(this));
    // Only the action at checkedIndex is checked; an index outside 0 to kCount-1 leaves all of
    // them unchecked.
    const int checked = m_app.busAddress().checkedIndex();
    for (int n = 0; n < BusAddress::kCount; ++n)
        m_actions[cmd::Address0 + n]->setChecked(n == checked);
}

void CMainFrame::refreshAddressButtons() {
    // The icons mark selectedIndex, which is read apart from checkedIndex used for the check
    // marks.
    const int selected = m_app.busAddress().selectedIndex();
    for (int n = 0; n < BusAddress::kCount; ++n)
        m_actions[cmd::Address0 + n]->setIcon(AddressImages::icon(n, n == selected));
    updateCommandStates();
}

// --- menus and tool bars -----------------------------------------------------

void CMainFrame::createMenus() {
    // Top menus are stored with their position in mainMenu (0, 1, ...) and submenus with their
    // entry code. retranslate takes any non-negative number as a mainMenu position, so this holds
    // only while submenu codes are negative.
    const auto& menus = CommandTable::mainMenu();
    for (std::size_t i = 0; i < menus.size(); ++i) {
        QMenu* menu = menuBar()->addMenu(QString());
        m_menus.emplace_back(menu, static_cast<int>(i));
        fillMenu(menu, menus[i].entries);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    }
}

// Entries are tried in order: separator, table submenu (filled recursively), controller type,
// address, recent files, then plain action. An id that matches none of these and has no action is
// skipped.
void CMainFrame::fillMenu(QMenu* menu, const std::vector<int>& entries) {
    for (const int entry : entries) {
        if (entry == menu::Separator) {
            menu->addSeparator();
        } else if (const MenuDefinition* definition = CommandTable::submenu(entry)) {
            QMenu* sub = menu->addMenu(QString());
            m_menus.emplace_back(sub, entry);
            fillMenu(sub, definition->entries);
            connect(sub, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
        } else if (entry == menu::ControllerTypeMenu) {
            QMenu* sub = menu->addMenu(QString());
            m_menus.emplace_back(sub, entry);
            // The type entries go through the plain-action branch of the recursive call.
            fillMenu(sub, {cmd::TypeQraWra, cmd::TypeVkl, cmd::TypePrqAlpha});
        } else if (entry == menu::AddressMenu) {
            QMenu* sub = menu->addMenu(QString());
            m_menus.emplace_back(sub, entry);
            for (int id = cmd::Address0; id <= cmd::Address15; ++id)
                sub->addAction(m_actions[id]);
        } else if (entry == menu::RecentFiles) {
            m_recentMenu = menu->addMenu(QString());
            m_menus.emplace_back(m_recentMenu, entry);
            // The recent list is not filled here but rebuilt each time the menu opens.
            connect(m_recentMenu, &QMenu::aboutToShow, this, &CMainFrame::rebuildRecentFiles);
        } else if (QAction* command = action(entry)) {
            menu->addAction(command);
        }
    }
}

// The RecentFile actions are reused. Only the first entries.size() get text and go into the menu;
// e.g. two entries give "&1 a.apr" and "&2 b.apr", reachable with keys 1 and 2.
void CMainFrame::rebuildRecentFiles() {
    m_recentMenu->clear();
    const auto& entries = m_app.recentFiles().entries();
    for (std::size_t i = 0; i < RecentFiles::kSize; ++i) {
        QAction* command = m_actions[cmd::RecentFile1 + static_cast<int>(i)];
        if (i >= entries.size())
            continue;
        // A "&" in a file name is shown, not taken for the menu's shortcut marker.
        QString name = qs(entries[i]);
        name.replace('&', QStringLiteral("&&"));
        command->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        m_recentMenu->addAction(command);
    }
    // An empty list leaves the submenu disabled.
    m_recentMenu->setEnabled(!entries.empty());
}

void CMainFrame::createToolBars() {
    QStyle* style = QApplication::style();
    m_standardBar = addToolBar("standard");
    m_standardBar->setObjectName("ToolBar101");
    m_actions[cmd::NewProgram]->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    m_actions[cmd::FileOpen]->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    m_actions[cmd::FileSave]->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    m_actions[cmd::Help]->setIcon(style->standardIcon(QStyle::SP_DialogHelpButton));
    for (int id : {cmd::NewProgram, cmd::FileOpen, cmd::FileSave, cmd::Help})
        m_standardBar->addAction(m_actions[id]);

    // The address bar docks beside the standard bar.
    m_addressBar = addToolBar("address");
    m_addressBar->setObjectName("ToolBar140");
    for (int id = cmd::Address0; id <= cmd::Address15; ++id)
        m_addressBar->addAction(m_actions[id]);

    // The communication and run bars start a new row under the standard and address bars.
    addToolBarBreak();
    m_commBar = addToolBar("communication");
    m_commBar->setObjectName("ToolBar151");
    m_actions[cmd::SendProgram]->setIcon(style->standardIcon(QStyle::SP_ArrowUp));
    m_actions[cmd::ReceiveProgram]->setIcon(style->standardIcon(QStyle::SP_ArrowDown));
    m_actions[cmd::DirectMode]->setIcon(style->standardIcon(QStyle::SP_ComputerIcon));
    m_actions[cmd::InterfaceParameters]->setIcon(style->standardIcon(QStyle::SP_DriveNetIcon));
    m_actions[cmd::SearchController]->setIcon(
        style->standardIcon(QStyle::SP_FileDialogContentsView));
    m_actions[cmd::FirmwareInformation]->setIcon(
        style->standardIcon(QStyle::SP_MessageBoxInformation));
    for (int id : {cmd::SendProgram, cmd::ReceiveProgram, cmd::DirectMode, cmd::InterfaceParameters,
                   cmd::SearchController, cmd::FirmwareInformation})
        m_commBar->addAction(m_actions[id]);

    m_runBar = addToolBar("run");
    m_runBar->setObjectName("ToolBar172");
    m_actions[cmd::ProgramStart]->setIcon(style->standardIcon(QStyle::SP_MediaPlay));
    m_actions[cmd::ProgramPause]->setIcon(style->standardIcon(QStyle::SP_MediaPause));
    m_actions[cmd::ProgramExit]->setIcon(style->standardIcon(QStyle::SP_MediaStop));
    m_actions[cmd::ProgramSingleStep]->setIcon(style->standardIcon(QStyle::SP_MediaSkipForward));
    for (int id : {cmd::ProgramStart, cmd::ProgramPause, cmd::ProgramExit, cmd::ProgramSingleStep})
        m_runBar->addAction(m_actions[id]);
    // The run bar starts hidden; no View command here toggles it.
    m_runBar->hide();
}

void CMainFrame::createStatusBar() {
    // Panes 4 to 8 get a sunken frame; panes 0 to 3 stay plain.
    for (int i = 0; i < kPaneCount; ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        if (kPaneWidths[i] > 0)
            pane->setMinimumWidth(kPaneWidths[i]);
        if (i > 3)
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panes.push_back(pane);
    }
    // Pane 1 carries the progress bar, pane 2 the search's cancel button.
    m_progress = new QProgressBar(m_panes[1]);
    m_progress->setTextVisible(false);
    m_progress->hide();
    auto* progressLayout = new QHBoxLayout(m_panes[1]);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(m_progress);
    m_cancelPane = m_panes[2];
    auto* cancelLayout = new QHBoxLayout(m_cancelPane);
    cancelLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kPaneCount; ++i)
        statusBar()->addPermanentWidget(m_panes[static_cast<std::size_t>(i)], i == 3 ? 1 : 0);
    m_panes[6]->setText("CAP");
    m_panes[7]->setText("NUM");
    m_panes[8]->setText("SCRL");
    // The key-state panes are shown disabled, and nothing here enables them.
    for (int i = 6; i < kPaneCount; ++i)
        m_panes[static_cast<std::size_t>(i)]->setEnabled(false);
}

// --- status bar --------------------------------------------------------------

void CMainFrame::setPaneText(StatusPane pane, const QString& text) {
    const auto index = static_cast<std::size_t>(pane);
    // A pane outside the created range is ignored.
    if (index >= m_panes.size())
        return;
    QLabel* label = m_panes[index];
    label->setText(text);
    // The type and connection panes show all of their text, however long the port name.
    if (pane == StatusPane::ControllerType || pane == StatusPane::Connection) {
        // E.g. text 120 px wide, frame 1 px, average character 7 px: 120 + 2 + 7 = 129, and the
        // pane keeps the larger of 129 and its table width.
        const int needed = label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth() +
                           label->fontMetrics().averageCharWidth();
        label->setMinimumWidth(std::max(kPaneWidths[index], needed));
    }
}

QString CMainFrame::paneText(StatusPane pane) const {
    const auto index = static_cast<std::size_t>(pane);
    return index < m_panes.size() ? m_panes[index]->text() : QString();
}

// A visible progress bar is what progressActive tests; while it shows, status tips and retranslate
// leave the message pane alone.
void CMainFrame::beginProgress(const QString& text, int lower, int upper) {
    setPaneText(StatusPane::Message, text);
    m_progress->setRange(lower, upper);
    m_progress->setValue(lower);
    m_progress->show();
}

void CMainFrame::setProgress(int position) {
    // Out-of-range positions are clamped; with range 0 to 10, setProgress(12) shows 10, and
    // stepProgress at the maximum stays there.
    m_progress->setValue(std::clamp(position, m_progress->minimum(), m_progress->maximum()));
}

void CMainFrame::stepProgress() {
    setProgress(m_progress->value() + 1);
}

void CMainFrame::endProgress() {
    m_progress->hide();
}

bool CMainFrame::progressActive() const {
    return !m_progress->isHidden();
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // The tip is taken even while progress runs, so the base class never shows it; an empty
        // tip restores the Ready text.
        if (!progressActive())
            setPaneText(StatusPane::Message, tip.isEmpty() ? uiText(sid::Ready) : tip);
        return true;
    }
    return QMainWindow::event(event);
}

// --- language ----------------------------------------------------------------

void CMainFrame::retranslate() {
    const Language language = currentLanguage();
    for (const auto& [id, command] : m_actions) {
        // Recent-file actions are skipped because their text is the file name set in
        // rebuildRecentFiles.
        if (id >= cmd::RecentFile1 && id < cmd::RecentFile1 + static_cast<int>(RecentFiles::kSize))
            continue;
        command->setText(qs(CommandTable::menuText(id, language)));
        command->setStatusTip(qs(CommandTable::prompt(id, language)));
        command->setToolTip(qs(CommandTable::toolTip(id, language)));
    }
    const auto& menus = CommandTable::mainMenu();
    for (const auto& [menu, index] : m_menus)
        menu->setTitle(index >= 0 ? qs(CommandTable::menuTitle(
                                        menus[static_cast<std::size_t>(index)], language))
                                  : qs(CommandTable::submenuTitle(index, language)));
    if (!progressActive())
        setPaneText(StatusPane::Message, uiText(sid::Ready));
    // Live captions depend on the controller type, and findLiveWindowByCaption matches on them, so
    // titles are renewed with the language.
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        auto* view = qobject_cast<LiveView*>(sub->widget());
        if (!view)
            continue;
        if (const LiveWindowKind* kind =
                LiveWindowKinds::byClassName(view->className().toStdString()))
            sub->setWindowTitle(
                qs(LiveWindowKinds::captionOf(*kind, m_app.state().controllerType)));
        view->retranslate();
    }
    updateCommandStates();
}

// --- live windows ------------------------------------------------------------

void CMainFrame::registerLiveView(const QString& className, LiveViewFactory factory) {
    m_liveFactories[className] = std::move(factory);
}

QMdiSubWindow* CMainFrame::findLiveWindowByCaption(const QString& caption) const {
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->windowTitle() == caption)
            return sub;
    return nullptr;
}

QMdiSubWindow* CMainFrame::findLiveWindowByClass(const QString& className) const {
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (auto* view = qobject_cast<LiveView*>(sub->widget());
            view && view->className() == className)
            return sub;
    return nullptr;
}

// A live window keeps the size of its form: no sizing border, no maximise box.
// The title bar draws its close button only along with the system menu.
QMdiSubWindow* CMainFrame::createLiveWindow(const QString& className) {
    // Null when the class has no registered factory or no LiveWindowKind.
    const auto factory = m_liveFactories.find(className);
    const LiveWindowKind* kind = LiveWindowKinds::byClassName(className.toStdString());
    if (factory == m_liveFactories.end() || !kind)
        return nullptr;
    LiveView* view = factory->second();
    auto* sub =
        m_mdi->addSubWindow(view, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(qs(LiveWindowKinds::captionOf(*kind, m_app.state().controllerType)));
    // Fixed at its size hint; arrangeWindows recognises such windows by equal minimum and maximum
    // size.
    sub->setFixedSize(sub->sizeHint());
    sub->show();
    // The move comes after show, once the window is placed in the area.
    if (view->opensAtOrigin())
        sub->move(0, 0);
    m_mdi->setActiveSubWindow(sub);
    return sub;
}

QMdiSubWindow* CMainFrame::openLiveWindow(int commandId) {
    ControllerLink& link = m_app.link();
    // A serial link counts as open when its port is open; any other mode needs connected.
    const bool linkOpen = link.mode == ConnectionMode::Serial ? link.portOpen : link.connected;
    if (!linkOpen) {
        MessageBoxes::show(this, uiText(sid::InterfaceNotOpen), MessageIcon::Error);
        return nullptr;
    }
    const LiveWindowKind* kind =
        LiveWindowKinds::forCommand(commandId, m_app.state().controllerType);
    if (!kind)
        return nullptr;
    // A window with the same caption is activated instead of making a second one.
    if (QMdiSubWindow* open = findLiveWindowByCaption(
            qs(LiveWindowKinds::captionOf(*kind, m_app.state().controllerType)))) {
        m_mdi->setActiveSubWindow(open);
        return open;
    }
    return createLiveWindow(
        QString::fromUtf8(kind->className.data(), static_cast<qsizetype>(kind->className.size())));
}

// Only live views are kept, in creation order, each with class name and top-left corner.
void CMainFrame::saveWindowPositions() {
    std::vector<WindowPositions::OpenWindow> windows;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (auto* view = qobject_cast<LiveView*>(sub->widget()))
            windows.push_back({view->className().toStdString(), sub->pos().x(), sub->pos().y()});
    WindowPositions(m_app.settings()).save(windows);
}

void CMainFrame::loadWindowPositions() {
    // Cleared before the plan runs; if it becomes set while a window is being made, the rest of
    // the plan is dropped.
    m_restoreAborted = false;
    const auto plan = WindowPositions(m_app.settings()).restorePlan(m_app.state().controllerType);
    for (const WindowPositions::Placement& place : plan) {
        const QString className = qs(place.className);
        QMdiSubWindow* sub = findLiveWindowByClass(className);
        if (!sub) {
            sub = createLiveWindow(className);
            if (m_restoreAborted)
                return;
        }
        if (!sub)
            continue;
        const QSize area = m_mdi->viewport()->size();
        // The stored place is passed through withinArea with the window's size and the current
        // viewport size before the move.
        const auto reachable = WindowPositions::withinArea(place, sub->width(), sub->height(),
                                                           area.width(), area.height());
        sub->move(reachable.left, reachable.top);
    }
}

void CMainFrame::showNewWindow(QMdiSubWindow* sub) {
    if (!sub)
        return;
    // The size hint is cut to the viewport; e.g. a hint of 800x600 in a 640x700 viewport gives
    // 640x600.
    sub->resize(sub->sizeHint().boundedTo(m_mdi->viewport()->size()));
    sub->show();
}

void CMainFrame::arrangeWindows(bool tiled) {
    std::vector<QMdiSubWindow*> windows;
    std::vector<WindowArrangement::Window> boxes;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        // Hidden and minimised windows are left out; maximised ones are restored first so their
        // geometry can be set.
        if (!sub->isVisible() || sub->isMinimized())
            continue;
        if (sub->isMaximized())
            sub->showNormal();
        const bool fixed = sub->minimumSize() == sub->maximumSize();
        // A fixed window keeps its size and is passed as not resizable; others start from their
        // size hint.
        const QSize size = fixed ? sub->size() : sub->sizeHint();
        windows.push_back(sub);
        boxes.push_back({size.width(), size.height(), !fixed});
    }
    const QSize area = m_mdi->viewport()->size();
    // Each cascade step moves by the height of a title bar.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const auto placements =
        tiled ? WindowArrangement::tile(boxes, area.width(), area.height())
              : WindowArrangement::cascade(boxes, area.width(), area.height(), step);
    // Placements come back in the order of the boxes, so index i belongs to windows[i].
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(placements[i].left, placements[i].top, placements[i].width,
                                placements[i].height);
}

void CMainFrame::restorePlacement() {
    const auto saved = m_app.store().readString("Window", "MainWindow");
    // The geometry is stored Base64-encoded under Window/MainWindow by closeEvent.
    if (saved && restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*saved))))
        return;
    const QRect screen = this->screen()->availableGeometry();
    // Without a usable saved geometry: 80% of the available screen, centred; e.g. 1920x1040 gives
    // 1536x832.
    const QSize size = screen.size() * 0.8;
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen));
}

// --- controller search, sheet, help ------------------------------------------

void CMainFrame::runControllerSearch() {
    // Refused while a progress bar shows or the port is closed.
    if (progressActive() || !m_app.link().portOpen)
        return;
    m_searchCancelled = false;
    m_cancelButton = new QPushButton("Abbruch", m_cancelPane);
    m_cancelButton->setObjectName("SearchCancel1150");
    QFont small = m_cancelButton->font();
    small.setPointSize(8);
    m_cancelButton->setFont(small);
    m_cancelPane->layout()->addWidget(m_cancelButton);
    // The Cancel button only sets the flag, which the search polls through hooks.cancelled.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { m_searchCancelled = true; });

    ControllerSearch::Hooks hooks;
    hooks.selectAddress = [this](int index) {
        m_app.busAddress().select(index);
        refreshAddressButtons();
    };
    hooks.storePortParams = [this](const std::string& params) {
        m_app.settings().setComParameter(params);
    };
    hooks.cancelled = [this] { return m_searchCancelled; };
    hooks.showConnection = [this] { m_app.linkSettings().showSerialConnection(); };
    // The search runs inside this call; if the frame is destroyed meanwhile, self becomes null and
    // no member is touched afterwards.
    QPointer<CMainFrame> self(this);
    ControllerSearch(m_app.link(), m_app.op(), hooks).run();
    if (!self)
        return;
    delete m_cancelButton;
    m_cancelButton = nullptr;
    m_app.linkSettings().showSerialConnection();
}

void CMainFrame::showInterfaceSheet() {
    InterfaceSheet sheet(m_app.link(), this);
    sheet.addPage(new CDlgInterface(m_app.link(), m_app.linkSettings(), m_app.state(), &sheet));
    sheet.addPage(
        new CTCPSettings(m_app.link(), m_app.state(), m_app.settings(), m_app.op(), &sheet));
    // The third page is added only for the Vkl controller type.
    if (m_app.state().controllerType == ControllerType::Vkl)
        sheet.addPage(new CTCPSettingsStrg(m_app.link(), m_app.state(), m_app.settings(),
                                           m_app.op(), &sheet));
    sheet.showPageOfCurrentMode();
    sheet.exec();
    // The sheet is modal, so states are recomputed only after it closes.
    updateCommandStates();
}

void CMainFrame::openHelp() {
    HelpWindow::showFor(this, currentLanguage());
}

// --- shell commands ----------------------------------------------------------

void CMainFrame::registerShellCommands() {
    CQuendalCommApp& app = m_app;
    registerCommand(cmd::Exit, [this] { close(); });
    registerCommand(
        cmd::FileOpen,
        [this, &app] {
            // The filter of each document type is joined with ";;", the dialog's separator; with
            // no types the command is disabled.
            QStringList filters;
            for (const auto& type : app.documentTypes().types())
                filters << qs(type.filter);
            const QString file =
                QFileDialog::getOpenFileName(this, QString(), QString(), filters.join(";;"));
            if (!file.isEmpty())
                app.openDocument(file);
        },
        [&app] { return !app.documentTypes().types().empty(); });
    for (int i = 0; i < static_cast<int>(RecentFiles::kSize); ++i)
        registerCommand(
            cmd::RecentFile1 + i,
            [&app, i] {
                const auto& entries = app.recentFiles().entries();
                // An index past the list does nothing; the enabled test disables such entries as
                // well.
                if (static_cast<std::size_t>(i) >= entries.size())
                    return;
                // A copy: opening moves the entry to the front of the list.
                const std::string file = entries[static_cast<std::size_t>(i)];
                // Only a failed open passes the name to forgetIfMissing.
                if (!app.openDocument(qs(file)))
                    app.recentFiles().forgetIfMissing(file);
            },
            [&app, i] { return static_cast<std::size_t>(i) < app.recentFiles().entries().size(); });
    registerCommand(cmd::ViewToolBar,
                    [this] { m_standardBar->setVisible(!m_standardBar->isVisible()); });
    registerCommand(cmd::ViewAddressBar,
                    [this] { m_addressBar->setVisible(!m_addressBar->isVisible()); });
    registerCommand(cmd::ViewCommBar, [this] { m_commBar->setVisible(!m_commBar->isVisible()); });
    registerCommand(cmd::ViewStatusBar,
                    [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    registerCommand(cmd::WindowCascade, [this] { arrangeWindows(false); });
    registerCommand(cmd::WindowTile, [this] { arrangeWindows(true); });
    registerCommand(cmd::TypeQraWra, [&app] { app.setControllerType(ControllerType::QraWra); });
    registerCommand(cmd::TypeVkl, [&app] { app.setControllerType(ControllerType::Vkl); });
    registerCommand(cmd::TypePrqAlpha, [&app] { app.setControllerType(ControllerType::PrqAlpha); });
    for (int n = 0; n < BusAddress::kCount; ++n)
        registerCommand(cmd::Address0 + n, [this, &app, n] {
            app.busAddress().select(n);
            refreshAddressButtons();
        });
    registerCommand(cmd::InterfaceParameters, [this] { showInterfaceSheet(); });
    registerCommand(
        cmd::SearchController, [this] { runControllerSearch(); },
        [this] { return !progressActive(); });
    registerCommand(cmd::FirmwareInformation, [this, &app] {
        // When collect returns no report, nothing is shown.
        if (const auto report = FirmwareInformation::collect(app.link()))
            MessageBoxes::show(this, qs(*report), MessageIcon::Information);
    });
    registerCommand(cmd::Reset, [&app] { resetController(app.link()); });
    for (int id : {cmd::DirectMode, cmd::Operation, cmd::IoMonitor, cmd::StatusMonitor,
                   cmd::PositionDisplay})
        registerCommand(
            id, [this, id] { openLiveWindow(id); },
            [this, &app, id] {
                const LiveWindowKind* kind =
                    LiveWindowKinds::forCommand(id, app.state().controllerType);
                return kind && hasLiveView(qs(std::string(kind->className)));
            });
    registerCommand(cmd::SaveWindowPositions, [this] { saveWindowPositions(); });
    registerCommand(cmd::LoadWindowPositions, [this] { loadWindowPositions(); });
    registerCommand(cmd::LanguageGerman, [&app] { app.setLanguage(Language::German); });
    registerCommand(cmd::LanguageEnglish, [&app] { app.setLanguage(Language::English); });
    registerCommand(cmd::Help, [this] { openHelp(); });
    registerCommand(cmd::About, [this] {
        // The About text is filled with version, build and licence.
        MessageBoxes::about(
            this, qs(formatText(quendal::tr(sid::AboutText),
                                {BuildInfo::version(), BuildInfo::build(), BuildInfo::licence()})));
    });
}

// --- window events -----------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event) {
    // One window at a time: a Cancel in a save question stops the closing
    // there, before any further document is asked about or closed.
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (!sub->close()) {
            event->ignore();
            return;
        }
    // Reached only after every subwindow agreed to close; from here runCommand skips its update
    // after the handler.
    m_alive = false;
    // Saved under the key that restorePlacement reads back.
    m_app.store().writeString("Window", "MainWindow", saveGeometry().toBase64().toStdString());
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted; dropEvent then opens only the local files and passes
    // over the rest.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            m_app.openDocument(url.toLocalFile());
    event->acceptProposedAction();
}
