#pragma once

namespace quendal::sim {

class SimCommandTable;

// NornCard commands of PRQ-alpha controllers, answered from the controller's
// MemoryCard (other families refuse them):
//   "IM" <index>                  directory entry: kind letter, name, size; NAK past the end
//   "SP" / "SA" / "SR" <name>     save the controller's program of that name (or its only
//                                 program) / parameters / registers; the card is busy after it
//   "LP" / "LA" / "LR" <name>     load a card object into the controller
//   "QDMP" / "QDMA" / "QDMR" <name>  delete a card object
//   "QDM*.*"                      format: empties the card, busy for its format time
//   "SM"                          card status: "A" while busy, else the MemoryCard code
// A refused command (NAK) leaves its reason in the status.
class MemoryCardCommands {
public:
    static void install(SimCommandTable& table);
};

} // namespace quendal::sim
