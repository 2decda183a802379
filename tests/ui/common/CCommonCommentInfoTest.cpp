/*
 * Parses JSON reply records into CCommonCommentInfo and compares the return value and the fields.
 * Parse reports false when reply_user is 0, missing or no number, yet still fills what it can
 * read, such as the other user 3 in the third case. The other user stays 0 when session_user
 * equals reply_user.
 */
#include "ui/common/CCommonCommentInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

struct ParseCase {
    const char* json;
    bool parsed;
    int replyUser;
    int otherUser;
    const char* body;
};

TEST(CommentInfo, ParsesTheReplyRecord) {
    vqtest::EngineHarness harness;
    // The stored time depends on the local zone, so it is pinned to eight hours ahead: 1700000000
    // becomes 1699971200.
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    const ParseCase cases[] = {
        {R"({"reply_id": 7, "reply_tm": 1700000000, "reply_user": 5, "body": "hi", "session_user": 9})", true,
         5, 9, "hi"},
        {R"({"reply_id": 7, "reply_user": 5, "session_user": 5})", true, 5, 0, ""},
        {R"({"reply_user": 0, "session_user": 3})", false, 0, 3, ""},
        {R"({"reply_user": [1], "body": 5, "session_user": {}})", false, 0, 0, ""},
        {R"({})", false, 0, 0, ""},
    };
    for (const ParseCase& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(c.json)) << c.json;
        CCommonCommentInfo* info = CCommonCommentInfo::create();
        EXPECT_EQ(info->Parse(&json), c.parsed) << c.json;
        EXPECT_EQ(info->m_replyUser, c.replyUser) << c.json;
        EXPECT_EQ(info->m_otherUser, c.otherUser) << c.json;
        EXPECT_EQ(info->m_body, c.body) << c.json;
    }
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"reply_tm": 1700000000, "reply_user": 1})"));
    CCommonCommentInfo* info = CCommonCommentInfo::create();
    info->Parse(&json);
    EXPECT_EQ(info->m_replyTime, vq_sub_local_offset(1700000000));
    EXPECT_EQ(info->m_replyTime, 1700000000 - 8 * 3600);
    // The zone belongs to the whole process and would otherwise leak into later tests.
    unsetenv("TZ");
    tzset();
}

}  // namespace
