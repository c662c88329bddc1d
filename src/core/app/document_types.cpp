/*
 * Keeps a registry of document types and hands a file to the opener of the type whose extension
 * matches, ignoring case.
 */
#include "app/document_types.h"

#include <algorithm>
#include <cctype>

namespace quendal {

namespace {
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

void DocumentTypes::add(Type type) {
    // Stored lower-cased once, so forFile() only has to lower the file's side.
    type.extension = lower(type.extension);
    m_types.push_back(std::move(type));
}

const DocumentTypes::Type* DocumentTypes::forFile(const std::filesystem::path& file) const {
    // extension() keeps the leading dot, so "A.APR" gives ".apr"; if several types share an
    // extension, the first one added wins.
    const std::string extension = lower(file.extension().string());
    const auto it = std::find_if(m_types.begin(), m_types.end(),
                                 [&](const Type& t) { return t.extension == extension; });
    return it == m_types.end() ? nullptr : &*it;
}

bool DocumentTypes::open(const std::filesystem::path& file) const {
    const Type* type = forFile(file);
    // Also false when the matching type has no opener.
    return type && type->open && type->open(file);
}

} // namespace quendal
