#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quendal::gui {

// Program text is 8-bit; the windows show each byte as its Latin-1 character,
// so every byte comes back unchanged. Multi-line cells keep CR LF in the core
// and LF on the screen.
class Latin1Text {
public:
    static QString toDisplay(std::string_view bytes, bool multiLine);
    static std::string fromDisplay(const QString& text, bool multiLine);
    // A position in the displayed text of `bytes` (CR LF shown as one LF).
    static int displayPosition(std::string_view bytes, int bytePosition, bool multiLine);
};

} // namespace quendal::gui
