/*
 * Lays out one axis's limit switches on a margin-free line: a stretching caption, then the plus
 * and minus lamps, each after a sign label built from the prefix.
 */
#include "live/limit_switch_row.h"

#include "live/lamp_label.h"

#include <QHBoxLayout>
#include <QLabel>

LimitSwitchRow::LimitSwitchRow(const QString& signPrefix, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_plus(new LampLabel(this)),
      m_minus(new LampLabel(this)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(m_label, 1);
    line->addWidget(new QLabel(signPrefix + "+", this));
    line->addWidget(m_plus);
    line->addWidget(new QLabel(signPrefix + "-", this));
    line->addWidget(m_minus);
}

// first goes to the plus lamp, second to the minus lamp.
void LimitSwitchRow::setLamps(const std::pair<quendal::Lamp, quendal::Lamp>& plusAndMinus) {
    m_plus->setLamp(plusAndMinus.first);
    m_minus->setLamp(plusAndMinus.second);
}
