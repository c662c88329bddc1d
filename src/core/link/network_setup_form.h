#pragma once

#include "link/setup_packet.h"

#include <array>
#include <optional>
#include <string>

namespace quendal {

// The six MAC fields (hexadecimal) and four address fields (decimal) of
// the network set-up controls.
class NetworkSetupForm {
public:
    using MacFields = std::array<std::string, 6>;
    using AddressFields = std::array<std::string, 4>;

    // The fields a vendor prefix fixes ("02:51:56:00:0" → 02 51 56 00 0 and an empty sixth).
    static MacFields macFieldsOf(const std::string& vendorPrefix);

    // The packet the fields describe; nullopt with a sentence in `error`
    // naming the first field that is not a byte.
    static std::optional<SetupPacket> packetFrom(const MacFields& mac, const AddressFields& address,
                                                 std::string& error);
};

} // namespace quendal
