#include "features/chat/im/vqIMCmdInfo.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string frameOf(vqIMCmdInfo& cmd) {
    return std::string(cmd.frame(), static_cast<size_t>(cmd.length()));
}

std::string wire(const std::string& name, const std::string& json) {
    const size_t length = name.size() + json.size() + 2;
    std::string bytes = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                         static_cast<char>(length >> 8), static_cast<char>(length)};
    return bytes + name + '\0' + json + '\0';
}

TEST(IMCmdInfo, BuildsFramesWithAnEmptyOrSerialisedJsonText) {
    vqIMCmdInfo ping;
    EXPECT_EQ(ping.build("Ping", nullptr), 10);
    EXPECT_EQ(frameOf(ping), std::string("\x00\x00\x00\x06Ping\x00\x00", 10));

    vqJson body;
    body.setInt("last_ts", 7);
    vqIMCmdInfo ask;
    const std::string expected = wire("Chat.GetSessionList", "{\"last_ts\":7}");
    ASSERT_EQ(ask.build("Chat.GetSessionList", &body), static_cast<int>(expected.size()));
    EXPECT_EQ(frameOf(ask), expected);
    EXPECT_STREQ(ask.command(), "Chat.GetSessionList");
    EXPECT_STREQ(ask.json(), "{\"last_ts\":7}");

    EXPECT_EQ(ask.build(nullptr, &body), -1);
    EXPECT_STREQ(ask.command(), "");
}

TEST(IMCmdInfo, CutsOneWholeFrameOrSaysWhatIsWrong) {
    const std::string tips = wire("User.Tips", "{\"msg\":\"hi\"}");
    struct Case {
        const char* what;
        std::string bytes;
        int expected;
    } cases[] = {
        {"three bytes", tips.substr(0, 3), 0},
        {"all but the last byte", tips.substr(0, tips.size() - 1), 0},
        {"a whole frame", tips, static_cast<int>(tips.size())},
        {"a frame and the start of the next", tips + tips.substr(0, 6), static_cast<int>(tips.size())},
        {"a command with no JSON", wire("Ping", ""), 10},
        {"declared longer than its two texts", std::string("\x00\x00\x00\x07Ping\x00\x00\x00", 11), -1},
        {"declared shorter than its two texts", std::string("\x00\x00\x00\x05Ping\x00\x00", 10), -1},
        {"no zero at all", std::string("\x00\x00\x00\x04Ping", 8), -1},
        {"a length no frame has", std::string("\x7f\x00\x00\x00", 4), -1},
        {"a length below two zero bytes", std::string("\x00\x00\x00\x01\x00", 5), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqIMCmdInfo cmd;
        EXPECT_EQ(cmd.parse(c.bytes.data(), c.bytes.size()), c.expected);
    }

    vqIMCmdInfo cmd;
    ASSERT_GT(cmd.parse(tips.data(), tips.size()), 0);
    EXPECT_STREQ(cmd.command(), "User.Tips");
    EXPECT_STREQ(cmd.json(), "{\"msg\":\"hi\"}");
}

}  // namespace
