#pragma once

#include <string>
#include <vector>

namespace quendal {

// The data text of a VKL program upload: ETB, the name padded to 8
// characters, the program text (every line followed by CR), then EOT
// characters up to a whole number of 256-character blocks (at least one EOT).
struct VklDataText {
    static constexpr std::size_t kBlockSize = 256;

    std::string text;
    std::size_t blocks = 0;

    static VklDataText build(const std::string& name, const std::string& programText);
    // The program text of the lines: each line followed by CR.
    static std::string programText(const std::vector<std::string>& lines);
    // The lines back out of a data text (for saving programs that could not be sent).
    static std::vector<std::string> lines(const std::string& dataText);
};

} // namespace quendal
