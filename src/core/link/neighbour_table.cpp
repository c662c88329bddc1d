/*
 * Turns the text of the kernel's ARP table into entries. The first line of column titles is
 * dropped, and each later line is split on whitespace into six columns. Rows that are not complete
 * or have an all-zero MAC are skipped, and MACs are upper-cased. read loads a file and hands its
 * text to parse.
 */
#include "link/neighbour_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quendal {

namespace {
// Flag bit the kernel sets on a neighbour entry whose MAC is resolved.
constexpr unsigned kComplete = 0x2; // ATF_COM
} // namespace

std::vector<NeighbourTable::Entry> NeighbourTable::parse(const std::string& procText) {
    std::vector<Entry> entries;
    std::istringstream in(procText);
    std::string line;
    std::getline(in, line); // column titles
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string address, hwType, flags, mac, mask, device;
        // Lines with fewer than six fields are skipped.
        if (!(fields >> address >> hwType >> flags >> mac >> mask >> device))
            continue;
        // The flags column is hexadecimal: "0x2" has the bit set, while "0x0" has it clear and the
        // row is skipped.
        if ((std::strtoul(flags.c_str(), nullptr, 16) & kComplete) == 0 || mac == "00:00:00:00:00:00")
            continue;
        std::transform(mac.begin(), mac.end(), mac.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        entries.push_back({address, mac, device});
    }
    return entries;
}

// A file that cannot be opened reads as empty text, so the result is an empty list.
std::vector<NeighbourTable::Entry> NeighbourTable::read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

} // namespace quendal
