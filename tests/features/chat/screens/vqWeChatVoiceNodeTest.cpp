#include "features/chat/screens/vqWeChatVoiceNode.h"

#include <gtest/gtest.h>

namespace {

TEST(ChatVoiceBubble, AMinuteOrMoreTakesTheWholeWidth) {
    constexpr float kBase = 490;
    constexpr float kMax = 700;
    struct Case {
        int64_t durationMs;
        float width;
    };
    const Case cases[] = {{0, kBase},    {30000, 595}, {60000, kMax},
                          {90000, kMax}, {-5, kBase},  {99999999999, kMax}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(vqWeChatVoiceNode::widthFor(c.durationMs, kBase, kMax), c.width) << c.durationMs;
}

TEST(ChatVoiceBubble, ShowsItsLengthInSecondsWithOneDecimal) {
    struct Case {
        int64_t durationMs;
        const char* text;
    };
    const Case cases[] = {
        {3400, "3.4\""}, {59, "0.0\""}, {61999, "61.9\""}, {-1, "0.0\""}, {7200000, "3600.0\""}};
    for (const Case& c : cases)
        EXPECT_EQ(vqWeChatVoiceNode::lengthText(c.durationMs), c.text) << c.durationMs;
}

}  // namespace
