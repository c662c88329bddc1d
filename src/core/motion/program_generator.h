#pragma once

#include "motion/draw_obj.h"
#include "motion/number_format.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quendal {

// A program generated from a drawing, and the program row (1-based) each
// drawing object produced: object i is row i + 3 ("IS" is row 1, the start
// point row 2). Objects of an unknown kind produce no row (0).
struct GeneratedProgram {
    std::vector<std::string> lines;
    std::vector<int> rowOfObject;
};

// Turns a drawing into controller commands: "IS", the start point
// ("XP20S… YP20S…"), one relative move ("X… Y…", " H" without arc support)
// or arc ("KR… KS… KW…") per object, "IR".
class ProgramGenerator {
public:
    static GeneratedProgram generate(const std::vector<CDrawObj>& objects,
                                     const NumberFormat& format, bool arcSupport);
    // The program's name: the drawing's full path without its ".mcf".
    static std::string transferNameFor(const std::filesystem::path& drawingPath);
};

} // namespace quendal
