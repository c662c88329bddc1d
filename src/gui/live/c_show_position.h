#pragma once

#include "live/live_view.h"
#include "live/position_display.h"

#include <QPoint>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class StaleLabel;
class QTimer;

namespace quendal {
class ControllerLink;
class Operator;
class ProfileStore;
struct AppState;
namespace gui {
class MotionCanvas;
}
} // namespace quendal

// The position display: polls the X and Y positions and draws the path the
// axes travel on the drawing canvas in track mode. Holding the left button
// near a canvas edge shifts the view every 250 ms. Reads only.
class CShowPosition : public LiveView {
    Q_OBJECT
public:
    CShowPosition(quendal::ControllerLink& link, quendal::Operator& op, quendal::AppState& state,
                  quendal::ProfileStore& settings, QWidget* parent = nullptr);
    ~CShowPosition() override;

    QString className() const override { return QStringLiteral("CShowPosition"); }
    void retranslate() override;

    // Opening (once; it also runs by itself when the event loop first turns):
    // false when the window closes (no axis count or no position).
    bool initialUpdate();
    void pollOnce();
    bool polling() const;

    quendal::PositionDisplay& display() { return m_display; }
    quendal::gui::MotionCanvas* canvas() const { return m_canvas; }
    QLineEdit* divisorField(bool y) const;
    QSpinBox* updateTime() const { return m_updateTime; }
    QLabel* staleLabel() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyDivisors();
    void clearView();
    void borderShift(QPoint at);
    void closeFrame();

    quendal::PositionDisplay m_display;
    quendal::gui::MotionCanvas* m_canvas;
    QLineEdit* m_divisorX;
    QLineEdit* m_divisorY;
    QSpinBox* m_updateTime;
    QPushButton* m_set;
    QPushButton* m_clear;
    QPushButton* m_close;
    QTimer* m_poll;
    QTimer* m_shift;
    StaleLabel* m_stale;
    QPoint m_shiftDirection;
    bool m_opened = false;
};
