#pragma once

#include <QObject>

class CMainFrame;
class CQuendalCommApp;

namespace quendal::gui {
class EditorRunControl;
}

// The Program menu: Start (F5), Pause, Stop (Shift+F5), Single Step (F10),
// Remove all Breakpoints and Variables, routed to the run control of the
// program editor. Every program editor gets its run control when it first
// becomes active.
class RunCommands : public QObject {
    Q_OBJECT
public:
    RunCommands(CQuendalCommApp& app, CMainFrame& frame);

    // The editor whose program runs, else the active program editor.
    quendal::gui::EditorRunControl* target();
    quendal::gui::EditorRunControl* activeEditor();

private:
    void attachToActiveEditor();
    void registerCommands();
    // The Program menu is greyed for controllers that cannot run programs from here.
    void updateExecuteMenu(bool enabled);

    CQuendalCommApp& m_app;
    CMainFrame& m_frame;
};
