/*
 * Keeps the stored programs in a vector that is searched by name, so the directory lists them in
 * the order they were first stored. The transfer fields are cleared together by endTransfer, which
 * also serves as the reset.
 */
#include "program_memory.h"

#include <algorithm>

namespace quendal::sim {

// The pointer goes into m_programs, so storing a new program, erasing one or clearing the memory
// can invalidate it.
const std::vector<std::string>* ProgramMemory::find(const std::string& name) const {
    for (const StoredProgram& program : m_programs)
        if (program.name == name)
            return &program.lines;
    return nullptr;
}

void ProgramMemory::store(const std::string& name, std::vector<std::string> lines) {
    for (StoredProgram& program : m_programs)
        if (program.name == name) {
            program.lines = std::move(lines);
            return;
        }
    m_programs.push_back({name, std::move(lines)});
}

bool ProgramMemory::erase(const std::string& name) {
    const auto before = m_programs.size();
    std::erase_if(m_programs, [&](const StoredProgram& p) { return p.name == name; });
    // The autorun name is forgotten along with its program, so it does not keep naming a deleted
    // program.
    if (autorun == name)
        autorun.clear();
    return m_programs.size() != before;
}

void ProgramMemory::clear() {
    m_programs.clear();
    autorun.clear();
}

void ProgramMemory::endTransfer() {
    phase = Phase::Idle;
    transferName.clear();
    vklData.clear();
    nextLine = 0;
    endSent = false;
}

} // namespace quendal::sim
