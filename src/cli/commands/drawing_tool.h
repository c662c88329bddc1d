#pragma once

#include "motion/draw_obj.h"
#include "motion/import_report.h"
#include "motion/number_format.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quendal::cli {

// The "drawing" commands without a controller: import an HPGL or DXF file
// into a ".mcf" drawing, show a drawing, generate a program file from it.
// Each returns an exit status (0 ok, 1 refused) and says why on `err`.
class DrawingTool {
public:
    enum class Source { Mcf, Hpgl, Dxf };

    // By extension, case-insensitive: .mcf; .plt, .hpgl, .hpg, .hgl; .dxf.
    static std::optional<Source> sourceOf(const std::filesystem::path& path);
    // Reads any of the three; the report is filled for imports.
    static bool load(const std::filesystem::path& path, std::vector<CDrawObj>& objects,
                     ImportReport& report, std::string& error);

    static int importTo(const std::filesystem::path& in, const std::filesystem::path& out,
                        std::ostream& cout, std::ostream& err);
    static int show(const std::filesystem::path& in, bool json, std::ostream& cout,
                    std::ostream& err);
    static int generate(const std::filesystem::path& in, const std::filesystem::path& out,
                        const NumberFormat& format, bool arcSupport, std::ostream& cout,
                        std::ostream& err);

    // One object as "show" prints it, and as JSON.
    static std::string describe(std::size_t index, const CDrawObj& obj);
    static std::string toJson(const std::vector<CDrawObj>& objects);
};

} // namespace quendal::cli
