/*
 * Asks for a save path with the platform's save dialog, and runs the save-or-discard check before
 * an editor closes. For a modified document without a file, that check uses this same dialog to
 * pick a path.
 */
#include "documents/save_path_dialog.h"

#include "documents/document_saver.h"
#include "documents/text_document.h"

#include <QCloseEvent>

#include <QFile>
#include <QFileDialog>

namespace quendal::gui {

std::optional<std::filesystem::path> SavePathDialog::ask(QWidget* parent, const std::string& title,
                                                         const QString& filter,
                                                         const std::string& extension) {
    const QString name =
        QFileDialog::getSaveFileName(parent, QString(), QString::fromStdString(title), filter);
    // An empty name means the dialog was cancelled, and nullopt tells the caller there is nowhere
    // to save.
    if (name.isEmpty())
        return std::nullopt;
    // QFile::encodeName gives the name in the local 8-bit file-name encoding before it becomes a
    // std::filesystem path. DocumentSaver adds the kind's extension when the name needs it.
    return DocumentSaver::withDefaultExtension(
        std::filesystem::path(QFile::encodeName(name).toStdString()), extension);
}

void SavePathDialog::confirmClose(QWidget* editor, TextDocument& document, Operator& op,
                                  const QString& filter, const std::string& extension,
                                  QCloseEvent* event) {
    const bool mayClose = DocumentSaver::confirmClose(document, op, [&] {
        return ask(editor, document.title(), filter, extension);
    });
    // The window's modified mark is refreshed whatever the answer, because a save made inside
    // confirmClose can change the document's modified state.
    editor->setWindowModified(document.isModified());
    // Ignoring the event keeps the editor open whenever confirmClose answered false.
    event->setAccepted(mayClose);
}

} // namespace quendal::gui
