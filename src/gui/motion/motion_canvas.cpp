/*
 * Paints a plotting widget with a grid, movable axes, the drawing objects, rubber bands and a
 * selection, or, in track mode, a path of points. The objects go into a cached layer image that is
 * redrawn only when the LayerKey built from the view, size, pixel ratio and object list changes.
 * Each paint then only copies that layer and draws the selection on top. Mouse presses choose a
 * gesture that scales or drags an axis inside the widget, or that forwards the press, moves and
 * release to the owner through signals. Each move is measured from the values saved at the press.
 */
#include "motion/motion_canvas.h"

#include "motion/line_stamps.h"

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

QPen objectPen(int pen) {
    return QPen(kPenColours[pen], 1);
}

// The pixels this painter lights for every short line, read back once from
// lines drawn with the objects' pen far from the image's edges.
LineStamps paintedStamps() {
    // The image leaves two pixels of margin beyond the reach on every side, so no lit pixel of any
    // line is clipped. Each of the (2·reach+1)² offsets gets its own pattern, stored relative to
    // the line's start point.
    constexpr int reach = LineStamps::kReach;
    constexpr int start = reach + 2;
    LineStamps stamps;
    QImage image(2 * start + 1, 2 * start + 1, QImage::Format_ARGB32_Premultiplied);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // Each line is drawn on a cleared image, so the pixels read back belong to that line
            // alone.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setPen(objectPen(0));
            painter.drawLine(start, start, start + dx, start + dy);
            painter.end();
            std::vector<PixelPoint> pixels;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) != 0)
                        pixels.push_back({x - start, y - start});
            stamps.set(dx, dy, std::move(pixels));
        }
    }
    return stamps;
}

const LineStamps& lineStamps() {
    // A function-local static: the stamps are painted once, on first use, and are shared by every
    // canvas.
    static const LineStamps stamps = paintedStamps();
    return stamps;
}

} // namespace

MotionCanvas::MotionCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setMinimumSize(200, 100);
}

void MotionCanvas::setObjects(const std::vector<CDrawObj>* objects) {
    m_objects = objects;
    objectsChanged();
}

void MotionCanvas::objectsChanged() {
    ++m_revision;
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
    // A null path turns track mode off again.
    m_geometry.trackMode = path != nullptr;
    update();
}

void MotionCanvas::resizeEvent(QResizeEvent*) {
    // The area is inclusive, so a widget 200 pixels wide gives right = 199.
    m_geometry.area = {0, 0, width() - 1, height() - 1};
}

void MotionCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The opaque-paint attribute set in the constructor means every pixel must be painted here, so
    // the background is filled first.
    painter.fillRect(rect(), m_geometry.trackMode ? Qt::black : Qt::white);
    paintGrid(painter);
    if (m_geometry.trackMode) {
        paintTrack(painter);
        // Track mode shows neither the objects nor the rubber bands.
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
        // The label counts cells from the axis column; with axisColumn 3 and scaleX 10, column 5
        // is labelled 20.
        const double value = (c - g.axisColumn) * g.scaleX;
        painter.drawText(x + 2, height() - 3, QString::number(value, 'g', 6));
    }
    for (int r = 0; r <= g.gridRows(); ++r) {
        const int y = g.area.top + r * CanvasGeometry::kCellHeight;
        painter.drawLine(left, y, width(), y);
        // Rows count downward, so values fall below the axis; with axisRow 2 and scaleY 5, row 4
        // is labelled -10.
        painter.drawText(2, y + 4, QString::number((g.axisRow - r) * g.scaleY, 'g', 5));
    }
    painter.setPen(QPen(g.trackMode ? Qt::white : Qt::black, 1));
    painter.drawLine(g.axisPixelX(), 0, g.axisPixelX(), height());
    painter.drawLine(left, g.axisPixelY(), width(), g.axisPixelY());
}

void MotionCanvas::paintObjects(QPainter& painter) {
    if (!m_objects) {
        // With no objects, nothing counts as painted.
        m_painted = 0;
        return;
    }
    const LayerKey key = layerKey();
    if (!m_layerValid || !(key == m_layerKey)) {
        paintLayer();
        m_layerKey = key;
        m_layerValid = true;
    }
    painter.drawImage(0, 0, m_layer);
    // The selection is drawn over the layer on every paint, and only if its index is still inside
    // the list.
    if (m_selected && *m_selected < m_objects->size())
        paintSelection(painter, (*m_objects)[*m_selected]);
}

MotionCanvas::LayerKey MotionCanvas::layerKey() const {
    // Only called with objects set, because it reads their data pointer. The size and data pointer
    // catch a list that grew or moved, and the revision catches changes made in place.
    return {m_geometry,        size(),    devicePixelRatioF(), m_objects, m_objects->data(),
            m_objects->size(), m_revision};
}

