#pragma once

#include "motion/draw_obj.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// The ".mcf" drawing file: a binary object archive of CDrawObj entries,
// little-endian. Count (16 bit, or 0xFFFF and a 32-bit count from 65535 on),
// then the first object behind a new-class record (0xFFFF, schema 0, name
// length 8, "CDrawObj") and every further object behind the tag 0x8001.
// Object data: kind, pen (32 bit), start and end (4 doubles); arcs add
// centre, radius (3 doubles), start angle and sector (2 floats).
class McfArchive {
public:
    static constexpr char kClassName[] = "CDrawObj";
    static constexpr std::uint16_t kNewClassTag = 0xFFFF;
    static constexpr std::uint16_t kClassSchema = 0;
    static constexpr std::uint16_t kFirstClassTag = 0x8001;
    static constexpr std::uint16_t kLargeCount = 0xFFFF;

    // Objects of an unknown kind are left out.
    static std::string write(const std::vector<CDrawObj>& objects);
    // False with `error` (without the file name) on anything that is not a
    // complete archive of CDrawObj objects; `objects` is then untouched.
    static bool read(std::string_view bytes, std::vector<CDrawObj>& objects, std::string& error);
    // As read(), with the file name in the message.
    static bool readFile(const std::filesystem::path& path, std::vector<CDrawObj>& objects,
                         std::string& error);
};

} // namespace quendal
