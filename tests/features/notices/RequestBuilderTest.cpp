/*
 * Sends requests through RequestBuilder to the fixture's test server and checks what arrives
 * there, which address is chosen, and how replies, chains and the waiting box behave. A test
 * registers a reply for a path, builds a request with a ReplyTarget, sends it and then steps the
 * harness until the target has recorded a status, because replies come in asynchronously. The
 * address rewriting and the reply check at the end are called directly and need no server.
 */
#include "features/notices/current/RequestBuilder.h"

#include "base/vqHttpResponse.h"
#include "tests/features/notices/NoticeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bean_notice::RequestBuilder;
using namespace vqtest;

// A screen that records the replies it was given and when it went.
class ReplyTarget : public cocos2d::CCObject {
public:
    // The flag is written in the destructor, so it must outlive the target. Targets made without
    // one report nothing.
    explicit ReplyTarget(bool* gone = nullptr) : m_gone(gone) {}
    ~ReplyTarget() override {
        if (m_gone)
            *m_gone = true;
    }
    // The third argument is whatever the builder was set to hand over: its userData or, with
    // passSelf, the builder itself. Tests compare it only as an address.
    void OnReply(int status, vqHttpResponse*, void* third) {
        statuses.push_back(status);
        thirds.push_back(third);
    }
    std::vector<int> statuses;
    std::vector<void*> thirds;

private:
    bool* m_gone;
};

class NoticeRequests : public NoticeFixture {
protected:
    // Held by the test until its end, as a screen on the stack is.
    ReplyTarget& screen() {
        // The reference from new stays with the test until TearDown, so the target is alive for
        // the whole test even when its request has finished.
        auto* target = new ReplyTarget();
        m_screens.push_back(target);
        return *target;
    }
    void TearDown() override {
        // The fixture is taken down while the targets are still held, so a reply delivered during
        // that step would still find its target.
        NoticeFixture::TearDown();
        for (ReplyTarget* target : m_screens)
            target->release();
    }
    RequestBuilder* builder(const char* path, ReplyTarget* target) {
        RequestBuilder* made = RequestBuilder::Create(path);
        made->SetTarget(target, httpresponse_selector(ReplyTarget::OnReply));
        return made;
    }
    // Writes all four values each time, so that no switch or server from an earlier case stays in
    // force.
    void setSwitches(int debug, const char* debugServer, int mock, const char* mockServer) {
        vqJson* settings = app.GetShareSettings();
        settings->setChildInt("setting", "NoticeDebugOn", debug);
        settings->setChildString("setting", "NoticeDebugServer", debugServer);
        settings->setChildInt("setting", "NoticeMockOn", mock);
        settings->setChildString("setting", "NoticeMockServer", mockServer);
    }

private:
    std::vector<ReplyTarget*> m_screens;
};

TEST_F(NoticeRequests, AGetJoinsItsEncodedParametersToThePathsOwnQuery) {
    struct Case {
        const char* path;
        std::vector<std::pair<const char*, const char*>> params;
        const char* wirePath;
        const char* query;
    };
    // The first path has a query already, so its parameters are joined with an ampersand. In the
    // second, the value a&b=c d becomes a%26b%3Dc+d, or the server would read it as two
    // parameters. The third has none and gets no question mark.
    const Case cases[] = {
        {"/notice/base/getuserreceivelist?type=1",
         {{"begin", "0"}, {"count", "15"}},
         "/notice/base/getuserreceivelist",
         "type=1&begin=0&count=15"},
        {"/notice/base/getnoticeinfo",
         {{"noticeid", "a&b=c d"}},
         "/notice/base/getnoticeinfo",
         "noticeid=a%26b%3Dc+d"},
        {"/notice/base/confirmnotice", {}, "/notice/base/confirmnotice", ""},
    };
    ReplyTarget& target = screen();
    for (const Case& c : cases) {
        reply("GET", c.wirePath, R"({"result":0})");
        RequestBuilder* request = builder(c.path, &target);
        for (const auto& [name, value] : c.params)
            request->params.add(name, value);
        // The recorded requests add up over the test, so the wait is for one more than before and
        // not for a fixed number.
        const size_t before = requestsTo(c.wirePath).size();
        ASSERT_TRUE(request->SendGet()) << c.path;
        ASSERT_TRUE(waitForRequestsTo(c.wirePath, before + 1)) << c.path;
        EXPECT_EQ(requestsTo(c.wirePath).back().query, c.query) << c.path;
    }
    // A request that has reached the server has not been answered to the screen yet. This waits
    // for one status per case before comparing them.
    ASSERT_TRUE(harness.stepUntil([&] { return target.statuses.size() == std::size(cases); }));
    EXPECT_EQ(target.statuses, std::vector<int>(std::size(cases), 200));
}

