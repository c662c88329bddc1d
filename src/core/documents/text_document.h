#pragma once

#include "documents/atomic_file_writer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// The shape shared by the program, parameter and register documents: a list
// of data lines, then a verbatim comment section that starts at the first
// line beginning with "$". Text is 8-bit and kept byte for byte. While an
// editor is open its grid is the live copy; saving writes what
// contentToSave() renders from it.
class TextDocument {
public:
    virtual ~TextDocument() = default;

    std::vector<std::string> lines;          // data lines, trimmed of blanks
    std::vector<std::string> commentSection; // from the first "$" line on, unchanged

    // Splits 8-bit text into lines: a line ends at LF, a CR just before it is
    // dropped; text after the last LF is a line of its own.
    static std::vector<std::string> splitLines(std::string_view bytes);
    // Strips leading and trailing space characters (not tabs).
    static std::string trimBlanks(std::string_view text);
    // Appends one data line with its CR LF. A line that begins with "$" gets
    // a blank before it: loading trims the blank, and without it the line and
    // every one after it would be read as the comment section.
    static void appendDataLine(std::string& out, std::string_view line);

    // Fills both lists from the text of a file (see loadBytes()).
    void loadText(std::string_view bytes);
    bool loadFile(const std::filesystem::path& path);
    // Writes contentToSave() atomically; on success remembers the path and
    // clears the modified flag. On failure the old file and the modified
    // flag stay and lastError() says why.
    bool saveFile(const std::filesystem::path& path, AtomicFileWriter writer = {});
    const std::string& lastError() const { return m_lastError; }
    // What to tell the operator after loadFile(path) failed: the file and why.
    std::string openFailureText(const std::filesystem::path& path) const;

    // The file's bytes as they would be saved now.
    virtual std::string contentToSave() const;

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    const std::filesystem::path& path() const { return m_path; }
    const std::string& title() const { return m_title; }
    virtual void setTitle(const std::string& title) { m_title = title; }

protected:
    // Takes the text of a file; by default splits it into the two lists.
    virtual void loadBytes(std::shared_ptr<const std::string> bytes);
    // Whether a comment-section line is trimmed on loading (never for programs).
    virtual bool trimsCommentLines() const { return false; }

private:
    std::filesystem::path m_path;
    std::string m_title;
    std::string m_lastError;
    bool m_modified = false;
};

} // namespace quendal
