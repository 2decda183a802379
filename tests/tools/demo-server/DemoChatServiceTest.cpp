#include "tools/demo-server/im/DemoChatService.h"

#include "base/vqJson.h"
#include "testing/DemoPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <atomic>
#include <thread>
#include <set>
#include <string>
#include <vector>

namespace {

class DemoChat : public ::testing::Test {
protected:
    DemoChat()
        : chat(
              platform.db(),
              [this](const std::set<int64_t>& users, const std::string& name, const std::string& body) {
                  vqJson update;
                  if (update.parse(body.c_str()) && update.getInt("recv", 1) == 0) {
                      senderTold.push_back(users);
                      return;
                  }
                  pushes.push_back(name + " " + body + " to " + std::to_string(users.size()));
                  pushedTo = users;
              },
              [] { return int64_t{1700000000000}; }) {}

    std::unique_ptr<vqJson> ask(int64_t user, const std::string& command, const std::string& body) {
        std::string name, reply;
        EXPECT_TRUE(chat.handle(user, command, body, &name, &reply)) << command;
        auto json = std::make_unique<vqJson>();
        EXPECT_TRUE(json->parse(reply.c_str())) << reply;
        return json;
    }

    vqtest::DemoPlatform platform;
    std::vector<std::string> pushes;
    std::set<int64_t> pushedTo;
    // The announcements to a message's own sender.
    std::vector<std::set<int64_t>> senderTold;
    demo::DemoChatService chat;
};

// Who may read which session: the two users of a one-to-one session, the members, teachers and parents of a
// class, the parents of a class's parents' group.
TEST_F(DemoChat, SessionsAreReadOnlyByTheirMembers) {
    struct Case {
        int64_t user;
        const char* session;
        int result;
    } cases[] = {
        {2001, "601", 0},
        {1003, "601", 0} /* teaches there */,
        {2001, "602", 10403},
        {2001, "1001-2001", 0},
        {2002, "1001-2001", 10403},
        {2001, "2001-1001", 10403},
        {2001, "x' OR 1=1", 10403},
        {3001, "601", 0} /* a child's class */,
        {3001, "7000601", 0} /* its parents' group */,
        {3001, "602", 10403},
        {3001, "7000602", 10403},
        {2001, "7000601", 10403},
        {1001, "7000601", 10403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + " " + c.session);
        vqJson request;
        request.setString("session_id", c.session);
        std::string text;
        request.toString(&text);
        EXPECT_EQ(ask(c.user, "Chat.GetSessionMsgList", text)->getInt("result", -1), c.result);
    }
    std::unique_ptr<vqJson> list = ask(2002, "Chat.GetSessionList", R"({"last_ts":0})");
    std::vector<vqJsonNode*>* sessions = list->getArray("sessions");
    ASSERT_NE(sessions, nullptr);
    ASSERT_EQ(sessions->size(), 1u) << "pupil02 is in the class chat only";
    EXPECT_STREQ((*sessions)[0]->getObject()->getString("session_id", ""), "601");
    list = ask(3001, "Chat.GetSessionList", R"({"last_ts":0})");
    sessions = list->getArray("sessions");
    ASSERT_NE(sessions, nullptr);
    std::set<std::string> parents;
    for (vqJsonNode* session : *sessions)
        parents.insert(session->getObject()->getString("session_id", ""));
    EXPECT_EQ(parents, (std::set<std::string>{"601", "7000601"})) << "a parent is in the child's class chats";
}

// A parent's word in the parents' group reaches the class's other parents only; a class chat reaches its
// parents too.
TEST_F(DemoChat, ParentsHearTheirClassAndTheirGroup) {
    struct Case {
        int64_t from;
        const char* zone;
        std::set<int64_t> hear;
        std::set<int64_t> notHear;
    } cases[] = {
        {3001, "7000601", {3002}, {3001, 2001, 1001} /* pupils and teachers are not in the parents' group */},
        {1001, "601", {3001, 2001}, {1001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        vqJson envelope;
        envelope.setString("session_id", c.zone);
        envelope.setInt64("zone_id", std::stoll(c.zone));
        envelope.setInt64("from", c.from);
        envelope.setStdString("cb_id", std::string("w") + c.zone);
        envelope.setString("body", "{}");
        std::string text;
        envelope.toString(&text);
        ASSERT_EQ(ask(c.from, "Chat.ZoneSpeak", text)->getInt("result", -1), 0);
        for (int64_t user : c.hear)
            EXPECT_EQ(pushedTo.count(user), 1u) << user;
        for (int64_t user : c.notHear)
            EXPECT_EQ(pushedTo.count(user), 0u) << user;
    }
}

// A message goes in only as its sender into a session of theirs, once per cb id; the others hear of it, and
// so does the sender, as not received.
TEST_F(DemoChat, SpeakingKeepsEachMessageOnceAndTellsTheOthers) {
    struct Case {
        const char* envelope;
        int result;
    } cases[] = {
        {R"({"session_id":"1001-2001","from":2001,"to":1001,"cb_id":"c1","body":"{}"})", 0},
        {R"({"session_id":"1001-2001","from":2001,"to":1001,"cb_id":"c1","body":"{}"})", 0},
        {R"({"session_id":"1001-2001","from":1001,"to":2001,"cb_id":"c2","body":"{}"})", 10202},
        {R"({"session_id":"1001-2002","from":2001,"to":1001,"cb_id":"c3","body":"{}"})", 10202},
        {R"({"session_id":"602","zone_id":602,"from":2001,"cb_id":"c4","body":"{}"})", 10202},
        {R"({"session_id":"601","zone_id":601,"from":2001,"cb_id":"c5","body":"{}"})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.envelope);
        EXPECT_EQ(ask(2001, "Chat.Speak", c.envelope)->getInt("result", -1), c.result);
    }
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM chats WHERE cb_id = 'c1'", {}), "1");
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM chats WHERE cb_id IN ('c2','c3','c4')", {}), "0");
    ASSERT_EQ(pushes.size(), 2u) << "one announcement per kept message";
    EXPECT_EQ(pushedTo.count(2001), 0u);
    EXPECT_EQ(pushedTo.count(2002), 1u);
    EXPECT_EQ(pushedTo.count(1003), 1u);
    EXPECT_EQ(senderTold, (std::vector<std::set<int64_t>>{{2001}, {2001}}));
}

// Two pupils of one class sending at once, on a clock that also steps back now and then: the platform's
// times never go backwards against its ids, so every member sorts the chat as the platform numbers it.
TEST_F(DemoChat, ConcurrentSendersGetTimesThatFollowTheIds) {
    std::atomic<int64_t> ticks{0};
    demo::DemoChatService shared(platform.db(), nullptr, [&ticks] {
        const int64_t tick = ++ticks;
        return 1700000000000 + tick - (tick % 7 == 0 ? 50 : 0);
    });
    constexpr int kEach = 300;
    auto sender = [&shared](int64_t user) {
        for (int i = 0; i < kEach; ++i) {
            vqJson envelope;
            envelope.setString("session_id", "602");
            envelope.setInt("zone_id", 602);
            envelope.setInt64("from", user);
            envelope.setStdString("cb_id", std::to_string(user) + "-" + std::to_string(i));
            envelope.setString("body", R"({"Type":"text","Text":"x"})");
            std::string text, name, reply;
            envelope.toString(&text);
            shared.handle(user, "Chat.ZoneSpeak", text, &name, &reply);
        }
    };
    std::thread first(sender, 2016);
    std::thread second(sender, 2017);
    first.join();
    second.join();
    demo::DbRows rows = platform.db().select(
        "SELECT id, ts FROM chats WHERE session_id = '602' AND cb_id GLOB '201[67]-*' ORDER BY id", {});
    ASSERT_EQ(rows.size(), 2u * kEach);
    for (size_t i = 1; i < rows.size(); ++i)
        ASSERT_GE(demo::DemoDatabase::toInt(rows[i][1]), demo::DemoDatabase::toInt(rows[i - 1][1]))
            << "id " << rows[i][0] << " is older than id " << rows[i - 1][0];
}

// A mute command in a class chat is kept and applied only from a teacher of the class, and only to its
// pupils; the class's member list then reports the new end.
TEST_F(DemoChat, OnlyATeacherOfTheClassMutesItsPupils) {
    auto mute = [](const char* users, const char* seconds) {
        vqJson p1;
        p1.parse((std::string(R"({"banned_user":)") + users + R"(,"ban_minutes":)" + seconds + "}").c_str());
        std::string p1Text;
        p1.toString(&p1Text);
        vqJson body;
        body.setString("Type", "cmd");
        body.setString("Cmd", "BanUser");
        body.setStdString("P1", p1Text);
        std::string text;
        body.toString(&text);
        return text;
    };
    struct Case {
        int64_t from;
        const char* zone;
        std::string body;
        int result;
        const char* mutedAfter;  // block_time of pupil 2019 in class 602 afterwards
    } cases[] = {
        {2016, "602", mute("[2019]", "300"), 10202, "(none)"},
        {1002, "602", mute("[2019]", "300"), 0, "1700000300"},
        {1002, "602", mute("[2019]", "-1"), 0, "-1"},
        {1002, "602", mute("[2019]", "-7"), 10202, "-1"},
        {1002, "602", R"({"Type":"cmd","Cmd":"BanUser","P1":"not json"})", 10202, "-1"},
        {1002, "602", mute("[1003, 2019]", "0"), 0, "(none)"},
        {1001, "601", mute("[2019]", "300"), 0, "(none)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.body);
        vqJson envelope;
        envelope.setString("session_id", c.zone);
        envelope.setInt64("zone_id", std::stoll(c.zone));
        envelope.setInt64("from", c.from);
        envelope.setStdString("cb_id", "m" + std::to_string(++n));
        envelope.setStdString("body", c.body);
        std::string text;
        envelope.toString(&text);
        EXPECT_EQ(ask(c.from, "Chat.ZoneSpeak", text)->getInt("result", -1), c.result);
        EXPECT_EQ(platform.db().selectOne(
                      "SELECT block_time FROM muted WHERE zone_id = 602 AND user_id = 2019", {}, "(none)"),
                  c.mutedAfter);
    }
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM muted WHERE user_id = 1003", {}), "0")
        << "teachers are never muted";
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM chats WHERE cb_id IN ('m1','m4','m5')", {}), "0")
        << "a refused command is not kept";
}

}  // namespace