TEST_F(NoticeRequests, FormAndJsonPostsGoToThePathUnchanged) {
    reply("POST", "/notice/base/publishnoticejsonv2", R"({"result":0})");
    ReplyTarget& target = screen();
    RequestBuilder* form = builder("/notice/base/publishnoticejsonv2", &target);
    // The ampersand shows that form values are encoded on the way: sent raw, it would cut the
    // title off after the a.
    form->params.add("title", "a&b");
    ASSERT_TRUE(form->SendForm());
    RequestBuilder* json = builder("/notice/base/publishnoticejsonv2", &target);
    json->jsonBody.setString("title", "Trip");
    ASSERT_TRUE(json->SendJson());
    ASSERT_TRUE(waitForRequestsTo("/notice/base/publishnoticejsonv2", 2));
    // The client's workers may deliver the two in either order.
    bool formSeen = false, jsonSeen = false;
    // Each request sets only the flag that fits it, and the flags are joined over the loop, so the
    // order of arrival does not matter.
    for (const RecordedRequest& sent : requestsTo("/notice/base/publishnoticejsonv2")) {
        EXPECT_EQ(sent.query, "");
        formSeen = formSeen || sent.formValue("title") == "a&b";
        jsonSeen = jsonSeen || sent.body.find("\"Trip\"") != std::string::npos;
    }
    EXPECT_TRUE(formSeen);
    EXPECT_TRUE(jsonSeen);
    EXPECT_TRUE(harness.stepUntil([&] { return target.statuses.size() == 2; }));
}

TEST_F(NoticeRequests, DebugSwitchesSendNoticePathsToTheDebugOrMockServer) {
    struct Case {
        int debug;
        const char* debugServer;
        int mock;
        const char* mockServer;
        const char* path;
        const char* url;
    };
    // The debug switch rules over the mock switch: with it off, neither server is used. With both
    // on, the mock server wins unless its address is empty. An address without a scheme gets
    // https, and one with http keeps it. Mock addresses end in .json, placed after the path's own
    // query. A path that starts with /base/ is left alone.
    const Case cases[] = {
        {0, "", 0, "", "/notice/base/deletenotice", "/notice/base/deletenotice"},
        {0, "dbg.example", 1, "mock.example", "/notice/base/deletenotice", "/notice/base/deletenotice"},
        {1, "dbg.example:8080", 0, "", "/notice/base/deletenotice",
         "https://dbg.example:8080/notice/base/deletenotice"},
        {1, "http://dbg.example", 0, "", "/notice/base/deletenotice",
         "http://dbg.example/notice/base/deletenotice"},
        {1, "dbg.example", 1, "mock.example", "/notice/base/getuserreceivelist?type=1",
         "https://mock.example/notice/base/getuserreceivelist?type=1.json"},
        {1, "", 0, "", "/notice/base/deletenotice", "/notice/base/deletenotice"},
        {1, "dbg.example", 1, "", "/notice/base/deletenotice",
         "https://dbg.example/notice/base/deletenotice"},
        {1, "dbg.example", 1, "mock.example", "/base/getnoticecontent", "/base/getnoticecontent"},
    };
    for (const Case& c : cases) {
        setSwitches(c.debug, c.debugServer, c.mock, c.mockServer);
        EXPECT_EQ(RequestBuilder::RewriteUrl(c.path), c.url) << c.debug << c.mock << " " << c.debugServer;
    }
    setSwitches(1, "dbg.example", 1, "mock.example");
    RequestBuilder* request = RequestBuilder::Create("/notice/base/getuserreceivelist?type=1");
    request->params.addInt("begin", 15);
    // The suffix belongs to the rewritten path, so it comes before the parameters: type=1.json
    // first, then &begin=15.
    EXPECT_EQ(request->GetUrl(), "https://mock.example/notice/base/getuserreceivelist?type=1.json&begin=15");
}

