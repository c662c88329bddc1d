/*
 * Keeps a list of address blocks and checks client addresses against them. add uses parseBlock to
 * turn text into a family, 16 address bytes, a prefix length and a normalized text. admits turns a
 * socket address into the same byte form and tests each block with matches, which compares only
 * the first prefix bits. An empty list falls back to loopback only, and text() reports that
 * fallback.
 */
#include "link/allow_list.h"

#include <arpa/inet.h>
#include <charconv>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

namespace quendal {

bool AllowList::parseBlock(const std::string& cidr, Block& block) {
    const auto slash = cidr.find('/');
    const std::string address = cidr.substr(0, slash);
    // A colon marks IPv6; IPv4 fills only the first 4 of the 16 bytes.
    block.v6 = address.find(':') != std::string::npos;
    const int maxPrefix = block.v6 ? 128 : 32;
    if (::inet_pton(block.v6 ? AF_INET6 : AF_INET, address.c_str(), block.bytes.data()) != 1)
        return false;
    block.prefix = maxPrefix;
    if (slash != std::string::npos) {
        const char* begin = cidr.data() + slash + 1;
        const char* end = cidr.data() + cidr.size();
        const auto [ptr, ec] = std::from_chars(begin, end, block.prefix);
        // The prefix must be digits that cover the rest of the text, within range: "/24x", "/" and
        // "/33" on IPv4 fail.
        if (ec != std::errc() || ptr != end || begin == end || block.prefix < 0 ||
            block.prefix > maxPrefix)
            return false;
    }
    // The prefix is written back as a number, so "/024" shows as "/24". Host bits are kept as
    // given, and matches ignores them.
    block.text = address + "/" + std::to_string(block.prefix);
    return true;
}

bool AllowList::add(const std::string& cidr, std::string& error) {
    Block block;
    if (!parseBlock(cidr, block)) {
        error = "\"" + cidr + "\" is not an address block (for example 192.168.1.0/24 or 10.0.0.7)";
        return false;
    }
    // A failed parse leaves the list unchanged.
    m_blocks.push_back(block);
    return true;
}

bool AllowList::matches(const Block& block, bool v6, const std::uint8_t* bytes) {
    if (block.v6 != v6)
        return false;
    const int full = block.prefix / 8;
    // Whole bytes are compared first, then the leading bits of the next byte. Prefix 20 compares 2
    // bytes, then byte 2 under mask 0xF0; prefix 0 matches every address of the family.
    if (std::memcmp(block.bytes.data(), bytes, static_cast<std::size_t>(full)) != 0)
        return false;
    const int rest = block.prefix % 8;
    if (rest == 0)
        return true;
    const auto mask = static_cast<std::uint8_t>(0xFF << (8 - rest));
    return (block.bytes[static_cast<std::size_t>(full)] & mask) == (bytes[full] & mask);
}

bool AllowList::admits(const sockaddr* address) const {
    std::uint8_t bytes[16] = {};
    bool v6 = false;
    if (address->sa_family == AF_INET) {
        std::memcpy(bytes, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, 4);
    } else if (address->sa_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        // A v4-mapped address from a dual-stack socket is tested as IPv4, so IPv4 blocks apply to
        // it.
        if (IN6_IS_ADDR_V4MAPPED(&in6)) {
            std::memcpy(bytes, in6.s6_addr + 12, 4);
        } else {
            v6 = true;
            std::memcpy(bytes, in6.s6_addr, 16);
        }
    } else {
        // Families other than IPv4 and IPv6 are refused.
        return false;
    }
    // With no blocks, only 127.x.x.x and ::1 are admitted, which are the blocks text() names.
    if (m_blocks.empty())
        return v6 ? IN6_IS_ADDR_LOOPBACK(reinterpret_cast<const in6_addr*>(bytes)) : bytes[0] == 127;
    for (const Block& block : m_blocks)
        if (matches(block, v6, bytes))
            return true;
    return false;
}

std::string AllowList::text() const {
    if (m_blocks.empty())
        return "127.0.0.0/8, ::1/128";
    std::string text;
    for (const Block& block : m_blocks)
        text += (text.empty() ? "" : ", ") + block.text;
    return text;
}

} // namespace quendal
