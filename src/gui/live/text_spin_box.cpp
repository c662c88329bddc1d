/*
 * Shows each value only as the words its function returns; typed text is always accepted and never
 * parsed back, so only stepping changes the value.
 */
#include "live/text_spin_box.h"

#include <QLineEdit>

TextSpinBox::TextSpinBox(Text text, QWidget* parent) : QSpinBox(parent), m_text(std::move(text)) {
    lineEdit()->setReadOnly(true);
}

void TextSpinBox::refreshText() {
    lineEdit()->setText(textFromValue(value()));
}

QString TextSpinBox::textFromValue(int value) const {
    return m_text(value);
}

int TextSpinBox::valueFromText(const QString&) const {
    return value();
}

QValidator::State TextSpinBox::validate(QString&, int&) const {
    return QValidator::Acceptable;
}
