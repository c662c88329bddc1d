#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quendal {

// The two values of the controllers' network set-up that their firmware
// defines: the 19-character signature at the start of the address packet and
// the maker's MAC prefix ("XX:XX:XX:XX:X", the first 13 characters of a MAC
// written with colons). Program and simulator read them from the same file,
//   $XDG_CONFIG_HOME/quendal-vode/network-setup.conf (else ~/.config/...),
// lines "signature=..." and "vendor-prefix=...". Without the file the
// placeholders below are used; enter the real values there.
struct NetworkSetupConfig {
    static constexpr const char* kPlaceholderSignature = "QUENDAL-NET-SETUP--";
    static constexpr const char* kPlaceholderVendorPrefix = "02:51:56:00:0";
    static constexpr std::size_t kSignatureLength = 19;
    static constexpr std::size_t kPrefixLength = 13;

    std::string signature = kPlaceholderSignature;
    std::string vendorPrefix = kPlaceholderVendorPrefix;

    static std::filesystem::path defaultPath();
    // The values of `path` (the default file when none); placeholders for
    // what it lacks. Nullopt with `error` when the file holds a bad value.
    static std::optional<NetworkSetupConfig> load(std::string& error,
                                                  const std::filesystem::path& path = {});
    // The six MAC bytes the prefix fixes (the fifth only in its high half).
    bool macHasPrefix(const std::string& macText) const;
};

} // namespace quendal
