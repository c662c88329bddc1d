#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// A bar in one of two modes: 1, busy, a block running back and forth every
// 100 ms; 2, progress, filled from the left in proportion to the position.
class CKCBusyProgressCtrl : public QWidget {
    Q_OBJECT
public:
    enum Mode { Busy = 1, Progress = 2 };

    explicit CKCBusyProgressCtrl(QWidget* parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    void setRange(int lower, int upper);
    void setPosition(int position);
    int position() const { return m_position; }
    void setBarColour(const QColor& colour);
    QColor barColour() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();

    Mode m_mode = Progress;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    int m_block = 0;
    int m_blockStep = 1;
    QColor m_bar{0, 0, 160};
    QTimer m_animation;
};
