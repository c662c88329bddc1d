/*
 * Routes the open-file and choose-folder requests either to an installed responder function or to
 * a modal QFileDialog. Each call first builds a Request, with the filter turned into the toolkit's
 * form and the suffix without its leading dot. While a responder is set, it alone answers and no
 * window appears. setResponder replaces the single responder kept in a function-local static.
 */
#include "app/file_dialogs.h"

#include "app/file_dialog_filter.h"

#include <QFileDialog>

namespace {

// Made on first use and shared by every call; it starts empty, so dialogs are shown until a
// responder is set.
FileDialogs::Responder& responder() {
    static FileDialogs::Responder instance;
    return instance;
}

} // namespace

void FileDialogs::setResponder(Responder r) {
    responder() = std::move(r);
}

QString FileDialogs::openFile(QWidget* parent, const std::string& filter,
                              const std::string& defaultExtension) {
    // Only one leading dot is removed: ".apr" becomes "apr" for setDefaultSuffix.
    QString suffix = QString::fromStdString(defaultExtension);
    if (suffix.startsWith('.'))
        suffix.remove(0, 1);
    const Request request{Kind::OpenFile, QString(),
                          QString::fromStdString(quendal::FileDialogFilter::toToolkit(filter)),
                          suffix};
    // An empty std::function tests false, so the real dialog runs only when no responder is
    // installed.
    if (responder())
        return responder()(request);
    QFileDialog dialog(parent, request.caption, QString(), request.filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Cancel, or an accept with no selection, gives an empty string, the same answer a responder
    // gives for Cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString FileDialogs::existingFolder(QWidget* parent, const QString& caption) {
    const Request request{Kind::ExistingFolder, caption, QString(), QString()};
    if (responder())
        return responder()(request);
    return QFileDialog::getExistingDirectory(parent, caption);
}
