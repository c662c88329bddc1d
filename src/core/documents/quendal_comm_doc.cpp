/*
 * Loads, saves and titles the program document. Loading keeps the bytes as a ProgramText when
 * their size fits 32-bit spans, else hands them to TextDocument's list loading. Saving writes an
 * attached grid first, then the loaded text, then the lists.
 */
#include "documents/quendal_comm_doc.h"

#include "documents/program_file_format.h"

namespace quendal {

void CQuendalCommDoc::loadBytes(std::shared_ptr<const std::string> bytes) {
    lines.clear();
    commentSection.clear();
    // Cleared first, so only one of the two forms holds the newly loaded text.
    m_loaded = {};
    if (ProgramText::fits(bytes->size()))
        m_loaded = ProgramText(std::move(bytes));
    else
        TextDocument::loadBytes(std::move(bytes));
}

std::string CQuendalCommDoc::contentToSave() const {
    if (m_grid)
        return ProgramFileFormat::write(*m_grid, 1, 2);
    if (!m_loaded.empty())
        return m_loaded.render();
    std::string out;
    for (const std::string& line : lines)
        ProgramFileFormat::appendProgramLine(out, line);
    for (const std::string& line : commentSection)
        out.append(line).append("\r\n");
    return out;
}

void CQuendalCommDoc::setTitle(const std::string& title, bool programReceived,
                               const std::string& transferName) {
    TextDocument::setTitle(programReceived ? transferName : title);
}

} // namespace quendal
