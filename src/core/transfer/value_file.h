#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quendal {

class Operator;

// A parameter or register file read as the source of a send: the lines before
// the first line beginning with "$", each one value as it stands, and the
// number of "$" lines after it (the parameters per axis of a parameter file).
struct ValueFile {
    std::vector<std::string> values;
    int headerCount = 0;
    std::filesystem::path path;

    // Asks the operator for the file (filter and default extension as given)
    // and reads it. False when cancelled or, after a message naming the file,
    // when it cannot be read, holds no values or a value no frame can carry.
    bool choose(Operator& op, const std::string& filter, const std::string& defaultExt);
    bool read(const std::filesystem::path& file, std::string& error);
    // The line (from 1) of the first value with a control or non-ASCII byte; 0 for none.
    int firstUnsendableLine() const;
};

} // namespace quendal
