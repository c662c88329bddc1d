#pragma once

#include "motion/draw_obj.h"
#include "motion/import_report.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// Reads the model space of a DXF file's ENTITIES section as group-code/value
// pairs: LINE, CIRCLE and ARC; LWPOLYLINE and POLYLINE/VERTEX with bulges as
// lines and arcs; INSERT of blocks with insertion point, scale, rotation and
// arrays. Entities whose extrusion is (0,0,-1) are mirrored into world
// coordinates. Every element is joined to the path end by a connecting line
// (pen 2) where it does not start there; circles and arcs always get one.
// Whatever is not read is counted in the report.
class DxfImporter {
public:
    static constexpr int kMaxBlockNesting = 16;

    // False with `error` when the text is not a readable DXF file.
    static bool importText(std::string_view text, DrawPoint pathStart,
                           std::vector<CDrawObj>& objects, ImportReport& report,
                           std::string& error);
    // As importText(), with the file name in the message.
    static bool importFile(const std::filesystem::path& path, DrawPoint pathStart,
                           std::vector<CDrawObj>& objects, ImportReport& report,
                           std::string& error);
};

} // namespace quendal
