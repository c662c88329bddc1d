#pragma once

#include <QPushButton>
#include <QTimer>

// A button that jogs while the left mouse button holds it. The hold ends,
// and held() goes false, on the release wherever the pointer is, and when
// the button loses the mouse grab, its focus or its visibility; dragging
// back over the button never starts a second jog.
class JogButton : public QPushButton {
    Q_OBJECT
public:
    explicit JogButton(QWidget* parent = nullptr);
    bool held() const { return m_held; }

signals:
    void holdStarted();
    void holdEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void endHold();
    void watchGrab();

    bool m_held = false;
    QTimer m_grabWatch;
};
