#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quendal {

// A cell background: one of the two system colours the editors use, or an RGB value.
struct Colour {
    enum class Kind : std::uint8_t { Window, ButtonFace, Rgb };
    Kind kind = Kind::Window;
    std::uint32_t rgb = 0; // 0xRRGGBB when kind is Rgb

    static constexpr Colour window() { return {Kind::Window, 0}; }
    static constexpr Colour buttonFace() { return {Kind::ButtonFace, 0}; }
    static constexpr Colour fromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return {Kind::Rgb, (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b};
    }
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

enum class HorizontalAlign : std::uint8_t { Left, Centre, Right };
enum class VerticalAlign : std::uint8_t { Top, Centre, Bottom };

struct CellFormat {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Centre;
    bool wordWrap = false;
    bool ellipsis = false;   // "..." at the end when the text does not fit
    std::uint8_t margin = 2; // inner margin in pixels
    friend constexpr bool operator==(const CellFormat&, const CellFormat&) = default;
};

enum class CellType : std::uint8_t { SingleLine, MultiLine, DropDown };

// One cell of a grid. Text is 8-bit, as the files and the controller hold it;
// a multi-line text separates its lines with CR LF.
struct Cell {
    std::string text;
    CellFormat format;
    Colour background = Colour::window();
    CellType type = CellType::SingleLine;
    bool readOnly = false;
    // The fixed choices of a drop-down cell; shared by all cells of one list.
    std::shared_ptr<const std::vector<std::string>> choices;
};

} // namespace quendal
