/*
 * Loads and saves the two-part text documents. A file's bytes are read whole and split into lines:
 * lines before the first one starting with "$" become trimmed data lines, and that line and the
 * rest form the comment section. contentToSave() rebuilds the bytes, ending every line with CR LF
 * and guarding data lines that start with "$" so that a reload puts them back among the data
 * lines. loadFile() and saveFile() change the path and modified flag only on success, and keep a
 * failure reason that openFailureText() reports.
 */
#include "documents/text_document.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/line_walk.h"
#include "documents/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quendal {

namespace {
bool readWholeFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in;
    if (!openForReading(path, in, std::ios::binary | std::ios::ate))
        return false;
    // Opened with ate, the read position starts at the end, so tellg() gives the file size; a
    // negative value means no position could be told.
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    // Success needs exactly `size` bytes; a short read leaves gcount() below it.
    return !in.bad() && in.gcount() == size;
}
} // namespace

std::vector<std::string> TextDocument::splitLines(std::string_view bytes) {
    std::vector<std::string> out;
    forEachLine(bytes, [&](std::size_t start, std::size_t length) {
        out.emplace_back(bytes.substr(start, length));
    });
    return out;
}

std::string TextDocument::trimBlanks(std::string_view text) {
    // Only ' ' counts as a blank: for "  ab " first is 2 and last is 3, giving "ab"; an empty or
    // all-blank text gives an empty string.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

void TextDocument::loadText(std::string_view bytes) {
    loadBytes(std::make_shared<const std::string>(bytes));
}

void TextDocument::loadBytes(std::shared_ptr<const std::string> text) {
    const std::string_view bytes = *text;
    lines.clear();
    commentSection.clear();
    bool inComments = false;
    forEachLine(bytes, [&](std::size_t start, std::size_t length) {
        const std::string_view line = bytes.substr(start, length);
        // Once a line starts with "$", every later line belongs to the comment section. The test
        // is on the untrimmed line, so " $x" stays a data line and is stored as "$x".
        inComments = inComments || (!line.empty() && line[0] == '$');
        if (!inComments)
            lines.push_back(trimBlanks(line));
        else
            commentSection.push_back(trimsCommentLines() ? trimBlanks(line) : std::string(line));
    });
}

std::string TextDocument::openFailureText(const std::filesystem::path& path) const {
    return formatText(tr(sid::OpenFailed), {path.string()}) + "\r\n" + m_lastError;
}

bool TextDocument::loadFile(const std::filesystem::path& path) {
    auto bytes = std::make_shared<std::string>();
    if (!readWholeFile(path, *bytes)) {
        // The lists, path and modified flag stay as they were; errno may come from
        // openForReading() refusing a folder.
        m_lastError = path.string() + ": " + std::strerror(errno);
        return false;
    }
    m_path = path;
    loadBytes(std::move(bytes));
    m_modified = false;
    return true;
}

bool TextDocument::saveFile(const std::filesystem::path& path, AtomicFileWriter writer) {
    if (!writer.write(path, contentToSave())) {
        m_lastError = writer.error();
        return false;
    }
    m_path = path;
    m_modified = false;
    return true;
}

void TextDocument::appendDataLine(std::string& out, std::string_view line) {
    if (!line.empty() && line.front() == '$')
        out.push_back(' ');
    out.append(line).append("\r\n");
}

std::string TextDocument::contentToSave() const {
    std::string out;
    for (const std::string& line : lines)
        appendDataLine(out, line);
    for (const std::string& line : commentSection)
        out.append(line).append("\r\n");
    return out;
}

} // namespace quendal
