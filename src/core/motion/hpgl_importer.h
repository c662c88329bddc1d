#pragma once

#include "motion/draw_obj.h"
#include "motion/import_report.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// Reads the path of an HPGL plot file as a plotter would draw it: pen-up
// moves become lines of pen 1, pen-down moves lines of pen 0, CI/AA/AR arcs,
// EA/ER rectangles lines. Instructions may stand anywhere, separated by ";"
// or run together; PE polyline-encoded data is decoded; labels and the
// escapes of HP-GL/2 inside PCL are skipped. Coordinates stay in plotter
// units; the first move starts at (0, 0).
class HpglImporter {
public:
    static void importText(std::string_view text, std::vector<CDrawObj>& objects,
                           ImportReport& report);
    // False with a message naming the file when it cannot be read.
    static bool importFile(const std::filesystem::path& path, std::vector<CDrawObj>& objects,
                           ImportReport& report, std::string& error);
};

} // namespace quendal
