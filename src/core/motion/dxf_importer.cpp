/*
 * Reads DXF text into path objects. The pair reader splits the text into code/value pairs, collect
 * groups them into entities of the ENTITIES section and into named blocks, and DxfBuilder walks
 * those entities. It turns lines, circles, arcs and both polyline forms into CDrawObj through an
 * ImportedPath, reporting each entity it passes over. Block inserts recurse with a composed
 * PlaneTransform, bounded by a nesting depth and a copy count. New objects reach the caller's list
 * only after the whole text has been read.
 */
#include "motion/dxf_importer.h"

#include "documents/text_file.h"
#include "motion/dxf_pair_reader.h"
#include "motion/imported_path.h"
#include "motion/number_format.h"
#include "motion/plane_transform.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <span>

namespace quendal {

namespace {

// Upper bound on columns × rows of one INSERT, checked before any copy is built.
constexpr double kMaxArrayCells = 10000.0;

// An entity: its type (the value of its code 0 group) and its other groups.
struct DxfEntity {
    // Both views point into the pair vector and its strings, so that vector must outlive every
    // entity and the DxfContent holding them.
    std::string_view type;
    std::span<const DxfPair> groups;

    // Returns the first group with this code; lwpolyline walks the groups itself to reach repeated
    // codes.
    const DxfPair* find(int code) const {
        for (const DxfPair& pair : groups) {
            if (pair.code == code) {
                return &pair;
            }
        }
        return nullptr;
    }
    double number(int code, double fallback = 0.0) const {
        const DxfPair* pair = find(code);
        return pair == nullptr ? fallback : pair->number();
    }
    std::string_view text(int code) const {
        const DxfPair* pair = find(code);
        return pair == nullptr ? std::string_view{} : pair->value;
    }
    // A point's Y group is 10 above its X group, e.g. 10/20 or 11/21; a missing group reads as 0.
    DrawPoint point(int xCode) const { return {number(xCode), number(xCode + 10)}; }
};

struct DxfBlock {
    DrawPoint base;
    std::vector<DxfEntity> entities;
};

struct DxfContent {
    std::vector<DxfEntity> entities;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, DxfBlock, std::less<>> blocks;
};

// Splits the pairs into entities of the ENTITIES section and of the blocks.
DxfContent collect(const std::vector<DxfPair>& pairs) {
    DxfContent content;
    std::string_view section;
    // Points into the map; std::map nodes do not move on insertion, so the pointer survives later
    // blocks being added.
    DxfBlock* block = nullptr;
    // Each code 0 pair opens an entity that takes every following pair up to the next code 0;
    // pairs before the first code 0 are passed over.
    for (std::size_t i = 0; i < pairs.size();) {
        if (pairs[i].code != 0) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < pairs.size() && pairs[end].code != 0) {
            ++end;
        }
        const DxfEntity entity{pairs[i].value, std::span(pairs).subspan(i + 1, end - i - 1)};
        i = end;
        if (entity.type == "SECTION") {
            section = entity.text(2);
            block = nullptr;
        } else if (entity.type == "ENDSEC") {
            section = {};
        } else if (section == "ENTITIES") {
            content.entities.push_back(entity);
        } else if (section == "BLOCKS" && entity.type == "BLOCK") {
            // A repeated block name reuses the same map entry: its base is overwritten and its
            // entities are added to those already there.
            block = &content.blocks[std::string(entity.text(2))];
            block->base = entity.point(10);
        } else if (section == "BLOCKS" && entity.type == "ENDBLK") {
            block = nullptr;
        } else if (block != nullptr) {
            block->entities.push_back(entity);
        }
    }
    return content;
}

class DxfBuilder {
public:
    DxfBuilder(const DxfContent& content, std::vector<CDrawObj>& objects, DrawPoint start,
               ImportReport& report)
        : m_content(content), m_path(objects, start), m_report(report) {}

    // Model-space entities start with the default transform at depth 0.
    void run() { entities(m_content.entities, PlaneTransform{}, 0); }

private:
    void entities(const std::vector<DxfEntity>& list, const PlaneTransform& outer, int depth);
    std::size_t entity(const std::vector<DxfEntity>& list, std::size_t index,
                       const PlaneTransform& outer, int depth);
    bool objectSpace(const DxfEntity& e, const PlaneTransform& outer, PlaneTransform& result);
    void line(const DxfEntity& e, const PlaneTransform& t);
    void circle(const DxfEntity& e, const PlaneTransform& t);
    void arc(const DxfEntity& e, const PlaneTransform& t);
    void lwpolyline(const DxfEntity& e, const PlaneTransform& t);
    std::size_t polyline(const std::vector<DxfEntity>& list, std::size_t index,
                         const PlaneTransform& outer);
    void insert(const DxfEntity& e, const PlaneTransform& outer, int depth);
    void segment(DrawPoint from, DrawPoint to, double bulge, const PlaneTransform& t);
    void skip(std::string_view what) { m_report.skipped(std::string(what)); }

