#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quendal {

// The 32-byte UDP datagram that gives a controller, named by its MAC
// address, a new IP address (0.0.0.0: back to DHCP): signature (19 bytes),
// MAC (6), address in dotted order (4), "SET".
struct SetupPacket {
    static constexpr std::size_t kSize = 32;
    static constexpr int kPort = 22222;

    std::array<std::uint8_t, 6> mac{};
    std::array<std::uint8_t, 4> address{};

    std::string build(const std::string& signature) const;
    // Nullopt when `bytes` is not a packet with this signature.
    static std::optional<SetupPacket> parse(const std::string& bytes, const std::string& signature);

    // "0A:1B:..." (six fields of hexadecimal); nullopt when it is not a MAC.
    static std::optional<std::array<std::uint8_t, 6>> parseMac(const std::string& text);
    static std::string macText(const std::array<std::uint8_t, 6>& mac);
    // "192.168.1.20" → four bytes; nullopt when it is not a dotted address.
    static std::optional<std::array<std::uint8_t, 4>> parseAddress(const std::string& text);
};

} // namespace quendal
