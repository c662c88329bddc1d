#pragma once

#include <string>

namespace quendal {

// The font of the program editors, shared by all of them: the face name and
// the size in tenths of a point. The Font command changes it; editors opened
// later use the new font.
struct EditorFont {
    std::string editorFontName = "Courier";
    int editorFontSize = 100;

    static EditorFont& shared();
};

} // namespace quendal
