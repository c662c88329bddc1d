#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CMainFrame;
class CQuendalCommApp;
class QWidget;

// Puts the document editors into the shell: the program, parameter and
// register file types by extension, their New commands, Save, Save As,
// Print, and the editing commands of the active program editor.
class DocumentWindows : public QObject {
    Q_OBJECT
public:
    DocumentWindows(CQuendalCommApp& app, CMainFrame& frame);

    // One kind of document window and how the shell drives it.
    struct Kind {
        std::string name;      // "Programm": also the stem of new documents' titles
        std::string extension; // ".apr"
        std::string filter;    // "Programm Dateien (*.apr)"
        int newCommand;
        std::function<QWidget*()> create;
        std::function<bool(QWidget*, const std::filesystem::path&)> openFile;
        std::function<bool(QWidget*, const std::string& title)> openNew;
        std::function<bool(QWidget*, const std::filesystem::path&)> saveAs;
        std::function<std::filesystem::path(QWidget*)> currentPath; // empty when never saved
        int untitled = 0;
    };

    QWidget* activeDocument(const Kind** kind = nullptr) const;
    bool open(Kind& kind, const std::filesystem::path& file);
    // nullptr, and no window left behind, when the new document cannot be
    // made (a parameter editor without its default file).
    QWidget* createNew(Kind& kind);
    // A new window of the kind whose New command this is: for parameters and
    // registers it takes a received set waiting in the application state.
    QWidget* createNew(int newCommand);
    // A new program window from the program just received (AppState's
    // receivedLines, titled transferName); clears programReceived.
    QWidget* openReceivedProgram();

private:
    void addKinds();
    void registerCommands();
    void registerEditingCommand(int id);
    QWidget* addWindow(Kind& kind);
    void discardWindow(QWidget* editor);
    void save(bool askForName);
    void rememberSaved(const std::filesystem::path& file);

    CQuendalCommApp& m_app;
    CMainFrame& m_frame;
    std::vector<Kind> m_kinds;
};
