#include "app/qt_operator.h"

#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/ui_text.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace quendal;

void QtOperator::message(const std::string& text, MessageIcon icon) {
    MessageBoxes::show(m_frame, QString::fromStdString(text), icon);
}

Answer QtOperator::question(const std::string& text, Buttons buttons, MessageIcon icon) {
    return MessageBoxes::ask(m_frame, QString::fromStdString(text), buttons, icon);
}

std::optional<std::string> QtOperator::askProgramName(const std::string& proposal, int maxLength) {
    QInputDialog dialog(m_frame);
    dialog.setLabelText(QString::fromStdString(proposal.empty() ? std::string("Name") : proposal));
    dialog.setTextValue(QString::fromStdString(proposal));
    dialog.setWindowTitle(QCoreApplication::applicationName());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().left(maxLength).toStdString();
}

std::optional<std::filesystem::path> QtOperator::chooseOpenFile(const std::string& filter,
                                                                const std::string& defaultExt) {
    QFileDialog dialog(m_frame, QString(), QString(), QString::fromStdString(filter));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::vector<int> QtOperator::chooseFromList(const ListRequest& request) {
    QDialog dialog(m_frame);
    dialog.setWindowTitle(QString::fromStdString(request.caption));
    auto* label = new QLabel(QString::fromStdString(request.label), &dialog);
    auto* list = new QListWidget(&dialog);
    list->setSelectionMode(request.multiple ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
    for (const std::string& item : request.items)
        list->addItem(QString::fromStdString(item));
    auto* status = new QLabel(QString::fromStdString(request.statusLine), &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(status);
    layout->addWidget(buttons);
    std::vector<int> picked;
    if (dialog.exec() != QDialog::Accepted)
        return picked;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            picked.push_back(row);
    return picked;
}

void QtOperator::progressBegin(int textId, int lower, int upper) {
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
    return m_frame && m_frame->progressActive();
}

void QtOperator::statusText(StatusPane pane, const std::string& text) {
    if (m_frame)
        m_frame->setPaneText(pane, QString::fromStdString(text));
}

void QtOperator::pump() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool QtOperator::mainWindowAlive() const {
    return !m_frame.isNull();
}
