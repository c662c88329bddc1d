#pragma once

namespace quendal {

// What a receive does with the values it read: open a new document and report
// (the menu command), hand them to the caller only (the memory card
// operations back up the controller this way), or open the document silently.
enum class ReadMode { Document, List, DocumentWithoutMessage };

} // namespace quendal
