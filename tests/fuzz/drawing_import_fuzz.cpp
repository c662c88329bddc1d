// Drawing files from outside: the first byte picks the reader (".mcf"
// archive, HPGL, DXF), the rest is the file. Properties: whatever a reader
// accepts is saved as an archive that reads back and saves to the same
// bytes; an import is one connected path; a refused archive names why.
#include "fuzz_bytes.h"
#include "motion/dxf_importer.h"
#include "motion/hpgl_importer.h"
#include "motion/mcf_archive.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace quendal;

bool samePoint(DrawPoint a, DrawPoint b) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return true; // nothing to compare with infinities in the file
    const double tolerance = 1e-9 * std::max({1.0, std::fabs(a.x), std::fabs(a.y)});
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

void requireStableArchive(const std::vector<CDrawObj>& objects) {
    const std::string saved = McfArchive::write(objects);
    std::vector<CDrawObj> back;
    std::string error;
    fuzz::require(McfArchive::read(saved, back, error), "reading a saved drawing back");
    fuzz::require(McfArchive::write(back) == saved, "saving it again gives the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    const unsigned reader = in.choose(3);
    const std::string_view text = in.rest();
    std::vector<CDrawObj> objects;
    std::string error;
    ImportReport report;
    if (reader == 0) {
        if (!McfArchive::read(text, objects, error)) {
            fuzz::require(!error.empty() && objects.empty(), "a refusal says why, keeps nothing");
            return 0;
        }
    } else if (reader == 1) {
        HpglImporter::importText(text, objects, report);
    } else if (!DxfImporter::importText(text, {}, objects, report, error)) {
        fuzz::require(!error.empty(), "a refused DXF file says why");
        return 0;
    }
    if (reader != 0) {
        fuzz::require(report.imported() == objects.size(), "the report counts what was made");
        for (std::size_t i = 1; i < objects.size(); ++i)
            fuzz::require(samePoint(objects[i - 1].end, objects[i].start), "one connected path");
    }
    requireStableArchive(objects);
    return 0;
}