    const DxfContent& m_content;
    ImportedPath m_path;
    ImportReport& m_report;
};

void DxfBuilder::entities(const std::vector<DxfEntity>& list, const PlaneTransform& outer,
                          int depth) {
    for (std::size_t i = 0; i < list.size();) {
        i = entity(list, i, outer, depth);
    }
}

// Handles the entity at `index`; returns the index of the next one.
std::size_t DxfBuilder::entity(const std::vector<DxfEntity>& list, std::size_t index,
                               const PlaneTransform& outer, int depth) {
    const DxfEntity& e = list[index];
    // For a POLYLINE in paper space this returns index + 1, so its VERTEX and SEQEND entities are
    // then passed over one by one without a report.
    if (e.number(67) == 1.0) {
        skip(std::string(e.type) + " in paper space");
        return index + 1;
    }
    if (e.type == "POLYLINE") {
        // polyline consumes the VERTEX and SEQEND entities that follow, so it returns the index
        // past them.
        return polyline(list, index, outer);
    }
    if (e.type == "INSERT") {
        insert(e, outer, depth);
        return index + 1;
    }
    if (e.type == "LINE") {
        // Lines use the outer transform as it is, without reading their extrusion.
        line(e, outer);
        return index + 1;
    }
    PlaneTransform t;
    if (e.type != "CIRCLE" && e.type != "ARC" && e.type != "LWPOLYLINE") {
        // VERTEX and SEQEND met outside a POLYLINE are ignored without a report.
        if (e.type != "SEQEND" && e.type != "VERTEX") {
            skip(e.type);
        }
    } else if (objectSpace(e, outer, t)) {
        if (e.type == "CIRCLE") {
            circle(e, t);
        } else if (e.type == "ARC") {
            arc(e, t);
        } else {
            lwpolyline(e, t);
        }
    }
    return index + 1;
}

// The map from the entity's own coordinate system (given by its extrusion)
// to the drawing. Only systems parallel to the drawing plane are read.
bool DxfBuilder::objectSpace(const DxfEntity& e, const PlaneTransform& outer,
                             PlaneTransform& result) {
    const double nx = e.number(210, 0.0);
    const double ny = e.number(220, 0.0);
    const double nz = e.number(230, 1.0);
    constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
    // Normals with an X or Y part of 1/64 or more, or no Z part, tilt the plane and are refused;
    // (0, 0.01, 1) still passes.
    if (std::fabs(nx) >= kArbitraryAxisLimit || std::fabs(ny) >= kArbitraryAxisLimit || nz == 0.0) {
        skip(std::string(e.type) + " outside the drawing plane");
        return false;
    }
    // Arbitrary axis rule: for (0,0,-1) the object's X axis is the world's -X.
    result = nz < 0 ? outer.then(PlaneTransform::scaling(-1.0, 1.0)) : outer;
    return true;
}

void DxfBuilder::line(const DxfEntity& e, const PlaneTransform& t) {
    m_path.append(CDrawObj::line(t.apply(e.point(10)), t.apply(e.point(11))), CDrawObj::Connecting);
}

void DxfBuilder::circle(const DxfEntity& e, const PlaneTransform& t) {
    // A circle stays a circle only under a similarity; uneven scaling would need an ellipse, which
    // a CDrawObj with a single radius cannot hold.
    if (!t.isSimilarity()) {
        skip("CIRCLE scaled unevenly");
        return;
    }
    const DrawPoint centre = t.apply(e.point(10));
    // The determinant gives the squared scale: a uniform scale of 2 has determinant 4, so a radius
    // of 5 becomes 10; fabs keeps mirrored transforms positive.
    const double radius = e.number(40) * std::sqrt(std::fabs(t.determinant()));
    CDrawObj obj = CDrawObj::arc(CDrawObj::ArcCw, centre, radius, 0.0, 360.0);
    // Both ends are set exactly at angle 0 on the circle rather than through cosine and sine.
    obj.start = obj.end = {centre.x + radius, centre.y};
    m_path.append(obj, CDrawObj::Connecting, true);
}

// Built from the end angle back to the start angle (a sector of at most 0),
// as drawings made by this program always have been.
void DxfBuilder::arc(const DxfEntity& e, const PlaneTransform& t) {
    if (!t.isSimilarity()) {
        skip("ARC scaled unevenly");
        return;
    }
    const DrawPoint centre = t.apply(e.point(10));
    const double radius = e.number(40) * std::sqrt(std::fabs(t.determinant()));
    double a1 = e.number(50);
    double a2 = e.number(51);
    if (!t.isIdentity()) {
        const double m1 = t.mapAngle(a1);
        const double m2 = t.mapAngle(a2);
        // A mirror turns the counter-clockwise arc round.
        a1 = t.determinant() < 0 ? m2 : m1;
        a2 = t.determinant() < 0 ? m1 : m2;
    }
    // For example, start 30 and end 90 give sector -60, kind ArcCcw, built from 90; start 300 and
    // end 60 give 300 - 420 = -120; equal angles give sector 0 and kind ArcCw.
    const double sector = a1 <= a2 ? a1 - a2 : a1 - (a2 + 360.0);
    const int kind = sector < 0 ? CDrawObj::ArcCcw : CDrawObj::ArcCw;
    m_path.append(CDrawObj::arc(kind, centre, radius, a2, sector), CDrawObj::Connecting, true);
}

// A polyline segment: a line, or with a bulge (tan of a quarter of the
// included angle, positive counter-clockwise) an arc.
void DxfBuilder::segment(DrawPoint from, DrawPoint to, double bulge, const PlaneTransform& t) {
    const DrawPoint p1 = t.apply(from);
    const DrawPoint p2 = t.apply(to);
    // A zero-length chord becomes a line, which also keeps length from being 0 in the divisions
    // below.
    if (bulge == 0.0 || p1 == p2) {
        m_path.append(CDrawObj::line(p1, p2), CDrawObj::Connecting);
        return;
    }
    // A mirror reverses the turning direction, so the bulge changes sign.
    if (t.determinant() < 0) {
        bulge = -bulge;
    }
    const DrawPoint chord = p2 - p1;
    const double length = std::hypot(chord.x, chord.y);
    // Example: chord (0,0) to (2,0) with bulge 1 gives length 2, offset 0, centre (1,0), radius 1,
    // start angle 180 and sector 4·atan(1) in degrees, a half turn. The offset moves the centre
    // perpendicular to the chord, to its left when positive.
    const double offset = length * (1.0 - bulge * bulge) / (4.0 * bulge);
    const DrawPoint mid{(p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0};
    const DrawPoint centre{mid.x - chord.y / length * offset, mid.y + chord.x / length * offset};
    const double radius = length * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    const double startAngle =
        normalizedAngle(std::atan2(p1.y - centre.y, p1.x - centre.x) * kDegreesPerRadian);
    const double sector = 4.0 * std::atan(bulge) * kDegreesPerRadian;
    CDrawObj obj = CDrawObj::arc(sector < 0 ? CDrawObj::ArcCw : CDrawObj::ArcCcw, centre, radius,
                                 startAngle, sector);
    // The ends are set to the transformed vertices rather than recomputed, so consecutive segments
    // meet exactly.
    obj.start = p1;
    obj.end = p2;
    m_path.append(obj, CDrawObj::Connecting);
}

void DxfBuilder::lwpolyline(const DxfEntity& e, const PlaneTransform& t) {
    std::vector<DrawPoint> points;
    std::vector<double> bulges;
    // Repeated 10, 20 and 42 groups list the vertices in order: a 42 sets the bulge of the latest
    // vertex, and a 20 before any 10 is ignored.
    for (const DxfPair& pair : e.groups) {
        if (pair.code == 10) {
            points.push_back({pair.number(), 0.0});
            bulges.push_back(0.0);
        } else if (pair.code == 20 && !points.empty()) {
            points.back().y = pair.number();
        } else if (pair.code == 42 && !bulges.empty()) {
            bulges.back() = pair.number();
        }
    }
    // Bit 1 of group 70 closes the polyline with a segment from the last vertex back to the first,
    // using the last vertex's bulge.
    const bool closed = (clampedInt(e.number(70)) & 1) != 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        segment(points[k], points[k + 1], bulges[k], t);
    }
    if (closed && points.size() > 1) {
        segment(points.back(), points.front(), bulges.back(), t);
    }
}

std::size_t DxfBuilder::polyline(const std::vector<DxfEntity>& list, std::size_t index,
                                 const PlaneTransform& outer) {
    const DxfEntity& head = list[index];
    std::vector<DrawPoint> points;
    std::vector<double> bulges;
    std::size_t next = index + 1;
    // Gathers the VERTEX entities directly following; vertices with flag 16 are left out of the
    // outline.
    for (; next < list.size() && list[next].type == "VERTEX"; ++next) {
        const int flags = clampedInt(list[next].number(70));
        if ((flags & 16) == 0) { // not a spline frame control point
            points.push_back(list[next].point(10));
            bulges.push_back(list[next].number(42));
        }
    }
    // A SEQEND ending the run is consumed too; without one, the next entity is handled normally.
    if (next < list.size() && list[next].type == "SEQEND") {
        ++next;
    }
    const int flags = clampedInt(head.number(70));
    // Flags 16 or 64 mark meshes, which are reported and skipped with their vertices already
    // consumed.
    if ((flags & (16 | 64)) != 0) {
        skip("POLYLINE mesh");
        return next;
    }
    PlaneTransform t = outer;
    // A 2D polyline with a tilted extrusion is dropped here, after its vertices have been
    // consumed.
    if ((flags & 8) == 0 && !objectSpace(head, outer, t)) { // 3D polylines are in world space
        return next;
    }
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        segment(points[k], points[k + 1], bulges[k], t);
    }
    if ((flags & 1) != 0 && points.size() > 1) {
        segment(points.back(), points.front(), bulges.back(), t);
    }
    return next;
}

