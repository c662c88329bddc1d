#pragma once

#include "live/position_display.h"
#include "motion/canvas_geometry.h"
#include "motion/canvas_scene.h"

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QPainter;

#include <cstdint>
#include <optional>
#include <vector>

namespace quendal::gui {

// The drawing canvas: grid, axes and the drawing objects, painted with
// QPainter; only objects whose bounds meet the visible area are drawn. The
// objects are painted into a layer that is kept while the view, the size
// and the drawing stay as they are, so that rubber bands, selections and
// exposures repaint without going through the drawing again. Its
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
    // To be called after every change of the objects (an object changed in
    // place included): the layer is painted again.
    void objectsChanged();
    void setSelection(std::optional<std::size_t> selected);
    void setRubberLine(std::optional<QLine> line);
    void setRubberRect(std::optional<QRect> rect);
    // Track mode: the path to draw (x, y in axis units), last point marked.
    void setTrackPath(const std::deque<TrackPoint>* path);

    // Objects drawn by the last paint of the layer (for tests and benchmarks).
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
    void paintLayer();
    void paintPixels(QPainter& painter, int pen, bool direct);
    void paintTrack(QPainter& painter) const;
    void paintObject(QPainter& painter, const CDrawObj& obj) const;
    static void paintArc(QPainter& painter, const PixelArc& arc);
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

    // What the layer shows: it is painted again when any of this changes.
    struct LayerKey {
        CanvasGeometry geometry;
        QSize size;
        qreal pixelRatio = 0.0;
        const std::vector<CDrawObj>* objects = nullptr;
        // Growing or shrinking the list shows without a call to objectsChanged().
        const CDrawObj* first = nullptr;
        std::size_t count = 0;
        std::uint64_t revision = 0;
        friend bool operator==(const LayerKey&, const LayerKey&) = default;
    };
    LayerKey layerKey() const;

    CanvasScene m_scene;
    QImage m_layer;
    LayerKey m_layerKey;
    bool m_layerValid = false;
    std::uint64_t m_revision = 0;
    // Kept between paints so that painting allocates nothing once they have grown.
    std::vector<QLine> m_lines;
    std::vector<QPoint> m_points; // pixels handed to the painter on high-density screens
};

} // namespace quendal::gui
