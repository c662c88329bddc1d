/*
 * Does the drawing work that needs no controller. load picks a reader by file extension (MCF
 * archive, HPGL importer or DXF importer) and fills a vector of CDrawObj. importTo writes that
 * vector back as an .mcf archive, show prints it as numbered text lines or a JSON array, and
 * generate turns it into program lines. Files are written through AtomicFileWriter. Every failure
 * is printed on err and returns status 1.
 */
#include "commands/drawing_tool.h"

#include "documents/atomic_file_writer.h"
#include "documents/program_file_format.h"
#include "motion/dxf_importer.h"
#include "motion/hpgl_importer.h"
#include "motion/mcf_archive.h"
#include "motion/program_generator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quendal::cli {

namespace {

// Shortest text that reads back as the same double.
std::string number(double value) {
    // std::to_chars with no precision gives the shortest round-trip form, so 0.1 gives "0.1" and
    // 2.0 gives "2". The longest such form of a double fits in 32 characters.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string point(DrawPoint p) {
    return "(" + number(p.x) + ", " + number(p.y) + ")";
}

const char* kindName(int kind) {
    // Any kind other than Line or ArcCw is named "arcCcw".
    return kind == CDrawObj::Line ? "line" : kind == CDrawObj::ArcCw ? "arcCw" : "arcCcw";
}

bool write(const std::filesystem::path& path, const std::string& bytes, std::ostream& err) {
    AtomicFileWriter writer;
    if (!writer.write(path, bytes)) {
        err << "Cannot write " << path.string() << ": " << writer.error() << "\n";
        return false;
    }
    return true;
}

} // namespace

std::optional<DrawingTool::Source> DrawingTool::sourceOf(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Characters pass through unsigned char so tolower gets a valid argument. This way "DRAW.PLT"
    // and "draw.plt" both map to Hpgl.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".mcf")
        return Source::Mcf;
    if (ext == ".plt" || ext == ".hpgl" || ext == ".hpg" || ext == ".hgl")
        return Source::Hpgl;
    if (ext == ".dxf")
        return Source::Dxf;
    return std::nullopt;
}

bool DrawingTool::load(const std::filesystem::path& path, std::vector<CDrawObj>& objects,
                       ImportReport& report, std::string& error) {
    const auto source = sourceOf(path);
    if (!source) {
        error = "Cannot tell the kind of " + path.string() +
                ": name a .mcf drawing, an HPGL file (.plt) or a DXF file (.dxf)";
        return false;
    }
    switch (*source) {
    case Source::Mcf:
        return McfArchive::readFile(path, objects, error);
    case Source::Hpgl:
        return HpglImporter::importFile(path, objects, report, error);
    case Source::Dxf:
        return DxfImporter::importFile(path, {}, objects, report, error);
    }
    // Reached only if the enum holds a value outside its three cases; it keeps every path
    // returning a value.
    return false;
}

int DrawingTool::importTo(const std::filesystem::path& in, const std::filesystem::path& out,
                          std::ostream& cout, std::ostream& err) {
    // An .mcf input is refused before loading, because import only converts HPGL or DXF.
    if (sourceOf(in) == Source::Mcf) {
        err << in.string() << " is a drawing already; import reads .plt and .dxf files\n";
        return 1;
    }
    std::vector<CDrawObj> objects;
    ImportReport report;
    std::string error;
    if (!load(in, objects, report, error)) {
        err << error << "\n";
        return 1;
    }
    // The archive is written only after a successful load. The import report is printed only once
    // the file is written.
    if (!write(out, McfArchive::write(objects), err))
        return 1;
    cout << report.text() << "\n";
    return 0;
}

std::string DrawingTool::describe(std::size_t index, const CDrawObj& obj) {
    // The index is passed zero-based and shown one-based. For example, the first object reads "1
    // line pen 2 start (0, 0) end (10, 5.5)".
    std::string text = std::to_string(index + 1) + " " + kindName(obj.kind) + " pen " +
                       std::to_string(obj.pen) + " start " + point(obj.start) + " end " +
                       point(obj.end);
    // Only arcs get centre, radius, startAngle and sector appended, in that order.
    if (obj.isArc())
        text += " centre " + point(obj.centre) + " radius " + number(obj.radius) + " startAngle " +
                number(obj.startAngle) + " sector " + number(obj.sector);
    return text;
}

std::string DrawingTool::toJson(const std::vector<CDrawObj>& objects) {
    nlohmann::json array = nlohmann::json::array();
    for (const CDrawObj& obj : objects) {
        // Points become two-element arrays [x, y]. A line object carries only kind, pen, start and
        // end.
        nlohmann::json o{{"kind", kindName(obj.kind)},
                         {"pen", obj.pen},
                         {"start", {obj.start.x, obj.start.y}},
                         {"end", {obj.end.x, obj.end.y}}};
        if (obj.isArc()) {
            o["centre"] = {obj.centre.x, obj.centre.y};
            o["radius"] = obj.radius;
            o["startAngle"] = obj.startAngle;
            o["sector"] = obj.sector;
        }
        array.push_back(std::move(o));
    }
    // dump(1) indents each nesting level by one space.
    return array.dump(1);
}

int DrawingTool::show(const std::filesystem::path& in, bool json, std::ostream& cout,
                      std::ostream& err) {
    std::vector<CDrawObj> objects;
    ImportReport report;
    std::string error;
    if (!load(in, objects, report, error)) {
        err << error << "\n";
        return 1;
    }
    if (json) {
        cout << toJson(objects) << "\n";
        return 0;
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
        cout << describe(i, objects[i]) << "\n";
    return 0;
}

int DrawingTool::generate(const std::filesystem::path& in, const std::filesystem::path& out,
                          const NumberFormat& format, bool arcSupport, std::ostream& cout,
                          std::ostream& err) {
    std::vector<CDrawObj> objects;
    ImportReport report;
    std::string error;
    if (!load(in, objects, report, error)) {
        err << error << "\n";
        return 1;
    }
    // Each generated line is appended through ProgramFileFormat, and the count printed afterwards
    // is program.lines.size().
    const GeneratedProgram program = ProgramGenerator::generate(objects, format, arcSupport);
    std::string bytes;
    for (const std::string& line : program.lines)
        ProgramFileFormat::appendProgramLine(bytes, line);
    if (!write(out, bytes, err))
        return 1;
    cout << "Wrote " << program.lines.size() << " program lines to " << out.string() << "\n";
    return 0;
}

} // namespace quendal::cli
