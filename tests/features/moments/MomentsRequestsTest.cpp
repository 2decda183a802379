/*
 * Sends each kind of moments request to a loopback service and checks the path, the fields and how
 * the replies are judged. A request names its receiver through a Target, here the Listener, which
 * runs all three reply checks on every reply and stores the answers. A test sends one request,
 * waits until the listener has counted its reply, and only then reads the newest recorded request
 * or verdict.
 */
#include "features/moments/records/vqMomentsRequests.h"

#include "base/vqHttpResponse.h"
#include "engine/core/CCObject.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// What each reply told the requests' reply checks.
class Listener : public cocos2d::CCObject {
public:
    // Each reply adds one entry to each vector, so the same index means the same reply. The posts
    // entry comes last, so once answered() sees it the other two are there as well.
    void OnReply(int status, vqHttpResponse* response, void*) {
        // The post check writes the result it read into the reply, as the platform's checks do: last.
        succeeded.push_back(vqMomentsRequests::Succeeded(status, response));
        deleted.push_back(vqMomentsRequests::DeleteSucceeded(status, response));
        posts.push_back(vqMomentsRequests::PostReply(status, response) != nullptr);
    }
    std::vector<bool> posts, succeeded, deleted;
};

class MomentsRequests : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001))); }
    // The target holds the listener's address, and the reply arrives in a later frame, so the
    // listener must live until every request is answered.
    vqMomentsRequests::Target to() { return {&listener, httpresponse_selector(Listener::OnReply), nullptr}; }
    // Counts the replies since the start of the test and steps frames until enough have come; the
    // lists are not cleared in between, so callers pass a running total.
    bool answered(size_t count) {
        return harness.stepUntil([&] { return listener.posts.size() >= count; });
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    Listener listener;
};

TEST_F(MomentsRequests, EachRequestSendsItsPathAndFields) {
    for (const char* path : {"/rest/sns/good.ashx", "/rest/sns/addcomment.ashx", "/rest/sns/rcomment.ashx",
                             "/rest/sns/gcomment.ashx", "/rest/sns/remove.ashx"})
        server.on("POST", path, vqtest::jsonReply(R"({"result":0})"));
    server.on("GET", "/rest/sns/gsns.ashx", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    const struct {
        // Wrapped in a function so that a request goes out only when the loop reaches it, not
        // while the table is built.
        std::function<bool()> send;
        const char* path;
        std::map<std::string, std::string> fields;
    } cases[] = {
        {[&] { return vqMomentsRequests::SendLike(7, true, 3002, to()); }, "/rest/sns/good.ashx",
         {{"sns_id", "7"}, {"act", "1"}, {"to_id", "3002"}}},
        {[&] { return vqMomentsRequests::SendLike(7, false, 3002, to()); }, "/rest/sns/good.ashx",
         {{"sns_id", "7"}, {"act", "2"}, {"to_id", "3002"}}},
        {[&] { return vqMomentsRequests::AddComment(7, 5, "Nice & \xe5\xa5\xbd", to()); },
         "/rest/sns/addcomment.ashx", {{"sns_id", "7"}, {"to_user_id", "5"}, {"cont", "Nice & \xe5\xa5\xbd"}}},
        {[&] { return vqMomentsRequests::DeleteComment(7, 12, to()); }, "/rest/sns/rcomment.ashx",
         {{"sns_id", "7"}, {"cmt_id", "12"}}},
        {[&] { return vqMomentsRequests::RequestComments(7, 2, to()); }, "/rest/sns/gcomment.ashx",
         {{"sns_id", "7"}, {"page", "2"}, {"page_size", "15"}}},
        {[&] { return vqMomentsRequests::DeletePost(7, to()); }, "/rest/sns/remove.ashx", {{"sns_id", "7"}}},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(c.send()) << c.path;
        ASSERT_TRUE(answered(++sent)) << c.path;
        // The newest request is the one just sent, because the reply to each is awaited before the
        // next goes out.
        const vqtest::RecordedRequest request = server.requests().back();
        EXPECT_EQ(request.path, c.path);
        // Fields are compared after decoding. The comment holds an ampersand and a two-word text
        // with a UTF-8 character, so unescaped sending would cut or change it.
        for (const auto& [name, value] : c.fields)
            EXPECT_EQ(request.formValue(name), value) << c.path << " " << name;
    }
    // Reading a post or a page is a GET, so the fields are looked for in the query and not in a
    // form.
    ASSERT_TRUE(vqMomentsRequests::RequestPost(9, to()));
    ASSERT_TRUE(answered(++sent));
    EXPECT_EQ(server.requests().back().queryValue("sns_id"), "9");
    ASSERT_TRUE(vqMomentsRequests::RequestPage(3001, false, 40, 3, to()));
    ASSERT_TRUE(answered(++sent));
    const vqtest::RecordedRequest page = server.requests().back();
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"user_id", "3001"}, {"owner", "0"}, {"tag", "40"}, {"page", "3"}, {"page_size", "15"}})
        EXPECT_EQ(page.queryValue(name), value) << name;
}

TEST_F(MomentsRequests, RepliesCountOnlyWhenTheServerSaidSo) {
    // The checks differ in strictness. A reply with neither result nor code satisfies Succeeded
    // but not the post and delete checks, which want an explicit 0. When both are present result
    // decides, so result 1 with code 0 fails, and a status of 500 fails whatever the body says.
    const struct {
        int status;
        const char* body;
        bool post, succeeded, deleted;
    } cases[] = {
        {200, R"({"result":0,"data":[]})", true, true, true},
        {200, R"({"code":0})", true, true, true},
        {200, R"({"data":[]})", false, true, false},
        {200, R"({"result":3})", false, false, false},
        {200, R"({"result":1,"code":0})", false, false, false},
        {200, "ok", false, false, false},
        {200, "", false, false, false},
        {500, R"({"result":0})", false, false, false},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        vqtest::CannedReply reply = vqtest::jsonReply(c.body);
        reply.status = c.status;
        // Registers the path again for each case, so the next request gets this case's reply.
        server.on("POST", "/rest/sns/remove.ashx", reply);
        // The request only carries the reply: the listener runs the post check and the plain check
        // on it too.
        ASSERT_TRUE(vqMomentsRequests::DeletePost(7, to()));
        ASSERT_TRUE(answered(++sent)) << c.body;
        EXPECT_EQ(listener.posts.back(), c.post) << c.status << " " << c.body;
        EXPECT_EQ(listener.succeeded.back(), c.succeeded) << c.status << " " << c.body;
        EXPECT_EQ(listener.deleted.back(), c.deleted) << c.status << " " << c.body;
    }
}

}  // namespace
