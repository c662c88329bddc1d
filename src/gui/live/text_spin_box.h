#pragma once

#include <QSpinBox>

#include <functional>

// An up-down control with a read-only edit that shows each value in words
// ("1/8  Step", "200 ms"); the arrows and keys still step it.
class TextSpinBox : public QSpinBox {
    Q_OBJECT
public:
    using Text = std::function<QString(int)>;
    explicit TextSpinBox(Text text, QWidget* parent = nullptr);
    // The edit's text once the value's words change (a new scale).
    void refreshText();

protected:
    QString textFromValue(int value) const override;
    // The words are never parsed back: leaving the control keeps its value.
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    Text m_text;
};
