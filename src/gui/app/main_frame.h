#pragma once

#include "app/operator.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <vector>

class CQuendalCommApp;
class LiveView;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolBar;

// The main window: multiple-document area, menus and tool bars carrying the
// command ids, the nine-pane status bar with the progress pane, and the
// routing of commands to whoever handles them. A command nobody handles yet
// is shown disabled.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using EnabledTest = std::function<bool()>;
    using LiveViewFactory = std::function<LiveView*()>;

    explicit CMainFrame(CQuendalCommApp& app);
    ~CMainFrame() override;

    // --- commands ---
    void registerCommand(int id, Handler handler, EnabledTest enabled = {});
    QAction* action(int id) const;
    // Runs a command as if chosen from the menu; false when disabled or unknown.
    bool runCommand(int id);
    void updateCommandStates();
    void retranslate();
    // False once the window was closed: long procedures stop quietly.
    bool alive() const { return m_alive; }

    // --- status bar ---
    void setPaneText(quendal::StatusPane pane, const QString& text);
    QString paneText(quendal::StatusPane pane) const;
    void beginProgress(const QString& text, int lower, int upper);
    void setProgress(int position);
    void stepProgress();
    void endProgress();
    bool progressActive() const;
    QProgressBar* progressBar() const { return m_progress; }
    // The "Abbruch" button while a controller search runs, else null.
    QPushButton* searchCancelButton() const { return m_cancelButton; }

    // --- tool bars ---
    QToolBar* standardBar() const { return m_standardBar; }
    QToolBar* addressBar() const { return m_addressBar; }
    QToolBar* commBar() const { return m_commBar; }
    QToolBar* runBar() const { return m_runBar; }
    void refreshAddressButtons();

    // --- child windows ---
    QMdiArea* mdiArea() const { return m_mdi; }
    void registerLiveView(const QString& className, LiveViewFactory factory);
    bool hasLiveView(const QString& className) const {
        return m_liveFactories.count(className) != 0;
    }
    // The live-window commands: only with an open link; one window of each kind.
    QMdiSubWindow* openLiveWindow(int commandId);
    QMdiSubWindow* findLiveWindowByCaption(const QString& caption) const;
    QMdiSubWindow* findLiveWindowByClass(const QString& className) const;
    void saveWindowPositions();
    void loadWindowPositions();
    // Shows a new document window at the size its content asks for, as far as the area allows.
    void showNewWindow(QMdiSubWindow* sub);
    // Window › Tile and Window › Cascade; the main window keeps its size.
    void arrangeWindows(bool tiled);
    // The main window's place and size as the operator left it, or 80 % of
    // the screen the first time.
    void restorePlacement();

    void runControllerSearch();
    void showInterfaceSheet();
    void openHelp();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createActions();
    void createMenus();
    void fillMenu(QMenu* menu, const std::vector<int>& entries);
    void createToolBars();
    void createStatusBar();
    void registerShellCommands();
    void rebuildRecentFiles();
    QMdiSubWindow* createLiveWindow(const QString& className);
    QAction* makeAction(int id);

    CQuendalCommApp& m_app;
    QMdiArea* m_mdi;
    std::map<int, QAction*> m_actions;
    std::map<int, Handler> m_handlers;
    std::map<int, EnabledTest> m_enabledTests;
    std::vector<std::pair<QMenu*, int>> m_menus; // menu and its index in the table (or marker)
    QMenu* m_recentMenu = nullptr;
    std::map<QString, LiveViewFactory> m_liveFactories;
    QToolBar* m_standardBar = nullptr;
    QToolBar* m_addressBar = nullptr;
    QToolBar* m_commBar = nullptr;
    QToolBar* m_runBar = nullptr;
    std::vector<QLabel*> m_panes;
    QWidget* m_cancelPane = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_searchCancelled = false;
    bool m_alive = true;
    bool m_restoreAborted = false;
};
