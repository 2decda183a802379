/*
 * Checks the parser that turns a notice reference into a record, a title, an opened detail screen
 * or a comment reply. References are fetched through canned server replies and answered by a
 * callback, which a small recorder writes down. Records are parsed directly from JSON and handed
 * back with FreeContent. The parser is shared by the whole of a test, and tests that fetch wait
 * until no request is in flight before they judge the outcome.
 */
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticeDetail.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/vqNoticeContentParser.h"
#include "tests/features/notices/NoticeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;
using bean_notice::CNoticeInfo;

// Callback target that keeps each answer as result, space and message. A success without a message
// therefore reads "0 " with a trailing space, and a null message counts as an empty one.
class RecordingRequester : public cocos2d::CCObject {
public:
    void OnParsed(int result, const char* message, void* data, void*) {
        answers.push_back(std::to_string(result) + " " + (message ? message : ""));
        // The data is written out as text during the call, so the recorder holds no pointer to it
        // afterwards.
        if (data)
            static_cast<vqJson*>(data)->toString(&lastData);
    }
    std::vector<std::string> answers;
    std::string lastData;
};

class NoticeContentParser : public NoticeFixture {
protected:
    void SetUp() override {
        NoticeFixture::SetUp();
        parser = vqNoticeContentParser::create();
        // Retained because create hands out an autoreleased object, which the harness steps could
        // otherwise destroy in the middle of a test.
        parser->retain();
    }
    void TearDown() override {
        // The base fixture winds down first, so the parser still exists while that happens.
        NoticeFixture::TearDown();
        parser->release();
    }

    RecordingRequester requester;
    vqNoticeContentParser* parser = nullptr;
};

// A notice reference fetches the notice; what does not hold one answers a read failure, once.
TEST_F(NoticeContentParser, ANoticeIdFetchesTheNoticeAndAnswersOnce) {
    struct Case {
        const char* body;
        const char* answer;
    };
    // A list in place of the record, a refused request that nevertheless carries a record, and a
    // text that is no JSON end in the same answer. The server's own result 3 is not passed on; the
    // requester sees 1.
    const Case cases[] = {
        {R"({"result":0,"data":{"noticeinfo":{"noticeid":"n7","title":"Trip"}}})", "0 "},
        {R"({"result":0,"data":{"noticeinfo":[1]}})", "1 @cam_n_m_read_fail"},
        {R"({"result":3,"data":{"noticeinfo":{"noticeid":"n7"}}})", "1 @cam_n_m_read_fail"},
        {"not json", "1 @cam_n_m_read_fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        reply("GET", "/notice/base/getnoticeinfo", c.body);
        // Emptied for each case, so the comparison with a one-element list also proves that there
        // was no second answer.
        requester.answers.clear();
        ASSERT_TRUE(parser->RequestContent(vqAppContentParser::kKindItem, "n7", &requester,
                                           contentparsed_selector(RecordingRequester::OnParsed), nullptr));
        ASSERT_TRUE(harness.stepUntil([&] { return bean_notice::RequestBuilder::InFlight() == 0; }));
        EXPECT_EQ(requester.answers, (std::vector<std::string>{c.answer}));
    }
    EXPECT_EQ(requestsTo("/notice/base/getnoticeinfo").back().queryValue("noticeid"), "n7");
}

// The record takes the reader's own state over the server's.
TEST_F(NoticeContentParser, TheRecordReadsTheReadersOwnState) {
    struct Case {
        const char* json;
        int status;
    };
    // Being read adds 0x10000 and being confirmed adds 0x20000, so both together give 0x30000. The
    // server's low bits stay: status 1 with a read mark becomes 0x10001.
    const Case cases[] = {
        {R"({"noticeid":"n1","status":2})", 2},
        {R"({"noticeid":"n1","status":0,"substatus":{"readstatus":true,"confirmstatus":true}})", 0x30000},
        {R"({"noticeid":"n1","status":1,"substatus":{"readstatus":true}})", 1 | 0x10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        vqJson json;
        ASSERT_TRUE(json.parse(c.json));
        auto* notice = static_cast<CNoticeInfo*>(parser->ParseContent(vqAppContentParser::kKindItem, &json));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->status, c.status);
        EXPECT_TRUE(notice->isReceived);
        parser->FreeContent(notice);
    }
    EXPECT_EQ(parser->ParseContent(vqAppContentParser::kKindItem, nullptr), nullptr);
    CNoticeInfo* kept = CNoticeInfo::create(true);
    // A value set beforehand shows that a null document is refused without touching the record.
    kept->status = 5;
    EXPECT_FALSE(kept->ParseJson(nullptr));
    EXPECT_EQ(kept->status, 5);
}

TEST_F(NoticeContentParser, AnUntitledNoticeIsNamedByItsDateAndPublisher) {
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"noticeid":"n1","title":"","creatorid":88,"pubtime":1700000000})"));
    auto* notice = static_cast<CNoticeInfo*>(parser->ParseContent(vqAppContentParser::kKindItem, &json));
    ASSERT_NE(notice, nullptr);
    const std::string title = parser->GetTitle(notice);
    // rfind with position 0 can match at the start alone, so this tests for a prefix. The rest of
    // the title depends on the date and on a name still to come.
    EXPECT_EQ(title.rfind("Notice of ", 0), 0u) << title;
    // The publisher's name is not known yet: it is asked for.
    EXPECT_EQ(names.fetched.size(), 1u);
    notice->title = "Trip";
    EXPECT_EQ(parser->GetTitle(notice), "Trip");
    EXPECT_EQ(parser->GetImage(notice), "");
    parser->FreeContent(notice);
}

