#include "documents/quendal_comm_doc.h"

#include "documents/program_file_format.h"

namespace quendal {

std::string CQuendalCommDoc::contentToSave() const {
    if (m_grid)
        return ProgramFileFormat::write(*m_grid, 1, 2);
    return TextDocument::contentToSave();
}

void CQuendalCommDoc::setTitle(const std::string& title, bool programReceived,
                               const std::string& transferName) {
    TextDocument::setTitle(programReceived ? transferName : title);
}

} // namespace quendal
