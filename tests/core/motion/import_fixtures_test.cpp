// Imports every drawing written by third-party tools in the shared fixtures
// and compares what is drawn with the reference read by independent readers.
#include "motion/dxf_importer.h"
#include "motion/hpgl_importer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace quendal {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each drawing in this directory has a JSON sidecar with the same stem, holding the reference
// elements.
const fs::path kDrawings = fs::path(QUENDAL_FIXTURES_DIR) / "drawings";

// The extension includes the dot, as in ".dxf". Sorting keeps the order and names of the
// instantiated tests stable. A missing directory yields an empty list, which ArePresent then
// flags.
std::vector<std::string> fixtures(const std::string& extension) {
    std::vector<std::string> names;
    if (fs::is_directory(kDrawings)) {
        for (const auto& entry : fs::directory_iterator(kDrawings)) {
            if (entry.path().extension() == extension) {
                names.push_back(entry.path().filename().string());
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Reads the sidecar next to a drawing, for example arc.dxf → arc.json. json::parse throws if the
// file is missing or malformed.
json sidecar(const std::string& name) {
    std::ifstream in(kDrawings / fs::path(name).replace_extension(".json"));
    return json::parse(in);
}

// Takes the first two numbers of a JSON array as x and y; at() throws on a shorter array.
DrawPoint pointOf(const json& xy) {
    return {xy.at(0).get<double>(), xy.at(1).get<double>()};
}

// What the drawing should hold, pen-down elements only, in path order.
struct Expected {
    // Line uses start and end. Arc also uses centre, radius and a signed sector in degrees. Circle
    // uses centre and radius, with sector 360.
    enum Shape { Line, Arc, Circle } shape;
    DrawPoint start, end, centre;
    double radius = 0, sector = 0;
};

// The tolerance is 1e-6 relative to |b|, but never tighter than 1e-6 absolute. For b=1000 the
// allowed gap is 1e-3; for b=0.5 it is 1e-6.
bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

bool near(DrawPoint a, DrawPoint b) {
    return near(a.x, b.x) && near(a.y, b.y);
}

// Printed through SCOPED_TRACE so that a mismatch shows the kind, both ends and the sector.
std::string describe(const CDrawObj& o) {
    return "kind " + std::to_string(o.kind) + " (" + std::to_string(o.start.x) + "," +
           std::to_string(o.start.y) + ")-(" + std::to_string(o.end.x) + "," +
           std::to_string(o.end.y) + ") sector " + std::to_string(o.sector);
}

// Keeps only objects whose pen is Drawn and pairs them with the expected elements by position.
// Travel and connecting lines may appear anywhere, but the drawn order must match exactly.
void expectMatches(const std::vector<CDrawObj>& objects, const std::vector<Expected>& expected) {
    std::vector<const CDrawObj*> drawn;
    for (const CDrawObj& o : objects) {
        if (o.pen == CDrawObj::Drawn) {
            drawn.push_back(&o);
        }
    }
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const CDrawObj& o = *drawn[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("element " + std::to_string(i) + ": " + describe(o));
        if (e.shape == Expected::Line) {
            EXPECT_TRUE(o.isLine());
            EXPECT_TRUE(near(o.start, e.start) && near(o.end, e.end));
            continue;
        }
        // Fatal for this element because the following checks read arc-only fields.
        ASSERT_TRUE(o.isArc());
        EXPECT_TRUE(near(o.centre, e.centre));
        EXPECT_TRUE(near(o.radius, e.radius));
        EXPECT_NEAR(o.sector, e.sector, 1e-4);
        if (e.shape == Expected::Arc) {
            EXPECT_TRUE(near(o.start, e.start) && near(o.end, e.end));
        } else {
            // A full circle may begin anywhere on its rim, so only closure and the distance from
            // the centre are checked.
            EXPECT_TRUE(near(o.start, o.end));
            EXPECT_TRUE(near(std::hypot(o.start.x - e.centre.x, o.start.y - e.centre.y), e.radius));
        }
    }
}

// The imported path is one connected path: travel lines join the elements.
void expectConnected(const std::vector<CDrawObj>& objects) {
    // Every object, travel lines included, must start where the previous one ended.
    for (std::size_t i = 1; i < objects.size(); ++i) {
        ASSERT_TRUE(near(objects[i].start, objects[i - 1].end)) << "object " << i;
    }
}

// ---- DXF -----------------------------------------------------------------

DrawPoint onCircle(DrawPoint c, double r, double degrees) {
    // Degrees are measured counterclockwise from +x.
    const double a = degrees * M_PI / 180.0;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// The included angle is 4·atan(bulge). For bulge 1 from (0,0) to (2,0): angle π, chord 2, radius
// 2/(2·sin(π/2)) = 1, h = 0, so the centre is the midpoint (1,0) and the sector is 180°.
void bulgeSegment(std::vector<Expected>& out, DrawPoint p1, DrawPoint p2, double bulge) {
    if (bulge == 0.0) {
        out.push_back({Expected::Line, p1, p2, {}});
        return;
    }
    const double angle = 4.0 * std::atan(bulge);
    const double chord = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
    // The centre sees the chord under `angle`, on the left for positive bulges.
    const double h = std::sqrt(std::max(0.0, radius * radius - chord * chord / 4.0)) *
                     (std::fabs(angle) > M_PI ? -1.0 : 1.0) * (bulge > 0 ? 1.0 : -1.0);
    // The centre is the midpoint plus h times the left unit normal (-dy, dx)/chord. The sign of h
    // flips past a half turn, because the centre then lies on the other side of the chord.
    const DrawPoint mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    const DrawPoint centre{mid.x - (p2.y - p1.y) / chord * h, mid.y + (p2.x - p1.x) / chord * h};
    out.push_back({Expected::Arc, p1, p2, centre, radius, angle * 180.0 / M_PI});
}

// Each consecutive vertex pair uses the bulge stored on its first vertex. A closed polyline adds
// the segment from the last vertex back to the first, using the last bulge. Fewer than two points
// yield nothing.
void polylineSegments(std::vector<Expected>& out, const std::vector<DrawPoint>& points,
                      const std::vector<double>& bulges, bool closed) {
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        bulgeSegment(out, points[k], points[k + 1], bulges[k]);
    }
    if (closed && points.size() > 1) {
        bulgeSegment(out, points.back(), points.front(), bulges.back());
    }
}

// Every entity type not handled here is counted in skipped, which must later equal the importer's
// report.
std::vector<Expected> expectedFromDxf(const json& entities,
                                      std::map<std::string, std::size_t>& skipped) {
    std::vector<Expected> out;
    for (const json& e : entities) {
        const std::string type = e.at("type");
        if (type == "LINE") {
            out.push_back({Expected::Line, pointOf(e.at("start")), pointOf(e.at("end")), {}});
        } else if (type == "CIRCLE") {
            out.push_back(
                {Expected::Circle, {}, {}, pointOf(e.at("center")), e.at("radius"), 360.0});
        } else if (type == "ARC") {
            const double r = e.at("radius");
            const double from = e.at("start_angle");
            const double to = e.at("end_angle");
            // span is the counterclockwise angle in (0,360]. From 350 to 10, fmod gives -340 and
            // adding 360 gives 20. Equal angles give 0, then 360.
            double span = std::fmod(to - from, 360.0);
            span += span <= 0 ? 360.0 : 0.0;
            // The sector is negative, and without extrusion the arc is expected to run clockwise
            // from the end angle back to the start.
            Expected x{Expected::Arc, {}, {}, pointOf(e.at("center")), r, -span};
            if (e.contains("extrusion")) { // mirrored: runs from the start point clockwise
                x.centre = pointOf(e.at("center_wcs"));
                x.start = pointOf(e.at("start_point_wcs"));
                x.end = pointOf(e.at("end_point_wcs"));
            } else { // run back from the end angle
                x.start = onCircle(x.centre, r, to);
                x.end = onCircle(x.centre, r, from);
            }
            out.push_back(x);
        } else if (type == "LWPOLYLINE" || type == "POLYLINE") {
            std::vector<DrawPoint> points;
            std::vector<double> bulges;
            const bool lw = type == "LWPOLYLINE";
            for (const json& v : e.at(lw ? "points" : "vertices")) {
                points.push_back(pointOf(v));
                // LWPOLYLINE vertices hold the bulge at index 4 and POLYLINE vertices at index 3,
                // after x and y.
                bulges.push_back(v.at(lw ? 4 : 3));
            }
            polylineSegments(out, points, bulges, e.at("closed"));
        } else {
            ++skipped[type];
        }
    }
    return out;
}

class DxfFixture : public testing::TestWithParam<std::string> {};

TEST_P(DxfFixture, DrawsWhatTheReferenceReaderReads) {
    const json reference = sidecar(GetParam());
    // The reference reader puts entities either in an "entities" array or, when that is not an
    // array, under "reference".
    const json& entities =
        reference.at("entities").is_array() ? reference.at("entities") : reference.at("reference");
    std::map<std::string, std::size_t> skipped;
    const std::vector<Expected> expected = expectedFromDxf(entities, skipped);

    std::vector<CDrawObj> objects;
    ImportReport report;
    std::string error;
    // The drawing is imported at offset (0,0) so that its coordinates compare directly with the
    // sidecar's.
    ASSERT_TRUE(DxfImporter::importFile(kDrawings / GetParam(), {0, 0}, objects, report, error))
        << error;
    expectMatches(objects, expected);
    expectConnected(objects);
    EXPECT_EQ(report.skippedCounts(), skipped) << report.text();
    // The imported count covers every object, including travel and connecting lines, not only
    // drawn ones.
    EXPECT_EQ(report.imported(), objects.size());
}

// One test per .dxf file, named by the file's stem.
INSTANTIATE_TEST_SUITE_P(Drawings, DxfFixture, testing::ValuesIn(fixtures(".dxf")),
                         [](const auto& param) { return fs::path(param.param).stem().string(); });

// ---- HPGL ----------------------------------------------------------------

std::vector<Expected> expectedFromHpgl(const json& elements, std::size_t& labels) {
    // Pen-down polylines give one line per consecutive point pair. Circles are taken without
    // reading a pen field. Labels are only counted. Any other element must be a polyline or a
    // page_end, or the test fails without stopping.
    std::vector<Expected> out;
    for (const json& e : elements) {
        const std::string type = e.at("type");
        if (type == "polyline" && e.at("pen") == "down") {
            const json& points = e.at("points");
            for (std::size_t k = 0; k + 1 < points.size(); ++k) {
                out.push_back({Expected::Line, pointOf(points[k]), pointOf(points[k + 1]), {}});
            }
        } else if (type == "circle") {
            out.push_back(
                {Expected::Circle, {}, {}, pointOf(e.at("center")), e.at("radius"), 360.0});
        } else if (type == "arc" && e.at("pen") == "down") {
            out.push_back({Expected::Arc, pointOf(e.at("start")), pointOf(e.at("end")),
                           pointOf(e.at("center")), e.at("radius"), e.at("sweep_deg")});
        } else if (type == "rect") {
            const DrawPoint a = pointOf(e.at("corner1"));
            const DrawPoint c = pointOf(e.at("corner2"));
            // Corner1 (10,20) and corner2 (30,50) give (10,20),(30,20),(30,50),(10,50),(10,20),
            // the same order the EA unit test expects.
            const DrawPoint corners[] = {a, {c.x, a.y}, c, {a.x, c.y}, a};
            for (int k = 0; k < 4; ++k) {
                out.push_back({Expected::Line, corners[k], corners[k + 1], {}});
            }
        } else if (type == "label") {
            ++labels;
        } else {
            EXPECT_TRUE(type == "polyline" || type == "page_end") << "not read: " << type;
        }
    }
    return out;
}

class HpglFixture : public testing::TestWithParam<std::string> {};

// Unlike the DXF test, only the LB skip count is compared, and it is compared with the number of
// label elements.
TEST_P(HpglFixture, PenDownSegmentsEqualTheDecodedElements) {
    const json reference = sidecar(GetParam());
    std::size_t labels = 0;
    const std::vector<Expected> expected = expectedFromHpgl(reference.at("elements"), labels);

    std::vector<CDrawObj> objects;
    ImportReport report;
    std::string error;
    ASSERT_TRUE(HpglImporter::importFile(kDrawings / GetParam(), objects, report, error)) << error;
    expectMatches(objects, expected);
    expectConnected(objects);
    EXPECT_EQ(report.skippedCount("LB"), labels);
}

INSTANTIATE_TEST_SUITE_P(Drawings, HpglFixture, testing::ValuesIn(fixtures(".plt")),
                         [](const auto& param) { return fs::path(param.param).stem().string(); });

// Catches an empty or misplaced fixture directory, which would otherwise leave both parameterized
// suites with no cases.
TEST(DrawingFixtures, ArePresent) {
    EXPECT_GE(fixtures(".dxf").size(), 14u) << kDrawings;
    EXPECT_GE(fixtures(".plt").size(), 10u) << kDrawings;
}

} // namespace
} // namespace quendal
