#include "motion/motion_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quendal::gui {

namespace {

const QColor kPenColours[] = {QColor(0, 198, 255), QColor(54, 186, 51), QColor(60, 60, 60)};
const QColor kGridColour(180, 180, 180);

QPoint qt(PixelPoint p) {
    return {p.x, p.y};
}

PixelPoint px(QPoint p) {
    return {p.x(), p.y()};
}

} // namespace

MotionCanvas::MotionCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setMinimumSize(200, 100);
}

void MotionCanvas::setObjects(const std::vector<CDrawObj>* objects) {
    m_objects = objects;
    update();
}

void MotionCanvas::setSelection(std::optional<std::size_t> selected) {
    m_selected = selected;
    update();
}

void MotionCanvas::setRubberLine(std::optional<QLine> line) {
    m_rubberLine = line;
    update();
}

void MotionCanvas::setRubberRect(std::optional<QRect> rect) {
    m_rubberRect = rect;
    update();
}

void MotionCanvas::setTrackPath(const std::deque<TrackPoint>* path) {
    m_track = path;
    m_geometry.trackMode = path != nullptr;
    update();
}

void MotionCanvas::resizeEvent(QResizeEvent*) {
    m_geometry.area = {0, 0, width() - 1, height() - 1};
}

void MotionCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_geometry.trackMode ? Qt::black : Qt::white);
    paintGrid(painter);
    if (m_geometry.trackMode) {
        paintTrack(painter);
        return;
    }
    paintObjects(painter);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    if (m_rubberLine)
        painter.drawLine(*m_rubberLine);
    if (m_rubberRect)
        painter.drawRect(*m_rubberRect);
}

void MotionCanvas::paintGrid(QPainter& painter) const {
    const CanvasGeometry& g = m_geometry;
    painter.setPen(kGridColour);
    const int left = g.area.left + CanvasGeometry::kLeftMargin;
    for (int c = 0; c <= g.gridColumns(); ++c) {
        const int x = left + c * CanvasGeometry::kCellWidth;
        painter.drawLine(x, 0, x, height());
        const double value = (c - g.axisColumn) * g.scaleX;
        painter.drawText(x + 2, height() - 3, QString::number(value, 'g', 6));
    }
    for (int r = 0; r <= g.gridRows(); ++r) {
        const int y = g.area.top + r * CanvasGeometry::kCellHeight;
        painter.drawLine(left, y, width(), y);
        painter.drawText(2, y + 4, QString::number((g.axisRow - r) * g.scaleY, 'g', 5));
    }
    painter.setPen(QPen(g.trackMode ? Qt::white : Qt::black, 1));
    painter.drawLine(g.axisPixelX(), 0, g.axisPixelX(), height());
    painter.drawLine(left, g.axisPixelY(), width(), g.axisPixelY());
}

void MotionCanvas::paintObjects(QPainter& painter) {
    m_painted = 0;
    if (!m_objects)
        return;
    for (int pen = 0; pen < 3; ++pen) {
        m_batch[pen].clear();
        m_dots[pen].clear();
    }
    m_dotDrawn.assign(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()), 0);
    // The visible area in drawing units; objects whose bounds miss it are skipped.
    const DrawPoint a = m_geometry.toPoint({0, 0});
    const DrawPoint b = m_geometry.toPoint({width(), height()});
    const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const double minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    int currentPen = -1;
    for (const CDrawObj& obj : *m_objects) {
        const int pen = std::clamp(obj.pen, 0, 2);
        if (obj.isLine()) {
            if (std::max(obj.start.x, obj.end.x) < minX ||
                std::min(obj.start.x, obj.end.x) > maxX ||
                std::max(obj.start.y, obj.end.y) < minY || std::min(obj.start.y, obj.end.y) > maxY)
                continue;
            const PixelPoint from = m_geometry.toPixel(obj.start);
            const PixelPoint to = m_geometry.toPixel(obj.end);
            ++m_painted;
            if (std::abs(from.x - to.x) <= 1 && std::abs(from.y - to.y) <= 1) {
                dot(from, pen); // a line of one or two pixels is its end points
                dot(to, pen);
                continue;
            }
            const QLine line(qt(from), qt(to));
            std::vector<QLine>& batch = m_batch[pen];
            // A line that repeats the pixels of the one before adds nothing.
            if (batch.empty() || batch.back() != line)
                batch.push_back(line);
        } else if (obj.isArc()) {
            if (obj.centre.x + obj.radius < minX || obj.centre.x - obj.radius > maxX ||
                obj.centre.y + obj.radius < minY || obj.centre.y - obj.radius > maxY)
                continue;
            ++m_painted;
            const PixelPoint c = m_geometry.toPixel(obj.centre);
            const PixelPoint corner =
                m_geometry.toPixel({obj.centre.x + obj.radius, obj.centre.y + obj.radius});
            if (corner.x - c.x <= 1 && c.y - corner.y <= 1) {
                dot(c, pen);
                continue;
            }
            if (pen != currentPen) {
                currentPen = pen;
                painter.setPen(QPen(kPenColours[pen], 1));
            }
            paintObject(painter, obj);
        }
    }
    for (int pen = 0; pen < 3; ++pen) {
        painter.setPen(QPen(kPenColours[pen], 1));
        if (!m_batch[pen].empty())
            painter.drawLines(m_batch[pen].data(), static_cast<int>(m_batch[pen].size()));
        if (!m_dots[pen].empty())
            painter.drawPoints(m_dots[pen].data(), static_cast<int>(m_dots[pen].size()));
    }
    if (m_selected && *m_selected < m_objects->size())
        paintSelection(painter, (*m_objects)[*m_selected]);
}

