/*
 * Checks how CJsonMsg turns into a wire frame and back, and how it hands an acknowledgement to the
 * object that sent it. A frame is a four-byte big-endian length followed by the name with its zero
 * byte and, when there is a body, the JSON text with its own zero byte. The callback id travels
 * inside the body as cb_id.
 */
#include "runtime/im/CJsonMsg.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the payload's size, high byte first: the five bytes of "Ping" and its zero give 00 00 00
// 05. The payload is not checked, so broken ones can be framed as well.
std::string frame(const std::string& payload) {
    std::string wire;
    for (int shift = 24; shift >= 0; shift -= 8)
        wire.push_back(static_cast<char>((payload.size() >> shift) & 0xFF));
    return wire + payload;
}

// Counts the callbacks its messages make.
class Sender : public cocos2d::CCObject {
public:
    static void OnAck(cocos2d::CCObject* target, CJsonMsg* ack, int value) {
        auto* sender = static_cast<Sender*>(target);
        sender->calls++;
        sender->lastValue = value;
        sender->lastAck = ack;
    }
    int calls = 0;
    int lastValue = 0;
    CJsonMsg* lastAck = nullptr;
};

TEST(JsonMsg, PingFrameIsTheNineBytesTheServerExpects) {
    CJsonMsg ping(CJsonMsg::Kind::Ping);
    // The explicit length 9 is needed because the literal starts with a zero byte and would
    // otherwise end there.
    EXPECT_EQ(ping.ToWire(), std::string("\x00\x00\x00\x05Ping\x00", 9));
}

TEST(JsonMsg, MessageWaitingForAnAckCarriesItsCallbackIdOnTheWire) {
    vqJson body;
    body.setString("text", "hello");
    CJsonMsg sent;
    ASSERT_TRUE(sent.Set("Chat.Speak", "77", &body, "Chat.SpeakAckS"));
    body.setString("text", "changed later");  // the message keeps its own copy

    CJsonMsg received;
    ASSERT_TRUE(received.FromWire(sent.ToWire().data(), sent.ToWire().size()));
    EXPECT_EQ(received.GetName(), "Chat.Speak");
    EXPECT_EQ(received.GetCbId(), "77");
    EXPECT_STREQ(received.GetBody()->getString("text", ""), "hello");

    // Without an ack name nothing is awaited and no id is added; with one and no id a fresh id is made.
    CJsonMsg plain;
    ASSERT_TRUE(plain.Set("Notice.ReadC", "77", &body, nullptr));
    EXPECT_EQ(plain.GetCbId(), "");
    // The default "none" comes back, which shows that the key is absent and not merely empty.
    EXPECT_STREQ(plain.GetBody()->getString("cb_id", "none"), "none");
    CJsonMsg fresh;
    ASSERT_TRUE(fresh.Set("Chat.Speak", nullptr, &body, "Chat.SpeakAckS"));
    EXPECT_FALSE(fresh.GetCbId().empty());
    EXPECT_EQ(fresh.GetBody()->getString("cb_id", ""), fresh.GetCbId());
}

TEST(JsonMsg, FromWireRefusesBrokenFramesAndKeepsWhatItHad) {
    struct Case {
        const char* what;
        std::string wire;
    } const cases[] = {
        {"too short", std::string("\x00\x00\x00", 3)},
        {"header only", std::string("\x00\x00\x00\x00", 4)},
        {"length does not match", std::string("\x00\x00\x00\x09Ping\x00", 9)},
        {"name without its zero byte", frame("Ping")},
        {"empty name", frame(std::string("\x00{}\x00", 4))},
        {"body without its zero byte", frame(std::string("Chat.Speak\x00{}", 13))},
        {"body is not JSON", frame(std::string("Chat.Speak\x00{\"a\":\x00", 17))},
        {"bytes after the body", frame(std::string("Chat.Speak\x00{}\x00x", 15))},
        {"a second zero inside the body", frame(std::string("Chat.Speak\x00{}\x00\x00", 15))},
    };
    // Each case first loads a good frame, so a refused one has a name and an id it could wrongly
    // overwrite. In the mismatch case the header announces 9 bytes while 5 follow.
    for (const Case& c : cases) {
        CJsonMsg message;
        const std::string good = frame(std::string("Kept\x00{\"cb_id\":\"1\"}\x00", 19));
        ASSERT_TRUE(message.FromWire(good.data(), good.size())) << c.what;
        EXPECT_FALSE(message.FromWire(c.wire.data(), c.wire.size())) << c.what;
        EXPECT_EQ(message.GetName(), "Kept") << c.what;
        EXPECT_EQ(message.GetCbId(), "1") << c.what;
    }
    CJsonMsg bodyless;
    const std::string ping = frame(std::string("Ping\x00", 5));
    ASSERT_TRUE(bodyless.FromWire(ping.data(), ping.size()));
    // A frame that ends after the name is valid and leaves no body object.
    EXPECT_EQ(bodyless.GetBody(), nullptr);
}

TEST(JsonMsg, AnswerCallsTheSenderOnceAndNeverOneThatOnlyTheMessageHolds) {
    auto* sender = new Sender();  // the screen's own reference
    CJsonMsg message;
    message.SetCallback(sender, &Sender::OnAck, 9);
    CJsonMsg ack;
    message.Answer(&ack);
    // The second call must do nothing, so calls stays at 1.
    message.Answer(&ack);
    EXPECT_EQ(sender->calls, 1);
    EXPECT_EQ(sender->lastValue, 9);
    EXPECT_EQ(sender->lastAck, &ack);
    sender->release();

    // The acknowledgement takes the sender over; once its owner has let go, nobody is called.
    auto* gone = new Sender();
    CJsonMsg reply;
    {
        // This message is destroyed at the end of the block, so the callback has to live on in
        // reply alone.
        CJsonMsg held;
        held.SetCallback(gone, &Sender::OnAck, 1);
        reply.TakeCallback(&held);
        EXPECT_EQ(held.GetTarget(), nullptr);
    }
    gone->release();
    reply.Answer(&reply);
    EXPECT_EQ(gone->calls, 0);
}

}  // namespace