TEST_F(NoticeContentParser, OpeningAReferenceShowsTheSharedNotice) {
    reply("GET", "/notice/base/getnoticeinfo",
          R"({"result":0,"data":{"noticeinfo":{"noticeid":"n9","title":"Trip"}}})");
    // An id is enough to open the screen; the record itself is fetched by the detail, as the
    // request below shows.
    ASSERT_TRUE(parser->OpenContentScene("n9", 0, 0, 0, ""));
    harness.step();
    ASSERT_NE(dynamic_cast<CNoticeDetail*>(harness.director().getRunningScene()->getUserObject()), nullptr);
    ASSERT_TRUE(waitForRequestsTo("/notice/base/getnoticeinfo", 1));
    EXPECT_EQ(requestsTo("/notice/base/getnoticeinfo").front().queryValue("noticeid"), "n9");
    ASSERT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    // Popped after the requests have ended, so that the test leaves no detail screen behind.
    harness.director().popScene();
    harness.step();
}

// A reply goes through the comment service under the notices' own configuration, and only with one.
TEST_F(NoticeContentParser, ARepliesThroughTheNoticesCommentConfiguration) {
    // Tried before a configuration is set: the call returns false, and the count of one reply
    // below shows that nothing was sent for it.
    EXPECT_FALSE(parser->ReplyComment("n9", 5, 0, 9, "Nice", "Thanks"));
    session.setCommentConfig(R"({"config":{},"method":[{"name":"reply"}]})");
    ASSERT_TRUE(parser->ReplyComment("n9", 5, 2, 9, "Nice", "Thanks"));
    ASSERT_EQ(comments.replies.size(), 1u);
    const vqCommentBlockSettings& sent = comments.replies.front().settings;
    EXPECT_EQ(sent.appId, vqNoticeContentParser::kAppId);
    EXPECT_EQ(sent.contentId, "n9");
    EXPECT_EQ(sent.context.id, 5);
    EXPECT_EQ(sent.context.subId, 2);
    EXPECT_EQ(sent.context.userId, 9);
    // The configuration lists one method, "reply", and it arrives as one action.
    EXPECT_EQ(sent.actions.size(), 1u);
    EXPECT_EQ(comments.replies.front().text, "Thanks");
}

}  // namespace
