#pragma once

#include "live/lamp_rules.h"

#include <QWidget>

#include <utility>

class LampLabel;
class QLabel;

// The limit switches of one axis: its label, then the plus lamp and the
// minus lamp, each after its sign ("X+" or "+").
class LimitSwitchRow : public QWidget {
    Q_OBJECT
public:
    // `signPrefix` goes before "+" and "-" ("X", or empty).
    LimitSwitchRow(const QString& signPrefix, QWidget* parent);

    QLabel* label() const { return m_label; }
    LampLabel* lamp(bool plus) const { return plus ? m_plus : m_minus; }
    void setLamps(const std::pair<quendal::Lamp, quendal::Lamp>& plusAndMinus);

private:
    QLabel* m_label;
    LampLabel* m_plus;
    LampLabel* m_minus;
};
