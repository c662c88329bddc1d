#pragma once

#include "sim_state.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quendal::sim {

struct StoredProgram {
    std::string name;
    std::vector<std::string> lines;
};

// The program memory of one simulated controller: the stored programs in
// directory order, the autorun program, and the transfer under way. The
// programs survive a reset ("CR"); a half-done transfer does not.
class ProgramMemory : public SimState {
public:
    // What the memory expects next from the program.
    enum class Phase {
        Idle,
        OverwriteQuestion, // "V" answered: "J" agrees, "N" declines
        DataBlock,         // "O" answered: the one data block (QRA/WRA, PRQ-alpha)
        VklBlocks,         // "O" answered: 256-character blocks up to the one holding EOT
        Listing,           // "QP … R" answered: the next "J" carries the whole program
        VklLines,          // "QP … R" answered: one line per "J", then EOT, then the acknowledgement
    };

    static constexpr std::size_t kDefaultCapacity = 64;

    std::size_t capacity = kDefaultCapacity; // programs the memory holds
    std::string autorun;

    const std::vector<StoredProgram>& programs() const { return m_programs; }
    const std::vector<std::string>* find(const std::string& name) const;
    // Stores a program; an existing one keeps its place in the directory.
    void store(const std::string& name, std::vector<std::string> lines);
    bool erase(const std::string& name);
    void clear();
    bool full() const { return m_programs.size() >= capacity; }

    // Transfer state, kept by ProgramMemoryCommands.
    Phase phase = Phase::Idle;
    std::string transferName;   // the program being sent or received
    std::string vklData;        // blocks received so far
    std::size_t nextLine = 0;   // VKL receive: the line the next "J" hands out
    bool endSent = false;       // VKL receive: EOT is out, one acknowledging "J" follows

    void endTransfer();
    void reset() override { endTransfer(); }

private:
    std::vector<StoredProgram> m_programs;
};

} // namespace quendal::sim
