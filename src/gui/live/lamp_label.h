#pragma once

#include "live/lamp_rules.h"

#include <QLabel>

// One status lamp; clicking it emits clicked() (output lamps switch their output).
class LampLabel : public QLabel {
    Q_OBJECT
public:
    explicit LampLabel(QWidget* parent = nullptr);
    void setLamp(quendal::Lamp lamp);
    quendal::Lamp lamp() const { return m_lamp; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    quendal::Lamp m_lamp = quendal::Lamp::Grey;
};
