/*
 * Turns drawing objects into controller program lines: "IS", a start point row taken from the
 * first object of a known kind, one row per known object, and "IR". rowOfObject records each
 * object's 1-based row, so a program row can be traced back to its object.
 */
#include "motion/program_generator.h"

namespace quendal {

namespace {

std::string startLine(const CDrawObj& obj, const NumberFormat& f) {
    // The start point is absolute; every later row is relative.
    return "XP20S" + f.format(obj.start.x) + " YP20S" + f.format(obj.start.y);
}

std::string moveLine(const CDrawObj& obj, const NumberFormat& f, bool arcSupport) {
    if (obj.isArc()) {
        return "KR" + f.format(obj.radius) + " KS" + f.format(obj.startAngle) + " KW" +
               f.format(obj.sector);
    }
    // Example: a line from (1,2) to (4,0) with 0 decimals gives "X3 Y-2", and "X3 Y-2 H" without
    // arc support.
    std::string line =
        "X" + f.format(obj.end.x - obj.start.x) + " Y" + f.format(obj.end.y - obj.start.y);
    if (!arcSupport) {
        line += " H";
    }
    return line;
}

} // namespace

GeneratedProgram ProgramGenerator::generate(const std::vector<CDrawObj>& objects,
                                            const NumberFormat& format, bool arcSupport) {
    GeneratedProgram program;
    program.lines.reserve(objects.size() + 3);
    program.rowOfObject.assign(objects.size(), 0);
    program.lines.emplace_back("IS");
    bool first = true;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const CDrawObj& obj = objects[i];
        // An unknown kind produces no row, keeps row 0 and cannot supply the start point.
        if (!CDrawObj::knownKind(obj.kind)) {
            continue;
        }
        if (first) {
            program.lines.push_back(startLine(obj, format));
            first = false;
        }
        program.lines.push_back(moveLine(obj, format, arcSupport));
        // After the push, the size is the 1-based row: the first known object gets row 3.
        program.rowOfObject[i] = static_cast<int>(program.lines.size());
    }
    program.lines.emplace_back("IR");
    return program;
}

std::string ProgramGenerator::transferNameFor(const std::filesystem::path& drawingPath) {
    std::string name = drawingPath.string();
    // Only a lower-case ".mcf" is removed; "a.MCF" is kept whole, and so is the directory part.
    if (name.ends_with(".mcf")) {
        name.resize(name.size() - 4);
    }
    return name;
}

} // namespace quendal
