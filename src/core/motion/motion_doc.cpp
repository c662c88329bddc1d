/*
 * Holds a drawing's objects, path start, file name and modified flag. load and save go through
 * McfArchive, and only a successful one updates the name and clears the modified flag.
 */
#include "motion/motion_doc.h"

#include "documents/atomic_file_writer.h"
#include "motion/mcf_archive.h"

namespace quendal {

DrawPoint CMotionDoc::pathEnd() const {
    return m_objects.empty() ? m_pathStart : m_objects.back().end;
}

void CMotionDoc::clear(DrawPoint start) {
    m_objects.clear();
    m_pathStart = start;
}

bool CMotionDoc::load(const std::filesystem::path& path, std::string& error) {
    std::vector<CDrawObj> objects;
    // Reading into a local vector leaves m_objects untouched on failure; the path start is not
    // changed by a load.
    if (!McfArchive::readFile(path, objects, error)) {
        return false;
    }
    m_objects = std::move(objects);
    m_pathName = path;
    m_modified = false;
    return true;
}

bool CMotionDoc::save(const std::filesystem::path& path, std::string& error) {
    AtomicFileWriter writer;
    // If the write fails, the name and modified flag stay as they were.
    if (!writer.write(path, McfArchive::write(m_objects))) {
        error = "Could not save " + path.string() + ": " + writer.error();
        return false;
    }
    m_pathName = path;
    m_modified = false;
    return true;
}

} // namespace quendal
