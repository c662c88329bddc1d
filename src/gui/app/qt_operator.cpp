/*
 * Carries out the core's operator calls with Qt: messages and questions go through MessageBoxes,
 * name, file and list choices through modal dialogs, and progress and status text through the main
 * frame. The frame pointer is a QPointer, so once the window is destroyed the progress and status
 * calls do nothing and mainWindowAlive reports false.
 */
#include "app/qt_operator.h"

#include "app/file_dialogs.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/ui_text.h"
#include "transfer/busy_wait_dialog.h"
#include "transfer/c_dlg_prog_name.h"
#include "transfer/c_dlg_rec_program.h"

#include <QCoreApplication>

using namespace quendal;

void QtOperator::message(const std::string& text, MessageIcon icon) {
    MessageBoxes::show(m_frame, QString::fromStdString(text), icon);
}

Answer QtOperator::question(const std::string& text, Buttons buttons, MessageIcon icon) {
    return MessageBoxes::ask(m_frame, QString::fromStdString(text), buttons, icon);
}

std::optional<std::string> QtOperator::askProgramName(const std::string& proposal, int maxLength) {
    CDlgProgName dialog(proposal, maxLength, m_frame);
    // Cancelling gives nullopt.
    if (!dialog.run())
        return std::nullopt;
    return dialog.name();
}

std::optional<std::filesystem::path> QtOperator::chooseOpenFile(const std::string& filter,
                                                                const std::string& defaultExt) {
    const QString file = FileDialogs::openFile(m_frame, filter, defaultExt);
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

std::vector<int> QtOperator::chooseFromList(const ListRequest& request) {
    CDlgRecProgram dialog(request, m_frame);
    // Cancelling gives an empty list of rows.
    if (!dialog.run())
        return {};
    return dialog.selectedRows();
}

void QtOperator::progressBegin(int textId, int lower, int upper) {
    // Skipped without a frame, so the core may report progress before setMainFrame or after the
    // window is gone.
    if (m_frame)
        m_frame->beginProgress(uiText(textId), lower, upper);
}

void QtOperator::progressSetPosition(int position) {
    if (m_frame)
        m_frame->setProgress(position);
}

void QtOperator::progressStep() {
    if (m_frame)
        m_frame->stepProgress();
}

void QtOperator::progressEnd() {
    if (m_frame)
        m_frame->endProgress();
}

bool QtOperator::progressActive() const {
    // False whenever there is no frame.
    return m_frame && m_frame->progressActive();
}

void QtOperator::statusText(StatusPane pane, const std::string& text) {
    if (m_frame)
        m_frame->setPaneText(pane, QString::fromStdString(text));
}

void QtOperator::busyWait(int captionId, int textId, std::chrono::milliseconds interval,
                          const std::function<bool()>& poll) {
    // Runs modally until the dialog closes; the interval and poll function go to BusyWaitDialog
    // unchanged.
    BusyWaitDialog dialog(uiText(captionId), uiText(textId), interval, poll, m_frame);
    dialog.exec();
}

void QtOperator::pump() {
    // Handles the pending events once and returns, so a core loop that calls pump keeps the window
    // repainting and input arriving.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool QtOperator::mainWindowAlive() const {
    // isNull catches a deleted window; alive catches one that was closed but still exists.
    return !m_frame.isNull() && m_frame->alive();
}
