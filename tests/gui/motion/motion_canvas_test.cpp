/*
 * Checks MotionCanvas pixel by pixel against a reference painted with QPainter over the canvas's
 * empty grid. testDrawing makes a seeded drawing of lines and arcs, paintedOneByOne paints each
 * object on its own in a fixed order, and rendered produces the canvas's own picture; when the two
 * disagree, firstDifference names the first pixel that differs. A data-driven test compares them
 * at three zooms, and a second test checks that the canvas's kept layer follows in-place edits,
 * view changes, a shrinking list and a resize.
 */
#include "motion/motion_canvas.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <random>

using namespace quendal;
using namespace quendal::gui;

namespace {

// Indexed by each object's pen, 0 to 2; the reference matches the canvas only if the canvas uses
// the same colour for each index.
const QColor kPens[] = {QColor(0, 198, 255), QColor(54, 186, 51), QColor(60, 60, 60)};

// Lines from 1 to 20 pixels long in every direction, some of them across
// the canvas edges, a few long lines, and arcs from a pixel to a quarter of
// the canvas, in all three pens.
std::vector<CDrawObj> testDrawing() {
    // A fixed seed gives the same drawing on every run, so a failure repeats.
    std::mt19937 random(17);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    std::vector<CDrawObj> objects;
    for (int i = 0; i < 800; ++i) {
        const DrawPoint from{uniform(-1500, 9000), uniform(-4000, 3000)};
        // Every fifth line may reach 4000 units in each direction, the rest 400.
        const double reach = i % 5 == 0 ? 4000 : 400;
        objects.push_back(CDrawObj::line(
            from, from + DrawPoint{uniform(-reach, reach), uniform(-reach, reach)}, i % 3));
    }
    // Arcs alternate between clockwise and counter-clockwise, with sectors from -360 to 360
    // degrees.
    for (int i = 0; i < 60; ++i)
        objects.push_back(CDrawObj::arc(i % 2 ? CDrawObj::ArcCw : CDrawObj::ArcCcw,
                                        {uniform(-1000, 8000), uniform(-3000, 2500)},
                                        uniform(10, 3000), uniform(0, 360), uniform(-360, 360),
                                        i % 3));
    return objects;
}

// The canvas's grid with every object painted by the painter on its own:
// the larger arcs first in path order, then pen by pen the lines, with
// lines and arcs of a pixel or two as their end or centre pixels.
QImage paintedOneByOne(const CanvasGeometry& geometry, const std::vector<CDrawObj>& objects,
                       QSize size) {
    // An empty list, so the render below paints only the grid.
    const std::vector<CDrawObj> none;
    MotionCanvas grid;
    grid.resize(size);
    grid.setObjects(&none);
    grid.geometry() = geometry;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    grid.render(&image);
    QPainter painter(&image);
    // Half-width and half-height in pixels, from the pixel offset of the point lying radius units
    // right of and above the centre; ry is c.y minus corner.y, so it is positive when a larger y
    // maps to a smaller row.
    auto arcBox = [&](const CDrawObj& arc, int& rx, int& ry) {
        const PixelPoint c = geometry.toPixel(arc.centre);
        const PixelPoint corner =
            geometry.toPixel({arc.centre.x + arc.radius, arc.centre.y + arc.radius});
        rx = corner.x - c.x;
        ry = c.y - corner.y;
        return QPoint(c.x, c.y);
    };
    for (const CDrawObj& obj : objects) {
        int rx = 0, ry = 0;
        const QPoint c = obj.isArc() ? arcBox(obj, rx, ry) : QPoint();
        // Arcs wider than a pixel come first, all of them in path order, beneath every line.
        if (obj.isArc() && (rx > 1 || ry > 1)) {
            painter.setPen(QPen(kPens[obj.pen], 1));
            // QPainter takes angles in sixteenths of a degree: 90 degrees becomes 1440.
            painter.drawArc(QRect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry),
                            static_cast<int>(std::lround(obj.startAngle * 16.0)),
                            static_cast<int>(std::lround(obj.sector * 16.0)));
        }
    }
    // Then pens 0, 1 and 2 in turn, so later pens cover earlier ones.
    for (int pen = 0; pen < 3; ++pen) {
        painter.setPen(QPen(kPens[pen], 1));
        for (const CDrawObj& obj : objects) {
            if (obj.pen != pen)
                continue;
            int rx = 0, ry = 0;
            if (obj.isArc()) {
                const QPoint c = arcBox(obj, rx, ry);
                // An arc at most a pixel across becomes its centre pixel, painted in the pass for
                // its pen.
                if (rx <= 1 && ry <= 1)
                    painter.drawPoint(c);
                continue;
            }
            const PixelPoint a = geometry.toPixel(obj.start);
            const PixelPoint b = geometry.toPixel(obj.end);
            // A line spanning at most one pixel both ways is painted as its two end pixels: (10,
            // 10) to (11, 9) gives two points, not a line.
            if (std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1) {
                painter.drawPoint(a.x, a.y);
                painter.drawPoint(b.x, b.y);
            } else {
                painter.drawLine(a.x, a.y, b.x, b.y);
            }
        }
    }
    return image;
}

