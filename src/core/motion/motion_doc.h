#pragma once

#include "motion/draw_obj.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quendal {

// A drawing: the ordered list of path elements (the first element is the
// first move) and where the path starts when the list is empty.
class CMotionDoc {
public:
    std::vector<CDrawObj>& objects() { return m_objects; }
    const std::vector<CDrawObj>& objects() const { return m_objects; }

    // End point of the last object, or the path start when there is none.
    DrawPoint pathEnd() const;
    DrawPoint pathStart() const { return m_pathStart; }
    void setPathStart(DrawPoint start) { m_pathStart = start; }

    // Removes every object; the path starts at `start` from now on.
    void clear(DrawPoint start);

    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    const std::filesystem::path& pathName() const { return m_pathName; }
    void setPathName(std::filesystem::path path) { m_pathName = std::move(path); }

    // Reads a ".mcf" file; on failure the drawing is unchanged and `error`
    // names the file and what is wrong with it.
    bool load(const std::filesystem::path& path, std::string& error);
    // Writes a ".mcf" file without ever leaving it half written.
    bool save(const std::filesystem::path& path, std::string& error);

private:
    std::vector<CDrawObj> m_objects;
    DrawPoint m_pathStart;
    bool m_modified = false;
    std::filesystem::path m_pathName;
};

} // namespace quendal
