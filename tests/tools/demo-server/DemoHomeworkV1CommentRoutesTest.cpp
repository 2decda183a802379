#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// teacher.wang sent "hw1-601-animals" to class 601 (pupil02 among them, parent02 his parent).
constexpr const char* kTopic = "app_id=1044&id=hw1-601-animals";

class DemoHomeworkV1CommentRoutes : public vqtest::DemoHttpFixture {
protected:
    int listed(const httplib::Headers& who, vqJson* reply) {
        return get(std::string("/rest/common/listreply.ashx?") + kTopic + "&page=1&page_size=10", who, reply);
    }
    int write(const httplib::Headers& who, const std::string& extra, const std::string& body = "Nice work, all") {
        vqJson reply;
        return postForm(std::string("/rest/common/newreply.ashx?") + kTopic + "&tag_open=2&topic_user=1001" + extra,
                        {{"body", body}}, who, &reply);
    }
    void setMode(int tagComment) {
        platform.db().run("UPDATE hw2_homework SET tag_comment = ? WHERE id = 'hw1-601-animals'",
                          {static_cast<int64_t>(tagComment)});
    }
};

TEST_F(DemoHomeworkV1CommentRoutes, TheSenderItsPupilsAndTheirParentsReadTheComments) {
    struct Case {
        const char* who;
        const char* password;
        int result;
    } cases[] = {
        {"teacher.wang", "teach123", 0},
        {"pupil02", "pupil123", 0},
        {"parent02", "parent123", 0},
        {"pupil16", "pupil123", 10404},
        {"teacher.zhao", "teach123", 10404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        vqJson reply;
        ASSERT_EQ(listed(signIn(c.who, c.password), &reply), c.result);
        if (c.result == 0) {
            EXPECT_EQ(reply.getInt("totals", -1), 1);
            EXPECT_EQ(reply.getArray("list")->front()->getObject()->getInt("reply_user", 0), 1001);
        }
    }
    vqJson reply;
    EXPECT_EQ(get("/rest/common/listreply.ashx?app_id=1044&id=no-such&page=1&page_size=10",
                  signIn("teacher.wang", "teach123"), &reply),
              10404);
}

TEST_F(DemoHomeworkV1CommentRoutes, OthersWriteAsTheModeAllowsAndOnlyInTheirOwnConversation) {
    const httplib::Headers sender = signIn("teacher.wang", "teach123");
    const httplib::Headers pupil = signIn("pupil02", "pupil123");
    struct Case {
        int mode;
        bool sender;
        const char* extra;
        int result;
    } cases[] = {
        {2, false, "&session_user=2002", 0},
        {3, false, "&session_user=2002", 0},
        {2, false, "&session_user=2003", 10301},
        {0, false, "&session_user=2002", 10301},
        {0, true, "", 0},
        {0, true, "&session_user=2002", 0},
        {2, true, "&session_user=2016", 1},
        {2, true, "&session_user=x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.sender ? " sender" : " pupil") + c.extra);
        setMode(c.mode);
        EXPECT_EQ(write(c.sender ? sender : pupil, c.extra), c.result);
    }
    EXPECT_EQ(write(pupil, "&session_user=2002", ""), 1);
    EXPECT_EQ(write(pupil, "&session_user=2002", std::string(3000, 'a')), 1);
    vqJson reply;
    ASSERT_EQ(listed(sender, &reply), 0);
    EXPECT_EQ(reply.getInt("totals", 0), 5) << "the seeded comment and the four accepted";
}

TEST_F(DemoHomeworkV1CommentRoutes, TheWriterOrTheSenderDeletesAComment) {
    const httplib::Headers sender = signIn("teacher.wang", "teach123");
    const httplib::Headers pupil = signIn("pupil02", "pupil123");
    const httplib::Headers parent = signIn("parent02", "parent123");
    ASSERT_EQ(write(pupil, "&session_user=2002"), 0);
    vqJson reply;
    ASSERT_EQ(listed(pupil, &reply), 0);
    const int own = reply.getArray("list")->front()->getObject()->getInt("reply_id", 0);
    const std::string del = "/rest/mbs/del_reply.ashx?app_id=1044&topic_id=hw1-601-animals&reply_id=";
    EXPECT_EQ(get(del + "1", pupil, &reply), 10301) << "the sender's comment is not the pupil's";
    EXPECT_EQ(get(del + std::to_string(own), parent, &reply), 10301);
    EXPECT_EQ(get(del + std::to_string(own), pupil, &reply), 0);
    EXPECT_EQ(get(del + std::to_string(own), pupil, &reply), 10404);
    EXPECT_EQ(get(del + "1", sender, &reply), 0);
    ASSERT_EQ(listed(sender, &reply), 0);
    EXPECT_EQ(reply.getInt("totals", -1), 0);
}

TEST_F(DemoHomeworkV1CommentRoutes, EachReaderGivesOneGood) {
    const std::string good = "/news/good.ashx?topic_id=hw1-601-animals&app_id=1044";
    vqJson reply;
    EXPECT_EQ(get(good, signIn("pupil02", "pupil123"), &reply), 0);
    EXPECT_EQ(get(good, signIn("pupil02", "pupil123"), &reply), 10301);
    EXPECT_EQ(get(good, signIn("parent02", "parent123"), &reply), 0);
    EXPECT_EQ(get(good, signIn("pupil16", "pupil123"), &reply), 10404);
    EXPECT_EQ(get("/news/good.ashx?topic_id=hw1-601-animals&app_id=1032", signIn("teacher.wang", "teach123"), &reply),
              10404);
}

TEST_F(DemoHomeworkV1CommentRoutes, TheHomeworkListsCarryTheCommentModeAndCount) {
    vqJson reply;
    ASSERT_EQ(get("/hw2/list_hw.ashx?page=1&page_size=20", signIn("pupil02", "pupil123"), &reply), 0);
    vqJson* received = reply.getArray("hw_array")->front()->getObject();
    EXPECT_EQ(received->getInt("tag_comment", -1), 2);
    EXPECT_EQ(received->getInt("cnt_comment", -1), 1);
    ASSERT_EQ(get("/hw2/list_check.ashx?page=1&page_size=20", signIn("teacher.wang", "teach123"), &reply), 0);
    EXPECT_EQ(reply.getArray("hw_array")->front()->getObject()->getInt("cnt_comment", -1), 1);
}

}  // namespace
