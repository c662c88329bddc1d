#pragma once

#include "live/position_display.h"
#include "motion/canvas_geometry.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QPainter;

#include <optional>
#include <vector>

namespace quendal::gui {

// The drawing canvas: grid, axes and the drawing objects, painted with
// QPainter; only objects whose bounds meet the visible area are drawn. Its
// own gestures: Ctrl + left drag scales, a press near an axis drags it.
// Other presses go to the owner through the signals. In track mode it draws
// a path of integer points (the position display).
class MotionCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MotionCanvas(QWidget* parent = nullptr);

    CanvasGeometry& geometry() { return m_geometry; }
    const CanvasGeometry& geometry() const { return m_geometry; }

    void setObjects(const std::vector<CDrawObj>* objects);
    void setSelection(std::optional<std::size_t> selected);
    void setRubberLine(std::optional<QLine> line);
    void setRubberRect(std::optional<QRect> rect);
    // Track mode: the path to draw (x, y in axis units), last point marked.
    void setTrackPath(const std::deque<TrackPoint>* path);

    // Objects drawn by the last paint (for tests and benchmarks).
    std::size_t paintedObjects() const { return m_painted; }

signals:
    void pressed(QPoint position, Qt::KeyboardModifiers modifiers);
    void moved(QPoint position);
    void released(QPoint position);
    void doubleClicked(QPoint position);
    void scalesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Gesture { None, Scale, HorizontalAxis, VerticalAxis, Owner };

    void paintGrid(QPainter& painter) const;
    void paintObjects(QPainter& painter);
    void paintTrack(QPainter& painter) const;
    void paintObject(QPainter& painter, const CDrawObj& obj) const;
    void paintSelection(QPainter& painter, const CDrawObj& obj) const;

    CanvasGeometry m_geometry;
    const std::vector<CDrawObj>* m_objects = nullptr;
    const std::deque<TrackPoint>* m_track = nullptr;
    std::optional<std::size_t> m_selected;
    std::optional<QLine> m_rubberLine;
    std::optional<QRect> m_rubberRect;
    Gesture m_gesture = Gesture::None;
    QPoint m_gestureStart;
    double m_scaleAtStart = 0.0;
    double m_scaleYAtStart = 0.0;
    int m_axisColumnAtStart = 0;
    int m_axisRowAtStart = 0;
    std::size_t m_painted = 0;
    // Lines of each pen gathered for one drawLines call; kept between
    // paints so that painting allocates nothing once they have grown.
    std::vector<QLine> m_batch[3];
    // Objects smaller than a pixel become dots, each pixel drawn once.
    std::vector<QPoint> m_dots[3];
    std::vector<unsigned char> m_dotDrawn;

    bool dot(PixelPoint p, int pen);
};

} // namespace quendal::gui
