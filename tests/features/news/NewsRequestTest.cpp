#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/news/vqNewsRequest.h"
#include "tests/features/news/NewsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

// A screen that keeps what each check let through.
class ReplyTarget : public cocos2d::CCObject {
public:
    void OnReply(int status, vqHttpResponse* response, void*) {
        vqJson* reply = vqNewsCheckReply(check, status, response);
        passed.push_back(reply != nullptr);
    }
    vqNewsCheck check = vqNewsCheck::Parse;
    std::vector<bool> passed;
};

class NewsRequests : public NewsFixture {
protected:
    void TearDown() override { target->release(); }
    ReplyTarget* target = new ReplyTarget();
};

// "m" first, then the fields in the order the method takes them; methods named in the path send none.
TEST_F(NewsRequests, TheFormStartsWithTheMethodAndKeepsTheFieldOrder) {
    struct Case {
        vqNewsRequest request;
        const char* wirePath;
        std::vector<std::string> fields;
    } cases[] = {
        {vqNewsRequest(vqNewsPaths::kDetail, "GetInformationList")
             .Number("columnid", 31)
             .Number("begin", 6)
             .Number("count", 6),
         "/information/Detail.ashx",
         {"m=GetInformationList", "columnid=31", "begin=6", "count=6"}},
        {vqNewsRequest(vqNewsPaths::kDetail, "AuditInformation")
             .Text("informationid", "a&b")
             .Number("pass", 0)
             .Text("reason", "Off topic")
             .Text("context", "c=1"),
         "/information/Detail.ashx",
         {"m=AuditInformation", "informationid=a&b", "pass=0", "reason=Off topic", "context=c=1"}},
        {vqNewsRequest(vqNewsPaths::kCollect, "CheckCollect").UserId().Text("content", "a1"),
         "/information/Collect.ashx",
         {"m=CheckCollect", "userid=1201", "content=a1"}},
        {vqNewsRequest::PathOnly("/information/Common.ashx?m=GetSegmentDefine"),
         "/information/Common.ashx",
         {}},
    };
    for (Case& c : cases) {
        server.on("POST", c.wirePath, jsonReply(R"({"result":0})"));
        const size_t before = server.requestsTo(c.wirePath).size();
        ASSERT_TRUE(c.request.Send(target, httpresponse_selector(ReplyTarget::OnReply), nullptr));
        ASSERT_TRUE(
            harness.stepUntil([&] { return target->passed.size() == static_cast<size_t>(&c - cases + 1); }));
        const std::vector<RecordedRequest> sent = server.requestsTo(c.wirePath);
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(Fields(sent.back()), c.fields) << c.wirePath;
    }
    EXPECT_EQ(server.requestsTo("/information/Common.ashx").back().queryParams,
              (NameValues{{"m", "GetSegmentDefine"}}));
}

// The three checks on the same replies: which let the handling go on, and what the user is shown.
TEST_F(NewsRequests, TheThreeChecksTellTheirFailuresApart) {
    struct Case {
        vqNewsCheck check;
        int status;
        const char* body;
        bool passes;
        const char* shown;
    } cases[] = {
        {vqNewsCheck::Parse, 200, R"({"result":7,"msg":"no"})", true, ""},
        {vqNewsCheck::Parse, 200, "not json", false, "@error_unknown"},
        {vqNewsCheck::Outcome, 200, R"({"code":0})", true, ""},
        {vqNewsCheck::Outcome, 200, R"({"result":7,"msg":"@msg_news_refused"})", false, "@msg_news_refused"},
        {vqNewsCheck::ErrorCodes, 200, R"({"result":0})", true, ""},
        {vqNewsCheck::ErrorCodes, 200, R"({"result":5003,"msg":"other"})", false, "Not yours"},
        {vqNewsCheck::ErrorCodes, 200, R"({"result":9,"msg":"@msg_news_refused"})", false,
         "Refused by the service"},
        {vqNewsCheck::ErrorCodes, 200, R"({"code":0})", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        target->passed.clear();
        dialogs.boxes.clear();
        dialogs.toasts.clear();
        target->check = c.check;
        server.on("POST", "/information/Detail.ashx", jsonReply(c.body, c.status));
        ASSERT_TRUE(vqNewsRequest(vqNewsPaths::kDetail, "DeleteInformation")
                        .Text("informationid", "a1")
                        .Send(target, httpresponse_selector(ReplyTarget::OnReply), nullptr));
        ASSERT_TRUE(harness.stepUntil([&] { return !target->passed.empty(); }));
        EXPECT_EQ(target->passed.front(), c.passes);
        // A refusal's message may be the title of a box without text.
        std::string shown = dialogs.boxes.empty()               ? ""
                            : dialogs.boxes.back().text.empty() ? dialogs.boxes.back().title
                                                                : dialogs.boxes.back().text;
        if (!dialogs.toasts.empty())
            shown = dialogs.toasts.back().text;
        if (*c.shown) {
            EXPECT_EQ(shown, c.shown);
        } else if (c.passes) {
            EXPECT_TRUE(dialogs.boxes.empty()) << shown;
        }
    }
}

TEST(NewsPaging, TheLastPageFollowsTheTotal) {
    struct Case {
        int pageSize;
        int64_t total;
        int lastPage;
    } cases[] = {{6, 13, 2},
                 {6, 12, 1},
                 {6, 7, 1},
                 {6, 6, 0},
                 {6, 0, 0},
                 {6, -4, 0},
                 {10, 2147483647, 214748364},
                 {1, 4294967296, 2147483647}};
    for (const Case& c : cases) {
        vqNewsPaging paging{c.pageSize, 3, 9};
        paging.TakeTotal(c.total);
        EXPECT_EQ(paging.lastPage, c.lastPage) << c.total;
    }
}

// Without a signed-in user the request still names a user: 0.
TEST(NewsRequestForm, NobodySignedInSendsUserZero) {
    vqNewsRequest request(vqNewsPaths::kDetail, "GetStatAudit");
    request.UserId();
    EXPECT_STREQ(request.Params().get("userid"), "0");
    EXPECT_STREQ(request.Params().at(0).first.c_str(), "m");
}

}  // namespace
