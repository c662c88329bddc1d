/*
 * Hands out one process-wide font, created on first call.
 */
#include "documents/editor_font.h"

namespace quendal {

EditorFont& EditorFont::shared() {
    static EditorFont font;
    return font;
}

} // namespace quendal