bool MotionCanvas::dot(PixelPoint p, int pen) {
    if (p.x < 0 || p.y < 0 || p.x >= width() || p.y >= height())
        return false;
    unsigned char& drawn =
        m_dotDrawn[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width()) +
                   static_cast<std::size_t>(p.x)];
    if (drawn & (1u << pen))
        return false;
    drawn |= static_cast<unsigned char>(1u << pen);
    m_dots[pen].push_back(qt(p));
    return true;
}

void MotionCanvas::paintObject(QPainter& painter, const CDrawObj& obj) const {
    if (obj.isLine()) {
        painter.drawLine(qt(m_geometry.toPixel(obj.start)), qt(m_geometry.toPixel(obj.end)));
        return;
    }
    const PixelPoint c = m_geometry.toPixel(obj.centre);
    const PixelPoint corner =
        m_geometry.toPixel({obj.centre.x + obj.radius, obj.centre.y + obj.radius});
    const int rx = corner.x - c.x;
    const int ry = c.y - corner.y;
    if (rx <= 1 && ry <= 1) {
        painter.drawPoint(qt(c)); // smaller than a pixel or two: a dot
        return;
    }
    painter.drawArc(QRect(c.x - rx, c.y - ry, 2 * rx, 2 * ry),
                    static_cast<int>(std::lround(obj.startAngle * 16.0)),
                    static_cast<int>(std::lround(obj.sector * 16.0)));
}

void MotionCanvas::paintSelection(QPainter& painter, const CDrawObj& obj) const {
    painter.setPen(QPen(Qt::red, 2));
    paintObject(painter, obj);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    auto square = [&](DrawPoint p) {
        const PixelRect r = m_geometry.grabSquare(p);
        painter.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
    };
    square(obj.start);
    square(obj.end);
    if (obj.isArc())
        square(obj.centre);
}

void MotionCanvas::paintTrack(QPainter& painter) const {
    if (!m_track || m_track->empty())
        return;
    painter.setPen(QPen(QColor(255, 255, 0), 1));
    QPoint previous = qt(m_geometry.trackPixel(m_track->front().x, m_track->front().y));
    for (const TrackPoint& p : *m_track) {
        const QPoint here = qt(m_geometry.trackPixel(p.x, p.y));
        painter.drawLine(previous, here);
        previous = here;
    }
    painter.setPen(QPen(Qt::blue, 1));
    painter.drawRect(QRect(previous - QPoint(2, 2), QSize(5, 5)));
}

void MotionCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    m_gestureStart = at;
    m_scaleAtStart = m_geometry.scaleX;
    m_scaleYAtStart = m_geometry.scaleY;
    m_axisColumnAtStart = m_geometry.axisColumn;
    m_axisRowAtStart = m_geometry.axisRow;
    if (event->modifiers() & Qt::ControlModifier)
        m_gesture = Gesture::Scale;
    else if (m_geometry.nearHorizontalAxis(px(at)))
        m_gesture = Gesture::HorizontalAxis;
    else if (m_geometry.nearVerticalAxis(px(at)))
        m_gesture = Gesture::VerticalAxis;
    else {
        m_gesture = Gesture::Owner;
        emit pressed(at, event->modifiers());
    }
}

void MotionCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QPoint travel = at - m_gestureStart;
    switch (m_gesture) {
    case Gesture::Scale:
        // Dragging to the left enlarges the scale; in track mode each axis on its own.
        m_geometry.scaleX = std::max(1.0, m_scaleAtStart - travel.x());
        m_geometry.scaleY = m_geometry.trackMode ? std::max(1.0, m_scaleYAtStart + travel.y())
                                                 : m_geometry.scaleX / 2.0;
        emit scalesChanged();
        update();
        break;
    case Gesture::HorizontalAxis:
        m_geometry.axisRow = m_axisRowAtStart;
        m_geometry.dragAxes(0, travel.y());
        update();
        break;
    case Gesture::VerticalAxis:
        m_geometry.axisColumn = m_axisColumnAtStart;
        m_geometry.dragAxes(travel.x(), 0);
        update();
        break;
    case Gesture::Owner:
        emit moved(at);
        break;
    case Gesture::None:
        break;
    }
}

void MotionCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_gesture == Gesture::Owner)
        emit released(event->position().toPoint());
    m_gesture = Gesture::None;
}

void MotionCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(event->position().toPoint());
}

} // namespace quendal::gui