TEST_F(NoticeRequests, AReplyForAScreenThatWentIsDroppedAndTheChainStillRuns) {
    reply("GET", "/notice/base/getnoticescopev2", R"({"result":0,"data":{"scope":[]}})");
    server.on("GET", "/notice/base/getnoticecontent", [&](const RecordedRequest&) {
        CannedReply held;
        held.contentType = "application/json";
        held.body = R"({"result":0})";
        // Holding the reply keeps the request open, so that the screen can go while it is still
        // waiting.
        held.holdUntilReleased = true;
        return held;
    });
    bool firstGone = false;
    // Made by hand instead of through screen(), because this test releases it in the middle and
    // TearDown must not do so again.
    auto* first = new ReplyTarget(&firstGone);
    ReplyTarget& second = screen();
    RequestBuilder* content = builder("/notice/base/getnoticecontent", first);
    RequestBuilder* scope = builder("/notice/base/getnoticescopev2", &second);
    content->SetNext(scope);
    ASSERT_TRUE(content->SendGet());
    EXPECT_EQ(dialogs.waitingShows, 1);
    // The screen is popped while its request waits: only the builder holds it now.
    first->release();
    harness.step();
    // The test has given up its reference, so the target lives only because the request holds it.
    // Without that, the reply would reach a destroyed object.
    EXPECT_FALSE(firstGone);
    // The reply is let go only after the server has the request, so the screen has surely left
    // before any answer exists.
    ASSERT_TRUE(server.waitForRequests(1));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return second.statuses.size() == 1; }));
    // The builder drops its reference once its reply is handled, and that frees the screen.
    EXPECT_TRUE(firstGone);
    ASSERT_EQ(requestsTo("/notice/base/getnoticescopev2").size(), 1u);
    // The chained request was never given a kind or sent by the test. The first one starts it, and
    // it goes out as a GET.
    EXPECT_EQ(requestsTo("/notice/base/getnoticescopev2")[0].method, "GET");
    // One box for the chain, hidden once after its last request.
    EXPECT_EQ(dialogs.waitingShows, 1);
    EXPECT_EQ(dialogs.waitingHides, 1);
    EXPECT_FALSE(dialogs.waitingShown);
}

TEST_F(NoticeRequests, AShownWaitingBoxIsNotShownAgainAndARequestThatCannotGoShowsNone) {
    reply("GET", "/notice/base/confirmnotice", R"({"result":0})");
    ReplyTarget& target = screen();
    // Opens the box by hand and brings the count to 1. The request that follows must leave it at
    // 1.
    dialogs.ShowWaitingBoxOnRunningScene(nullptr, {0, 0, 0}, {0, 0, 0});
    RequestBuilder* request = builder("/notice/base/confirmnotice", &target);
    request->userData = &target;
    ASSERT_TRUE(request->SendGet());
    EXPECT_EQ(dialogs.waitingShows, 1);
    ASSERT_TRUE(harness.stepUntil([&] { return target.statuses.size() == 1; }));
    EXPECT_EQ(target.thirds[0], &target);
    // The request takes the box down when it is done, even though it was not the one that opened
    // it.
    EXPECT_FALSE(dialogs.waitingShown);

    RequestBuilder* empty = builder("", &target);
    // An empty path makes sending fail at once. The kind is set all the same, but no box is shown,
    // since no reply would come to hide it.
    EXPECT_FALSE(empty->SendGet());
    EXPECT_EQ(empty->kind, RequestBuilder::kGet);
    EXPECT_EQ(dialogs.waitingShows, 1);
}

TEST_F(NoticeRequests, AChainedRequestThatCannotGoStillTakesTheWaitingBoxDown) {
    reply("GET", "/notice/base/getnoticecontent", R"({"result":0})");
    ReplyTarget& target = screen();
    RequestBuilder* content = builder("/notice/base/getnoticecontent", &target);
    content->passSelf = true;
    RequestBuilder* broken = builder("", &target);
    // The first request leaves the box up for its successor. When that one cannot be sent, no
    // further reply will come, so the failed start itself has to hide the box.
    content->SetNext(broken);
    ASSERT_TRUE(content->SendGet());
    ASSERT_TRUE(harness.stepUntil([&] { return target.statuses.size() == 1; }));
    EXPECT_EQ(target.thirds[0], content);
    EXPECT_FALSE(dialogs.waitingShown);
}

TEST_F(NoticeRequests, OnlyAStatus200JsonReplyWithResultOrCodeZeroCounts) {
    struct Case {
        int status;
        const char* body;
        bool good;
        // The result value the body should hold after the check. A reply with only code 0 gets
        // result 0, and one with neither field gets -1. The values for status 500 and for the body
        // that is not JSON are never compared.
        int resultAfter;
    };
    const Case cases[] = {
        {200, R"({"result":0})", true, 0},  {200, R"({"code":0})", true, 0},
        {200, R"({"result":3})", false, 3}, {200, R"({"data":{}})", false, -1},
        {500, R"({"result":0})", false, 0}, {200, "not json", false, 0},
    };
    for (const Case& c : cases) {
        vqHttpResponse response;
        response.body = c.body;
        EXPECT_EQ(bean_notice::CheckNoticeReplySilently(c.status, &response) != nullptr, c.good) << c.body;
        if (c.status == 200 && response.getJson()) {
            // The default 99 matches none of the expected values, so a body left without a result
            // would fail here.
            EXPECT_EQ(response.getJson()->getInt("result", 99), c.resultAfter) << c.body;
        }
    }
    // Checked once after all the cases: even the refused replies must not have shown anything to
    // the user.
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(dialogs.toasts.empty());
}

}  // namespace
