#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file and folder dialogs of the procedures go through here, so tests can
// answer them in advance instead of facing a modal window.
class FileDialogs {
public:
    enum class Kind { OpenFile, ExistingFolder };
    struct Request {
        Kind kind;
        QString caption;
        QString filter; // the toolkit's form: "Programm Dateien (*.apr);;Alle Dateien (*.*)"
        QString defaultSuffix;
    };
    // Returns the chosen path, or an empty string for Cancel.
    using Responder = std::function<QString(const Request& request)>;

    // An existing file; `filter` in the procedures' "A|*.a|B|*.*||" form.
    static QString openFile(QWidget* parent, const std::string& filter,
                            const std::string& defaultExtension);
    static QString existingFolder(QWidget* parent, const QString& caption);

    // While set, no dialog is shown: the responder sees the request and answers.
    static void setResponder(Responder responder);
};
