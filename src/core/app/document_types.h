#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quendal {

// The document types the program opens by file extension. Editors register
// themselves with an opener; files from the command line, drag and drop and
// the recent-file list are routed through here.
class DocumentTypes {
public:
    using Opener = std::function<bool(const std::filesystem::path&)>;

    struct Type {
        std::string name;      // "Programm"
        std::string extension; // ".apr"
        std::string filter;    // "Programm Dateien (*.apr)"
        Opener open;
    };

    void add(Type type);
    // The type for the file's extension (case-insensitive), or null.
    const Type* forFile(const std::filesystem::path& file) const;
    // False when no type handles the extension or the opener failed.
    bool open(const std::filesystem::path& file) const;
    const std::vector<Type>& types() const { return m_types; }

private:
    std::vector<Type> m_types;
};

} // namespace quendal
