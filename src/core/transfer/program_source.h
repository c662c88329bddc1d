#pragma once

#include "link/controller_type.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

// A program to send: its lines and the name proposed for it on the controller.
struct ProgramSource {
    std::vector<std::string> lines;
    std::string proposedName; // window title or file name, before the extension rule
    bool fromEditor = false;  // editor lines are trimmed for VKL, file lines sent as read

    // Reads a program file for sending: every line up to the end of the file
    // or the first line that begins with "$" (the comment section). Line ends
    // (LF, CR LF) are dropped, nothing else is changed.
    static std::optional<ProgramSource> readFile(const std::filesystem::path& path);
};

// The name proposed for a program: a title or file name loses its last four
// characters when a '.' stands among them ("TEST.apr" -> "TEST").
std::string proposedProgramName(const std::string& title);

// How long a program name may be on the controller: 8 characters, 6 for PRQ-alpha.
int programNameLength(ControllerType type);
// A name cut to what the controller takes.
std::string fitProgramName(std::string name, ControllerType type);

// Blanks removed at both ends (space characters only).
std::string trimBlanks(const std::string& text);
std::string trimTrailingBlanks(const std::string& text);
// Right-padded with blanks to `width`; longer text stays whole.
std::string padBlanks(const std::string& text, std::size_t width);

} // namespace quendal
