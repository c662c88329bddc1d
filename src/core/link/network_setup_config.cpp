/*
 * Finds and reads the network set-up file. defaultPath picks the XDG config directory, else
 * ~/.config. load reads key=value lines over the placeholder defaults and checks each value it
 * recognises. macHasPrefix compares the first 13 characters of a MAC with the stored prefix.
 */
#include "link/network_setup_config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace quendal {

// With neither variable set the base is empty, so the path is relative to the working directory:
// "quendal-vode/network-setup.conf".
std::filesystem::path NetworkSetupConfig::defaultPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    return base / "quendal-vode" / "network-setup.conf";
}

namespace {

// Positions 2, 5, 8 and 11 must be colons and every other position a hex digit, as in
// "00:1A:2B:3C:4".
bool validPrefix(const std::string& prefix) {
    if (prefix.size() != NetworkSetupConfig::kPrefixLength)
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const bool colon = i % 3 == 2;
        if (colon ? prefix[i] != ':' : !std::isxdigit(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

} // namespace

std::optional<NetworkSetupConfig> NetworkSetupConfig::load(std::string& error,
                                                           const std::filesystem::path& path) {
    NetworkSetupConfig config;
    // An empty path selects the default file. A file that cannot be opened leaves every
    // placeholder in place and sets no error.
    const std::filesystem::path file = path.empty() ? defaultPath() : path;
    std::ifstream in(file);
    std::string line;
    while (in && std::getline(in, line)) {
        const auto equals = line.find('=');
        // Blank lines, lines starting with '#' and lines without '=' are skipped, and unknown keys
        // are ignored. Keys are not trimmed, so "signature = x" has the key "signature " and is
        // ignored.
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "signature") {
            // Every character counts toward the 19. A later "signature" line overrides an earlier
            // one.
            if (value.size() != kSignatureLength) {
                error = file.string() + ": the signature must have 19 characters";
                return std::nullopt;
            }
            config.signature = value;
        } else if (key == "vendor-prefix") {
            // Upper-casing first makes the stored prefix match the upper-case MACs that
            // NeighbourTable produces.
            std::string upper = value;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (!validPrefix(upper)) {
                error = file.string() + ": the vendor prefix must read like 00:1A:2B:3C:4";
                return std::nullopt;
            }
            config.vendorPrefix = upper;
        }
    }
    return config;
}

bool NetworkSetupConfig::macHasPrefix(const std::string& macText) const {
    // The comparison is case-sensitive. A MAC shorter than 13 characters never matches.
    return macText.compare(0, kPrefixLength, vendorPrefix) == 0;
}

} // namespace quendal