QImage rendered(MotionCanvas& canvas) {
    // The same format as the reference, so the two images compare pixel by pixel.
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.render(&image);
    return image;
}

QString firstDifference(const QImage& a, const QImage& b) {
    // Scans row by row and reports the first differing pixel, first image then second, as eight
    // hex digits; the result is empty when every pixel agrees.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first at (%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return {};
}

} // namespace

class MotionCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void paintsWhatEachObjectPaintedOnItsOwnPaints_data() {
        QTest::addColumn<double>("scaleX");
        QTest::addColumn<int>("axisColumn");
        QTest::addColumn<int>("axisRow");
        QTest::newRow("whole drawing, lines of a few pixels") << 2000.0 << 1 << 4;
        QTest::newRow("lines within stamp reach") << 800.0 << 2 << 5;
        QTest::newRow("zoomed in, lines across the edges") << 300.0 << 0 << 2;
    }

    void paintsWhatEachObjectPaintedOnItsOwnPaints() {
        QFETCH(double, scaleX);
        QFETCH(int, axisColumn);
        QFETCH(int, axisRow);
        const std::vector<CDrawObj> objects = testDrawing();
        MotionCanvas canvas;
        canvas.resize(400, 250);
        canvas.setObjects(&objects);
        canvas.geometry().scaleX = scaleX;
        // The Y scale is half the X scale in every row.
        canvas.geometry().scaleY = scaleX / 2;
        canvas.geometry().axisColumn = axisColumn;
        canvas.geometry().axisRow = axisRow;
        const QImage image = rendered(canvas);
        const QImage expected = paintedOneByOne(canvas.geometry(), objects, canvas.size());
        QVERIFY2(image == expected, qPrintable(firstDifference(image, expected)));
        // Guards against a pass in which almost nothing was drawn.
        QVERIFY(canvas.paintedObjects() > 100);
    }

    // The layer is kept between frames; an edit or a new view shows at once.
    void repaintsAfterAnEditAndAfterAViewChange() {
        std::vector<CDrawObj> objects = testDrawing();
        MotionCanvas canvas;
        canvas.resize(400, 250);
        canvas.setObjects(&objects);
        canvas.geometry().scaleX = 800;
        canvas.geometry().scaleY = 400;
        canvas.geometry().axisRow = 5;
        const QImage before = rendered(canvas);
        // A second render with nothing changed must give the same image.
        QCOMPARE(rendered(canvas), before);

        for (CDrawObj& obj : objects)
            obj.translate({300, 150});
        // The objects moved in place and the list kept its size, so the canvas is told of the
        // edit.
        canvas.objectsChanged();
        const QImage edited = rendered(canvas);
        QVERIFY(edited != before);
        QCOMPARE(edited, paintedOneByOne(canvas.geometry(), objects, canvas.size()));

        canvas.geometry().axisColumn = 3;
        QCOMPARE(rendered(canvas), paintedOneByOne(canvas.geometry(), objects, canvas.size()));

        objects.resize(10); // a list that shrinks shows even without the call
        QCOMPARE(rendered(canvas), paintedOneByOne(canvas.geometry(), objects, canvas.size()));

        // A new size must redraw the layer too.
        canvas.resize(300, 200);
        QCOMPARE(rendered(canvas), paintedOneByOne(canvas.geometry(), objects, canvas.size()));
    }
};

QTEST_MAIN(MotionCanvasTest)
#include "motion_canvas_test.moc"
