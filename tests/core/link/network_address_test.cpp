/*
 * Tests two link helpers: the allow list that decides which client addresses a listener admits,
 * and the parser for host:port endpoint text. A local helper turns a literal into a socket
 * address, so each allow-list case can be written as a plain address string.
 */
#include "link/allow_list.h"
#include "link/network_endpoint.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

using namespace quendal;

namespace {

bool admits(const AllowList& list, const char* address) {
    sockaddr_storage storage{};
    if (std::string(address).find(':') != std::string::npos) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        inet_pton(AF_INET6, address, &in6->sin6_addr);
    } else {
        auto* in = reinterpret_cast<sockaddr_in*>(&storage);
        in->sin_family = AF_INET;
        inet_pton(AF_INET, address, &in->sin_addr);
    }
    return list.admits(reinterpret_cast<sockaddr*>(&storage));
}

TEST(AllowList, WithoutBlocksAdmitsOnlyLoopback) {
    const AllowList list;
    EXPECT_TRUE(admits(list, "127.0.0.1"));
    EXPECT_TRUE(admits(list, "127.8.0.3"));
    EXPECT_TRUE(admits(list, "::1"));
    EXPECT_FALSE(admits(list, "192.168.1.5"));
    // A v4-mapped address outside loopback is refused as well, so mapping does not widen the empty
    // list.
    EXPECT_FALSE(admits(list, "::ffff:10.0.0.1"));
}

TEST(AllowList, AdmitsOnlyTheGivenBlocks) {
    AllowList list;
    std::string error;
    ASSERT_TRUE(list.add("192.168.1.0/25", error)) << error;
    ASSERT_TRUE(list.add("10.0.0.7", error)) << error;
    ASSERT_TRUE(list.add("fd00::/8", error)) << error;
    EXPECT_TRUE(admits(list, "192.168.1.127"));
    EXPECT_FALSE(admits(list, "192.168.1.128"));
    EXPECT_TRUE(admits(list, "10.0.0.7"));
    EXPECT_FALSE(admits(list, "10.0.0.8"));
    EXPECT_TRUE(admits(list, "::ffff:10.0.0.7")); // a v4 client on a v6 listener
    EXPECT_TRUE(admits(list, "fd12::1"));
    EXPECT_FALSE(admits(list, "127.0.0.1"));
    // A bare address is stored as a /32 block, and text() joins the blocks in the order they were
    // added.
    EXPECT_EQ(list.text(), "192.168.1.0/25, 10.0.0.7/32, fd00::/8");
}

TEST(AllowList, RefusesWhatIsNotABlock) {
    AllowList list;
    std::string error;
    for (const char* bad : {"192.168.1.0/33", "192.168.1/24", "host.example", "10.0.0.1/", "::1/129"})
        EXPECT_FALSE(list.add(bad, error)) << bad;
    // Each refused entry leaves the list unchanged, so after five failures it still holds no
    // blocks.
    EXPECT_TRUE(list.empty());
}

TEST(NetworkEndpoint, ParsesHostAndPort) {
    std::string error;
    auto endpoint = NetworkEndpoint::parse("192.168.1.20:22222", error);
    ASSERT_TRUE(endpoint) << error;
    EXPECT_EQ(endpoint->host, "192.168.1.20");
    EXPECT_EQ(endpoint->port, "22222");
    endpoint = NetworkEndpoint::parse("[::1]:8000", error);
    ASSERT_TRUE(endpoint) << error;
    EXPECT_EQ(endpoint->host, "::1");
    EXPECT_EQ(endpoint->text(), "[::1]:8000");
    for (const char* bad : {"127.0.0.1", "127.0.0.1:0", "127.0.0.1:70000", ":80", "::1:80", "h:8x"})
        EXPECT_FALSE(NetworkEndpoint::parse(bad, error)) << bad;
}

} // namespace
