/*
 * Maps the program's own icon, button and answer kinds onto QMessageBox and back, and sends every
 * box through one shared responder. When a responder is set, show, about and ask hand it the text
 * and return its answer without any window; otherwise they build a modal box titled with the
 * application's display name.
 */
#include "app/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

using quendal::Answer;
using quendal::Buttons;
using quendal::MessageIcon;

namespace {

// A function-local static, so the responder exists on first use and is shared by all calls; an
// empty function means real boxes are shown.
MessageBoxes::Responder& responder() {
    static MessageBoxes::Responder instance;
    return instance;
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    // None, and any value the cases do not list, fall through to no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Any button other than Cancel, Yes or No, Ok among them, maps to Answer::Ok.
Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Ok;
    }
}

} // namespace

void MessageBoxes::setResponder(Responder r) {
    responder() = std::move(r);
}

void MessageBoxes::show(QWidget* parent, const QString& text, MessageIcon icon) {
    // show is ask with a single Ok button and its answer dropped.
    ask(parent, text, Buttons::Ok, icon);
}

void MessageBoxes::about(QWidget* parent, const QString& text) {
    // The responder is asked with the Ok button and no icon, so a test sees the about text like
    // any other box.
    if (responder()) {
        responder()(text, Buttons::Ok, MessageIcon::None);
        return;
    }
    QMessageBox::about(parent, QApplication::applicationDisplayName(), text);
}

Answer MessageBoxes::ask(QWidget* parent, const QString& text, Buttons buttons, MessageIcon icon) {
    if (responder())
        return responder()(text, buttons, icon);
    QMessageBox box(boxIcon(icon), QApplication::applicationDisplayName(), text,
                    boxButtons(buttons), parent);
    return answerOf(box.exec());
}