void DxfBuilder::insert(const DxfEntity& e, const PlaneTransform& outer, int depth) {
    const auto found = m_content.blocks.find(e.text(2));
    if (found == m_content.blocks.end()) {
        skip("INSERT of a missing block");
        return;
    }
    // Depth grows by one for each INSERT on the way down, so a block that inserts itself also
    // stops at kMaxBlockNesting.
    if (depth >= DxfImporter::kMaxBlockNesting) {
        skip("INSERT nested too deep");
        return;
    }
    PlaneTransform placed;
    if (!objectSpace(e, outer, placed)) {
        return;
    }
    const DxfBlock& block = found->second;
    // Counts below 1 become 1; missing groups 70 and 71 give a single copy.
    const double columns = std::max(1.0, e.number(70, 1.0));
    const double rows = std::max(1.0, e.number(71, 1.0));
    // For example, 200 columns × 60 rows = 12000 copies is refused as a whole.
    if (columns * rows > kMaxArrayCells) {
        skip("INSERT array of more than 10000 copies");
        return;
    }
    // The placement chains, in this order, the outer transform, the insertion point, the rotation,
    // each copy's cell offset, the scaling and the shift of the block base to the origin.
    const PlaneTransform rotated = placed.then(PlaneTransform::translation(e.point(10)))
                                       .then(PlaneTransform::rotation(e.number(50)));
    const PlaneTransform scaled = PlaneTransform::scaling(e.number(41, 1.0), e.number(42, 1.0))
                                      .then(PlaneTransform::translation(DrawPoint{} - block.base));
    // The counts are truncated to int, so 2.7 columns gives 2.
    for (int row = 0; row < static_cast<int>(rows); ++row) {
        for (int column = 0; column < static_cast<int>(columns); ++column) {
            // A copy is offset by its column times group 44 and its row times group 45.
            const DrawPoint cell{column * e.number(44), row * e.number(45)};
            entities(block.entities, rotated.then(PlaneTransform::translation(cell)).then(scaled),
                     depth + 1);
        }
    }
}

} // namespace

