/*
 * Paints the axis icons in a strip cut from the form's pixel layout and turns clicks on them into
 * FahrBetrieb group changes. Form coordinates are scaled by sx and sy, and then the scaled strip
 * origin is subtracted. Icons run from axis 1 up to the first axis that is not present, each
 * showing the lamp image of its group. After a click the widget repaints and emits groupsChanged.
 */
#include "live/group_diagram.h"

#include "live/fahr_betrieb.h"
#include "live/lamp_images.h"

#include <QMouseEvent>
#include <QPainter>

using quendal::FahrBetrieb;

namespace {
// The strip's left and top edge in the form's pixel coordinates.
constexpr double kLeft = 534;
constexpr double kTop = 30;
} // namespace

GroupDiagram::GroupDiagram(FahrBetrieb& logic, double sx, double sy, QWidget* parent)
    : QWidget(parent), m_logic(logic), m_sx(sx), m_sy(sy) {
    // Covers form x 534…563 and y 30…200, with +1 keeping the last scaled pixel; with sx = 1.5 the
    // width is int(29 × 1.5) + 1 = 44.
    setFixedSize(int((563 - kLeft) * sx) + 1, int((200 - kTop) * sy) + 1);
}

QRect GroupDiagram::iconRect(int axis) const {
    const int x = int(540 * m_sx) - int(kLeft * m_sx);
    // groupIconTop takes a zero-based index, hence axis - 1.
    const int y = FahrBetrieb::groupIconTop(axis - 1, m_sy) - int(kTop * m_sy);
    return QRect(QPoint(x, y), QPoint(int(556 * m_sx) - int(kLeft * m_sx), y + int(15 * m_sy)));
}

int GroupDiagram::axisAt(const QPoint& point) const {
    // Stops at the first absent axis, as paintEvent does, so only drawn icons take clicks.
    for (int axis = 1; axis <= FahrBetrieb::kMaxAxes && m_logic.present(axis); ++axis)
        if (iconRect(axis).contains(point))
            return axis;
    return 0;
}

void GroupDiagram::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const int axis = axisAt(event->position().toPoint())) {
            m_logic.clickGroup(axis);
            update();
            emit groupsChanged();
        }
    }
    QWidget::mousePressEvent(event);
}

void GroupDiagram::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const int axis = axisAt(event->position().toPoint())) {
            m_logic.doubleClickGroup(axis);
            update();
            emit groupsChanged();
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

void GroupDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Indexed by group 0…2; group 0 is never bracketed, so its slot only records.
    int last[3] = {0, 0, 0}; // the last axis seen of each group
    for (int axis = 1; axis <= FahrBetrieb::kMaxAxes && m_logic.present(axis); ++axis) {
        const int group = m_logic.group(axis);
        painter.drawPixmap(iconRect(axis).topLeft(),
                           LampImages::image(static_cast<quendal::Lamp>(group)));
        // Each member is joined to the previous member of its group, so three members of group 1
        // give two brackets.
        if (group != 0 && last[group] != 0)
            drawBracket(painter, last[group], axis, group);
        last[group] = axis;
    }
}

// Three segments joining the middles of two icons: black on the left for
// group 1, blue on the right for group 2.
void GroupDiagram::drawBracket(QPainter& painter, int upper, int lower, int group) const {
    const int top = iconRect(upper).top() + int(7 * m_sy);
    const int bottom = iconRect(lower).top() + int(7 * m_sy);
    const auto x = [this](double form) { return int(form * m_sx) - int(kLeft * m_sx); };
    painter.setPen(QPen(group == 1 ? Qt::black : Qt::blue, 1));
    const int from = group == 1 ? x(538) : x(557);
    const int out = group == 1 ? x(535) : x(560);
    const int in = group == 1 ? x(539) : x(556);
    painter.drawLine(from, top, out, top);
    painter.drawLine(out, top, out, bottom);
    painter.drawLine(out, bottom, in, bottom);
}
