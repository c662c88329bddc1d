/*
 * Builds and reads the fixed 32-byte address set-up datagram and converts MAC and IPv4 text to and
 * from bytes. The offsets below give the layout: signature in bytes 0 to 18, MAC in 19 to 24,
 * address in 25 to 28 and "SET" in 29 to 31.
 */
#include "link/setup_packet.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>

namespace quendal {

namespace {
constexpr std::size_t kMacAt = 19;
constexpr std::size_t kAddressAt = 25;
constexpr std::size_t kSetAt = 29;
} // namespace

std::string SetupPacket::build(const std::string& signature) const {
    std::string packet(kSize, '\0');
    // A signature longer than 19 bytes is cut to 19.
    packet.replace(0, kMacAt, signature.substr(0, kMacAt));
    std::memcpy(packet.data() + kMacAt, mac.data(), mac.size());
    std::memcpy(packet.data() + kAddressAt, address.data(), address.size());
    packet.replace(kSetAt, 3, "SET");
    return packet;
}

std::optional<SetupPacket> SetupPacket::parse(const std::string& bytes,
                                              const std::string& signature) {
    // The first 19 bytes are compared with the whole signature, so only a 19-byte signature can
    // match.
    if (bytes.size() != kSize || bytes.compare(0, kMacAt, signature) != 0 ||
        bytes.compare(kSetAt, 3, "SET") != 0)
        return std::nullopt;
    SetupPacket packet;
    std::memcpy(packet.mac.data(), bytes.data() + kMacAt, packet.mac.size());
    std::memcpy(packet.address.data(), bytes.data() + kAddressAt, packet.address.size());
    return packet;
}

std::optional<std::array<std::uint8_t, 6>> SetupPacket::parseMac(const std::string& text) {
    std::array<unsigned, 6> parts{};
    char tail = 0;
    // Each field takes one or two hexadecimal digits, so every value fits a byte; the trailing %c
    // turns any text after the sixth field into a seventh conversion, which is refused like fewer
    // than six.
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &parts[0], &parts[1], &parts[2],
                    &parts[3], &parts[4], &parts[5], &tail) != 6)
        return std::nullopt;
    std::array<std::uint8_t, 6> mac{};
    for (std::size_t i = 0; i < mac.size(); ++i)
        mac[i] = static_cast<std::uint8_t>(parts[i]);
    return mac;
}

std::string SetupPacket::macText(const std::array<std::uint8_t, 6>& mac) {
    // Six two-digit fields and five colons make 17 characters, plus the terminator.
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2],
                  mac[3], mac[4], mac[5]);
    return text;
}

std::optional<std::array<std::uint8_t, 4>> SetupPacket::parseAddress(const std::string& text) {
    std::array<std::uint8_t, 4> address{};
    // inet_pton returns 1 only for a valid dotted IPv4 address and writes it in network order,
    // which is the dotted order.
    if (::inet_pton(AF_INET, text.c_str(), address.data()) != 1)
        return std::nullopt;
    return address;
}

} // namespace quendal
