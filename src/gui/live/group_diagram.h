#pragma once

#include <QWidget>

namespace quendal {
class FahrBetrieb;
}

// The axis icons of the operation window: a click puts an axis into group 1
// or out of it, a double click into group 2; brackets join group members.
class GroupDiagram : public QWidget {
    Q_OBJECT
public:
    GroupDiagram(quendal::FahrBetrieb& logic, double sx, double sy, QWidget* parent = nullptr);
    // The axis whose icon holds `point`, 0 for none.
    int axisAt(const QPoint& point) const;
    QRect iconRect(int axis) const;

signals:
    void groupsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void drawBracket(QPainter& painter, int upper, int lower, int group) const;

    quendal::FahrBetrieb& m_logic;
    double m_sx;
    double m_sy;
};
