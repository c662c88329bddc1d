#pragma once

#include <QComboBox>

// The command entry of direct mode: Enter puts the text on top of the
// history and asks the window to send it; Up and Down ask for the previous
// or next command of the history. Nothing completes the typed text.
class CSubComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CSubComboBox(QWidget* parent = nullptr);

signals:
    void enterPressed(const QString& text);
    void recallRequested(bool older);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
