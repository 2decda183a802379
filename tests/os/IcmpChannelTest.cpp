#include "os/net/IcmpChannel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using os::net::IcmpChannel;

// The unprivileged socket comes first, the raw one only where it is refused, nothing where both are.
TEST(IcmpChannel, PrefersTheDatagramSocketAndFallsBackToTheRawOne) {
    struct Case {
        bool datagram;
        bool raw;
        std::optional<IcmpChannel::Kind> kind;
    } cases[] = {
        {true, true, IcmpChannel::Kind::Datagram},
        {false, true, IcmpChannel::Kind::Raw},
        {false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Plain UDP sockets stand in for both kinds: only the choice is looked at here.
        auto opener = [&](int type) {
            const bool allowed = type == SOCK_DGRAM ? c.datagram : c.raw;
            return allowed ? ::socket(AF_INET, SOCK_DGRAM, 0) : -1;
        };
        std::unique_ptr<IcmpChannel> channel = IcmpChannel::Open(opener);
        ASSERT_EQ(channel != nullptr, c.kind.has_value());
        if (channel) {
            EXPECT_EQ(channel->kind(), *c.kind);
        }
    }
}

TEST(IcmpChannel, TheLoopbackAnswersEachEcho) {
    std::unique_ptr<IcmpChannel> channel = IcmpChannel::Open();
    if (!channel)
        GTEST_SKIP() << "this system gives no ICMP socket";
    for (uint16_t sequence : {1, 2}) {
        const IcmpChannel::Echo echo = channel->Send("127.0.0.1", sequence, 1000);
        EXPECT_EQ(echo.status, IcmpChannel::Status::Reply) << sequence;
        EXPECT_EQ(echo.bytes, IcmpChannel::kPayloadBytes);
        EXPECT_GT(echo.ttl, 0);
        EXPECT_GE(echo.rttMs, 0);
    }
    EXPECT_EQ(channel->Send("not an address", 3, 1000).status, IcmpChannel::Status::Failed);
}

TEST(IcmpChannel, NamesResolveToTheirFirstAddress) {
    EXPECT_EQ(os::net::ResolveIPv4("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(os::net::ResolveIPv4("localhost"), "127.0.0.1");
    EXPECT_EQ(os::net::ResolveIPv4(""), std::nullopt);
    EXPECT_EQ(os::net::ResolveIPv4(std::string(1024, 'a')), std::nullopt);
}

}  // namespace
