#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct sockaddr;

namespace quendal {

// The clients a server admits, as address blocks ("192.168.1.0/24",
// "10.0.0.7", "::1/128"). Without any block only loopback clients are admitted.
class AllowList {
public:
    // Adds a block; false with a sentence in `error` when the text is not one.
    bool add(const std::string& cidr, std::string& error);
    bool empty() const { return m_blocks.empty(); }
    bool admits(const sockaddr* address) const;
    // "127.0.0.0/8, ::1/128" or the blocks given.
    std::string text() const;

private:
    struct Block {
        bool v6 = false;
        std::array<std::uint8_t, 16> bytes{};
        int prefix = 0;
        std::string text;
    };
    static bool parseBlock(const std::string& cidr, Block& block);
    static bool matches(const Block& block, bool v6, const std::uint8_t* bytes);

    std::vector<Block> m_blocks;
};

} // namespace quendal