bool DxfImporter::importText(std::string_view text, DrawPoint pathStart,
                             std::vector<CDrawObj>& objects, ImportReport& report,
                             std::string& error) {
    std::vector<DxfPair> pairs;
    if (!DxfPairReader::split(text, pairs, error)) {
        return false;
    }
    // pairs must stay alive until the builder has run, because the entities in content are views
    // into it.
    const DxfContent content = collect(pairs);
    std::vector<CDrawObj> read;
    // Objects are gathered in a separate vector, so the caller's list only grows once the builder
    // finishes, and setImported counts only this text.
    DxfBuilder(content, read, pathStart, report).run();
    report.setImported(read.size());
    objects.insert(objects.end(), read.begin(), read.end());
    return true;
}

bool DxfImporter::importFile(const std::filesystem::path& path, DrawPoint pathStart,
                             std::vector<CDrawObj>& objects, ImportReport& report,
                             std::string& error) {
    std::ifstream in;
    if (!openForReading(path, in)) {
        error = "Cannot open DXF file " + path.string();
        return false;
    }
    // The whole file is read into memory at once.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    // bad() catches a read error during reading; the reason from importText is appended when there
    // is one.
    if (in.bad() || !importText(text, pathStart, objects, report, why)) {
        error = "Cannot read DXF file " + path.string() + (why.empty() ? "" : ": " + why);
        return false;
    }
    return true;
}

} // namespace quendal
