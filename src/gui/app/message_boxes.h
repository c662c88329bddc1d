#pragma once

#include "app/operator.h"

#include <QString>

#include <functional>

class QWidget;

// Every message box of the program goes through here, so tests can answer
// them in advance instead of facing a modal window.
class MessageBoxes {
public:
    using Responder = std::function<quendal::Answer(const QString& text, quendal::Buttons buttons,
                                                    quendal::MessageIcon icon)>;

    static void show(QWidget* parent, const QString& text, quendal::MessageIcon icon);
    // The about box, with the application's icon.
    static void about(QWidget* parent, const QString& text);
    static quendal::Answer ask(QWidget* parent, const QString& text, quendal::Buttons buttons,
                               quendal::MessageIcon icon);

    // While set, no box is shown: the responder sees the text and answers.
    static void setResponder(Responder responder);
};
