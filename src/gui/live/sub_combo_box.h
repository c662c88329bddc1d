#pragma once

#include <QComboBox>

// The command entry of direct mode: Enter puts the text on top of the
// history and asks the window to send it.
class CSubComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CSubComboBox(QWidget* parent = nullptr);

signals:
    void enterPressed(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
