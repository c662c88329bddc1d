#pragma once

#include "link/controller_type.h"

#include <string>
#include <vector>

namespace quendal::sim {

class SimCommandTable;
struct StoredProgram;

// Program memory commands in the layout of each controller family:
// directory "IP" + index, "IFR"/"IFL", "QPE", "QP" + name + " S" + n with
// the data that follows, "N" and "J", "QP" + name + " R" with its "J"
// replies, "QP" + name + " N" + line + "R", "QDP" + name, "QDP*.*" and the
// autorun program "IBR"/"IBS".
class ProgramMemoryCommands {
public:
    static void install(SimCommandTable& table);

    // The directory entry of a program: QRA/WRA and PRQ-alpha list the name
    // padded to 8 (6) characters and the line count, VKL the name alone.
    static std::string directoryEntry(const StoredProgram& program, bool vkl, bool prq);

    // Program lines as a controller of `type` keeps them after an upload:
    // QRA/WRA and PRQ-alpha in 32-character slots (a longer line fills two),
    // trailing blanks dropped; VKL as they are.
    static std::vector<std::string> asStored(ControllerType type, const std::vector<std::string>& lines);
};

} // namespace quendal::sim
