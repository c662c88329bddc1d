/*
 * Builds and takes apart the block-padded data text of a VKL program upload, and joins program
 * lines into the CR-terminated program text it carries.
 */
#include "transfer/vkl_data_text.h"

#include "link/control_bytes.h"
#include "transfer/program_source.h"

namespace quendal {

VklDataText VklDataText::build(const std::string& name, const std::string& programText) {
    VklDataText data;
    data.text = ctl::ETB + padBlanks(name, 8) + programText;
    // Integer division plus one always leaves room for an EOT: 300 characters give 2 blocks and
    // 212 EOTs, and exactly 256 give 2 blocks and 256 EOTs.
    data.blocks = data.text.size() / kBlockSize + 1;
    data.text.resize(data.blocks * kBlockSize, ctl::EOT);
    return data;
}

std::string VklDataText::programText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += ctl::CR;
    }
    return text;
}

std::vector<std::string> VklDataText::lines(const std::string& dataText) {
    std::vector<std::string> result;
    if (dataText.size() < 9)
        return result;
    // The 9 characters skipped are ETB and the padded name; the body ends at the first EOT, or at
    // the end of the text when there is none.
    const std::string body = dataText.substr(9, dataText.find(ctl::EOT, 9) - 9);
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find(ctl::CR, start);
        if (end == std::string::npos)
            end = body.size();
        result.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

} // namespace quendal