// Arcs beneath, then each pen's lines and pixels: the painter gets one call
// per pen for the lines, and pixels go straight into the layer.
void MotionCanvas::paintLayer() {
    const qreal ratio = devicePixelRatioF();
    // The layer is sized in device pixels, so a 300×200 widget at ratio 2 gets a 600×400 image,
    // and it is reallocated only when that size changes.
    const QSize pixels = size() * ratio;
    if (m_layer.size() != pixels)
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_layer.setDevicePixelRatio(ratio);
    m_layer.fill(Qt::transparent);
    // Stamps and direct pixels hold only where a layer pixel is a canvas pixel.
    const bool direct = ratio == 1.0;
    m_scene.build(m_geometry, *m_objects, width(), height(), direct ? &lineStamps() : nullptr);
    m_painted = m_scene.visibleObjects();
    QPainter painter(&m_layer);
    int currentPen = -1;
    for (const PixelArc& arc : m_scene.arcs()) {
        // Consecutive arcs with the same pen share one setPen call.
        if (arc.pen != currentPen) {
            currentPen = arc.pen;
            painter.setPen(objectPen(arc.pen));
        }
        paintArc(painter, arc);
    }
    for (int pen = 0; pen < CanvasScene::kPens; ++pen) {
        painter.setPen(objectPen(pen));
        m_lines.clear();
        for (const PixelLine& line : m_scene.lines(pen))
            m_lines.emplace_back(qt(line.from), qt(line.to));
        if (!m_lines.empty())
            painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
        // Each pen's pixels come after its lines, so a later pen draws over an earlier one.
        paintPixels(painter, pen, direct);
    }
}

void MotionCanvas::paintPixels(QPainter& painter, int pen, bool direct) {
    const std::vector<PixelPoint>& pixels = m_scene.pixels(pen);
    if (pixels.empty())
        return;
    if (!direct) {
        m_points.clear();
        for (const PixelPoint p : pixels)
            m_points.push_back(qt(p));
        // At ratios other than 1, scene pixels are logical coordinates, so the painter scales
        // them.
        painter.drawPoints(m_points.data(), static_cast<int>(m_points.size()));
        return;
    }
    // The painter's work on the layer is finished before its pixels are set.
    painter.end();
    // All pen colours are opaque, so the plain rgba value is also the premultiplied value the
    // layer format stores.
    const QRgb colour = kPenColours[pen].rgba();
    uchar* bits = m_layer.bits();
    const qsizetype stride = m_layer.bytesPerLine();
    for (const PixelPoint p : pixels)
        reinterpret_cast<QRgb*>(bits + p.y * stride)[p.x] = colour;
    // The painter is begun again so the caller can keep drawing; this resets its pen, which the
    // caller sets again for the next pen.
    painter.begin(&m_layer);
}

void MotionCanvas::paintObject(QPainter& painter, const CDrawObj& obj) const {
    if (obj.isLine()) {
        painter.drawLine(qt(m_geometry.toPixel(obj.start)), qt(m_geometry.toPixel(obj.end)));
        return;
    }
    const PixelArc arc = CanvasScene::pixelArc(m_geometry, obj, 0);
    // A dot stands in for an arc too small to draw as one.
    if (CanvasScene::isPixel(arc))
        painter.drawPoint(qt(arc.centre)); // smaller than a pixel or two: a dot
    else
        paintArc(painter, arc);
}

void MotionCanvas::paintArc(QPainter& painter, const PixelArc& arc) {
    // The bounding rectangle spans twice each radius around the centre; centre (50,40) with rx 10
    // and ry 5 gives a 20×10 box at (40,35). Angles are in sixteenths of a degree.
    painter.drawArc(QRect(arc.centre.x - arc.rx, arc.centre.y - arc.ry, 2 * arc.rx, 2 * arc.ry),
                    arc.startAngle16, arc.sector16);
}

void MotionCanvas::paintSelection(QPainter& painter, const CDrawObj& obj) const {
    // A 2-pixel red copy of the object, then black grab squares at its end points and, for arcs,
    // its centre.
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
    // Starting from the first point makes the first segment zero length, so a one-point path still
    // shows a dot.
    QPoint previous = qt(m_geometry.trackPixel(m_track->front().x, m_track->front().y));
    for (const TrackPoint& p : *m_track) {
        const QPoint here = qt(m_geometry.trackPixel(p.x, p.y));
        painter.drawLine(previous, here);
        previous = here;
    }
    painter.setPen(QPen(Qt::blue, 1));
    // A 5×5 square spanning two pixels on each side of the last point marks it.
    painter.drawRect(QRect(previous - QPoint(2, 2), QSize(5, 5)));
}

void MotionCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // The scales and axis positions at the press are kept so each move computes from them, not
    // from the previous move.
    m_gestureStart = at;
    m_scaleAtStart = m_geometry.scaleX;
    m_scaleYAtStart = m_geometry.scaleY;
    m_axisColumnAtStart = m_geometry.axisColumn;
    m_axisRowAtStart = m_geometry.axisRow;
    // Ctrl takes precedence over an axis hit, and the horizontal axis over the vertical one.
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
        // Restoring the axis from the press before dragging means each move applies the whole
        // travel since the press once, not summed over moves.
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
    // Moves after a non-left press, or after release, do nothing.
    case Gesture::None:
        break;
    }
}

void MotionCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_gesture == Gesture::Owner)
        emit released(event->position().toPoint());
    // Any left release ends the gesture, whichever kind it was.
    m_gesture = Gesture::None;
}

void MotionCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(event->position().toPoint());
}

} // namespace quendal::gui
