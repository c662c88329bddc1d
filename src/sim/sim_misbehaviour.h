#pragma once

#include <chrono>

namespace quendal::sim {

// Ways a simulated line can let the program down, for tests of its error paths.
struct SimMisbehaviour {
    bool neverAnswer = false;               // frames are heard but never answered
    bool nakEverything = false;             // every heard frame is refused
    std::chrono::milliseconds trickle{0};   // delay between the bytes of a reply
    std::chrono::milliseconds late{0};      // delay before a reply starts
    int garbageBytes = 0;                   // noise (no STX/ETX/CR/LF) before each reply
    int closeAfterFrames = 0;               // the line drops after this many frames (0: never)
    int silentAfterFrames = 0;              // frames after this many are never answered (0: none)
    int trickledFrames = 0;                 // only the replies to this many frames trickle (0: all)
};

} // namespace quendal::sim
