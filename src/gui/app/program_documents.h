#pragma once

#include <QObject>

#include <filesystem>

class CMainFrame;
class CQuendalCommApp;

namespace quendal::gui {
class ProgramEditorWidget;
}

// Puts the program editor into the shell: the ".apr" document type, New
// Program, Save, Save As, Print, and the editing commands of the active editor.
class ProgramDocuments : public QObject {
    Q_OBJECT
public:
    ProgramDocuments(CQuendalCommApp& app, CMainFrame& frame);

    quendal::gui::ProgramEditorWidget* activeEditor() const;
    bool open(const std::filesystem::path& file);
    quendal::gui::ProgramEditorWidget* createNew();

private:
    quendal::gui::ProgramEditorWidget* addEditor();
    void registerEditingCommand(int id);

    CQuendalCommApp& m_app;
    CMainFrame& m_frame;
    int m_untitled = 0;
};
