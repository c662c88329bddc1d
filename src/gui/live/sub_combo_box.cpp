#include "live/sub_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>

CSubComboBox::CSubComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // The history is kept by the window; the combo box must not add entries itself.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxCount(1000);
    // An inline completion from the history would change what is sent.
    setCompleter(nullptr);
}

void CSubComboBox::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && !(event->modifiers() & Qt::AltModifier)) {
        emit recallRequested(event->key() == Qt::Key_Up);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Queued, as a posted window message: the key is processed normally first.
        const QString text = currentText();
        QMetaObject::invokeMethod(
            this, [this, text] { emit enterPressed(text); }, Qt::QueuedConnection);
    }
    QComboBox::keyPressEvent(event);
}
