#include "features/comment/vqCommentController.h"

#include "app/public/vqApiSvr.h"
#include "engine/core/CCScene.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "testing/RecordingCommentManager.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Event = vqtest::RecordingCommentManager::Event;
constexpr const char* kPath = "/cmt/api.ashx";
constexpr int kMe = 1001;

using vqtest::RecordingPersonInfo;

// A comment record as the service lists it.
std::string Record(int id, int replies = 0, int level = 0) {
    return R"({"id":)" + std::to_string(id) + R"(,"from_user":7,"to_user":0,"comment":"c)" + std::to_string(id) +
           R"(","rec_time":"2026-12-01 10:20","level":)" + std::to_string(level) +
           R"(,"comment_cnt":)" + std::to_string(replies) + R"(,"thumb_cnt":0,"my_thumb_cnt":0})";
}

std::string List(const std::vector<std::string>& items) {
    std::string body = R"({"result":0,"ret":{"list":[)";
    for (size_t i = 0; i < items.size(); ++i)
        body += (i ? "," : "") + items[i];
    return body + "]}}";
}

class CommentController : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        ASSERT_NE(app.GetApiSvr()->GetApiSocket(), nullptr);
        signIn(app, {.id = kMe});
        for (int kind : {0, 1, 2, 3, 4, 5, 7})
            manager.paths[kind] = kPath;
        runScene();
        controller = vqCommentController::create();
        controller->retain();
        manager.waitingBox = true;
        const vqtest::ReplyHandler service = [this](const vqtest::RecordedRequest& request) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            std::lock_guard<std::mutex> lock(repliesMutex);
            auto found = replies.find(request.formValue("m") + ":" + request.formValue("comment_id"));
            if (found == replies.end())
                found = replies.find(request.formValue("m"));
            reply.body = found == replies.end() ? R"({"result":0,"ret":{}})" : found->second;
            return reply;
        };
        server.on("POST", kPath, service);
        server.on("POST", "/gecomment/broker.ashx", service);
    }
    ~CommentController() override { CC_SAFE_RELEASE(controller); }

    // Runs the command and waits for its reply to be handled: the controller's waiting box goes with it.
    bool run(int kind, int code, intptr_t param = 0) {
        if (!controller->execute(&manager, kind, code, param))
            return false;
        EXPECT_TRUE(dialogs.waitingShown);
        return harness.stepUntil([&] { return !dialogs.waitingShown; });
    }
    // Loads the root page answered with the records.
    void loadRoot(const std::vector<std::string>& records) {
        answer("get_comments", List(records));
        ASSERT_TRUE(run(0, vqCommentController::kLoadPage, 0));
    }
    std::vector<int> ids(int pageKey) {
        std::vector<int> seen;
        for (int i = 0; vqJson* record = controller->getComment(i, pageKey); ++i)
            seen.push_back(record->getInt("id", 0));
        return seen;
    }
    std::vector<std::string> fieldNames(const vqtest::RecordedRequest& request) {
        std::vector<std::string> names;
        for (const auto& field : request.form)
            names.push_back(field.first);
        return names;
    }

    // Declared before the server, whose thread reads them until it stops.
    std::mutex repliesMutex;
    std::map<std::string, std::string> replies;
    vqtest::FakeHttpServer server;
    RecordingPersonInfo persons;
    vqtest::ScopedService<vqPersonInfoServices> personsRegistered{persons};
    vqtest::TestAppBase app;
    vqtest::RecordingCommentManager manager;
    vqCommentController* controller = nullptr;
    // Bodies by "m", or by "m:comment_id" for one page; the server thread reads them.
    void answer(const std::string& key, const std::string& body) {
        std::lock_guard<std::mutex> lock(repliesMutex);
        replies[key] = body;
    }
};

TEST_F(CommentController, SendsEveryFormWithItsFieldsInOrder) {
    struct Case {
        int kind;
        int code;
        intptr_t param;
        std::vector<std::string> fields;
    };
    vqJson added;
    added.parse(R"({"comment_id":0,"author":500,"level":0,"comment":"hello, world & more"})");
    const Case cases[] = {
        {0, vqCommentController::kLoadPage, 0,
         {"m", "app_id", "content_id", "comment_id", "page_size", "sticky_post", "start_id", "asc", "include"}},
        {0, vqCommentController::kAddComment, reinterpret_cast<intptr_t>(&added),
         {"m", "app_id", "content_id", "comment_id", "to_user", "from_user", "comment", "cal_val", "filter",
          "level"}},
        {0, vqCommentController::kDeleteComment, 12, {"m", "app_id", "content_id", "user_id", "comment_id"}},
        {0, vqCommentController::kFetchCounts, 0, {"m", "app_id", "content_ids"}},
        {2, vqCommentController::kLoadPage, 0, {"m", "app_id", "content_id"}},
        {2, vqCommentController::kToggleLike, 0, {"m", "app_id", "content_id", "user_id", "to_user"}},
        {3, 12, 0, {"m", "app_id", "comment_id"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(run(c.kind, c.code, c.param)) << c.kind << "/" << c.code;
        EXPECT_EQ(fieldNames(server.requests().back()), c.fields) << c.kind << "/" << c.code;
    }
    const std::vector<vqtest::RecordedRequest> sent = server.requests();
    EXPECT_EQ(sent[0].formValue("m"), "get_comments");
    EXPECT_EQ(sent[0].formValue("content_id"), "news-7");
    EXPECT_EQ(sent[0].formValue("page_size"), "10");
    EXPECT_EQ(sent[1].formValue("comment"), "hello, world & more");
    EXPECT_EQ(sent[1].formValue("from_user"), std::to_string(kMe));
    EXPECT_EQ(sent[1].formValue("to_user"), "500");
    EXPECT_EQ(sent[3].formValue("content_ids"), "'news-7'");
    EXPECT_EQ(sent[5].formValue("m"), "add_thumb");
    EXPECT_EQ(sent[6].path, "/gecomment/broker.ashx") << "liking a comment falls back to the broker";
    for (const auto& request : sent)
        EXPECT_EQ(request.formValue("app_id"), "31");
}

TEST_F(CommentController, SendsNothingWithoutAppIdContentIdPathOrListableId) {
    struct Case {
        const char* name;
        int appId;
        const char* tweetId;
        int kind;
        int code;
    };
    const Case cases[] = {
        {"no app id", 0, "news-7", 0, vqCommentController::kLoadPage},
        {"no content id", 31, "", 2, vqCommentController::kLoadPage},
        {"quote in the id", 31, "a'b", 0, vqCommentController::kFetchCounts},
        {"comma in the id", 31, "a,b", 0, vqCommentController::kFetchCounts},
        {"favourite is the owner's", 31, "news-7", 1, 0},
    };
    for (const Case& c : cases) {
        manager.appId = c.appId;
        manager.tweetId = c.tweetId;
        EXPECT_FALSE(controller->execute(&manager, c.kind, c.code, 0)) << c.name;
    }
    manager.appId = 31;
    manager.tweetId = "news-7";
    manager.paths.erase(5);
    EXPECT_FALSE(controller->execute(&manager, 0, vqCommentController::kDeleteComment, 3)) << "no delete path";
    EXPECT_FALSE(controller->execute(nullptr, 0, vqCommentController::kLoadPage, 0));
    harness.steps(3);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(controller->execute(&manager, 7, 88, 0));
    EXPECT_EQ(persons.opened, std::vector<int>{88});
}

TEST_F(CommentController, AsksTheServerOnlyWhenTheCacheCannotFillTheNextPage) {
    std::vector<std::string> records;
    for (int id = 1; id <= 15; ++id)
        records.push_back(Record(id));
    struct Case {
        int cached;
        bool requested;
    };
    for (const Case c : {Case{5, true}, Case{15, false}}) {
        CC_SAFE_RELEASE(controller);
        controller = vqCommentController::create();
        controller->retain();
        manager.events.clear();
        ASSERT_NO_FATAL_FAILURE(loadRoot(std::vector<std::string>(records.begin(), records.begin() + c.cached)));
        manager.events.clear();
        manager.shown[0] = 2;
        const size_t sent = server.requests().size();
        EXPECT_EQ(controller->execute(&manager, 0, vqCommentController::kLoadPage, 0), c.requested) << c.cached;
        if (c.requested) {
            // Asked again before any frame could deliver the reply.
            EXPECT_FALSE(controller->execute(&manager, 0, vqCommentController::kLoadPage, 0))
                << "one request per page at a time";
            ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() == sent + 1; }));
            EXPECT_EQ(server.requests().back().formValue("start_id"), std::to_string(c.cached));
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        } else {
            EXPECT_EQ(manager.events, (std::vector<Event>{{0, -92, 0, 0}}));
        }
    }
}

TEST_F(CommentController, StoresEachRecordOnceAndPreloadsFewReplies) {
    loadRoot({Record(1), Record(2, 5), Record(1)});
    EXPECT_EQ(ids(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(controller->getComment(-1, 0)->getInt("lastId", 0), 1) << "the repeated id is still the last";
    EXPECT_EQ(controller->getCount(4), 2);
    EXPECT_EQ(controller->getTotal(2), 5);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() == 2; }));
    const vqtest::RecordedRequest preload = server.requests()[1];
    EXPECT_EQ(preload.formValue("comment_id"), "2");
    EXPECT_EQ(preload.formValue("page_size"), "3");
    EXPECT_EQ(preload.formValue("asc"), "1");
    EXPECT_EQ(preload.formValue("sticky_post"), "0");
}

TEST_F(CommentController, KeepsCountsRightWhenCommentsAreAddedAndDeleted) {
    answer("get_comments:0", List({Record(1, 1)}));
    answer("get_comments:1", List({Record(11, 0, 1)}));
    ASSERT_TRUE(controller->execute(&manager, 0, vqCommentController::kLoadPage, 0));
    ASSERT_TRUE(harness.stepUntil([&] { return ids(1) == std::vector<int>{11}; }));
    manager.events.clear();

    vqJson comment;
    comment.parse(R"({"comment_id":0,"author":500,"level":0,"comment":"new"})");
    answer("add_comment", R"({"result":0,"ret":{"comment":{"id":20,"comment":"new","val":9}}})");
    ASSERT_TRUE(run(0, vqCommentController::kAddComment, reinterpret_cast<intptr_t>(&comment)));
    EXPECT_EQ(ids(0), (std::vector<int>{20, 1})) << "an added comment goes to the front";
    ASSERT_EQ(manager.events.size(), 2u);
    EXPECT_EQ(std::get<1>(manager.events[0]), -100);
    EXPECT_EQ(manager.events[1], (Event{0, -93, 2, 0}));

    manager.calValue = 1;
    answer("add_comment", R"({"result":0,"ret":{"comment":{"id":21,"comment":"graded","val":6}}})");
    ASSERT_TRUE(run(0, vqCommentController::kAddComment, reinterpret_cast<intptr_t>(&comment)));
    EXPECT_EQ(ids(0), (std::vector<int>{20, 1})) << "a comment held back is not shown";
    EXPECT_EQ(controller->getCount(4), 3) << "but counted";

    manager.events.clear();
    answer("del_comment", R"({"result":0,"ret":{}})");
    ASSERT_TRUE(run(0, vqCommentController::kDeleteComment, 11));
    EXPECT_EQ(manager.events, (std::vector<Event>{{0, -93, 3, 0}, {0, -99, 11, 0}}));
    EXPECT_TRUE(ids(1).empty());
    EXPECT_EQ(controller->getTotal(1), 0);
    EXPECT_EQ(controller->getComment(-1, 1)->getInt("count", -1), 0);
    EXPECT_EQ(controller->getComment(1, 0)->getInt("comment_cnt", -1), 0);
    EXPECT_EQ(controller->getCount(4), 3) << "a reply is not a comment on the content";

    ASSERT_TRUE(run(0, vqCommentController::kDeleteComment, 20));
    EXPECT_EQ(ids(0), std::vector<int>{1});
    EXPECT_EQ(controller->getCount(4), 2);
}

TEST_F(CommentController, TogglesTheLikeOnlyWhenTheServerCountedIt) {
    answer("get_thumbs", R"({"result":0,"ret":{"list":[5,6]}})");
    ASSERT_TRUE(run(2, vqCommentController::kLoadPage));
    EXPECT_EQ(manager.events, (std::vector<Event>{{2, -93, 2, 0}, {2, -94, 0, 0}}));
    manager.events.clear();
    answer("add_thumb", R"({"result":0,"ret":{"cnt":0}})");
    ASSERT_TRUE(run(2, vqCommentController::kToggleLike));
    harness.steps(3);
    EXPECT_TRUE(manager.events.empty());
    EXPECT_EQ(controller->getCount(16), 2);
    answer("add_thumb", R"({"result":0,"ret":{"cnt":1}})");
    ASSERT_TRUE(run(2, vqCommentController::kToggleLike));
    EXPECT_EQ(manager.events, (std::vector<Event>{{2, -93, 3, 0}, {2, -94, 1, 0}}));
    EXPECT_EQ(controller->getLikedUsers(), (std::vector<int>{5, 6, kMe}));
    manager.events.clear();
    answer("del_thumb", R"({"result":0,"ret":{"cnt":1}})");
    ASSERT_TRUE(run(2, vqCommentController::kToggleLike));
    EXPECT_EQ(server.requests().back().formValue("m"), "del_thumb");
    EXPECT_EQ(manager.events, (std::vector<Event>{{2, -93, 2, 0}, {2, -94, 0, 0}}));

    manager.events.clear();
    answer("add_thumb_cmt", R"({"result":0,"ret":{"cnt":1}})");
    ASSERT_TRUE(run(3, 12));
    answer("add_thumb_cmt", R"({"result":0,"ret":{"cnt":0}})");
    ASSERT_TRUE(run(3, 12));
    EXPECT_EQ(manager.events, (std::vector<Event>{{3, -100, 12, 0}, {3, -99, 12, 0}}));
}

TEST_F(CommentController, ReadsTheCountsOfTheContent) {
    answer("get_content_cnt_bat", R"({"result":0,"ret":{"list":[{"comment_cnt":14,"thumb_cnt":-3}]}})");
    ASSERT_TRUE(run(0, vqCommentController::kFetchCounts));
    EXPECT_EQ(manager.events, (std::vector<Event>{{0, -93, 14, 0}, {2, -93, 0, 0}})) << "counts never below 0";
    EXPECT_EQ(controller->getTotal(0), 14);
}

TEST_F(CommentController, BadRepliesLeaveTheCacheConsistent) {
    loadRoot({Record(1)});
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        {"no result", R"({"ret":{"list":[)" + Record(2) + "]}}"},
        {"failure code", R"({"code":5,"ret":{"list":[)" + Record(3) + "]}}"},
        {"not json", "<html>"},
        {"non-objects and bad ids", R"({"result":0,"ret":{"list":[7,"x",null,{"id":-4},{"id":0},)" + Record(5) +
                                        "]}}"},
        {"invalid text", std::string(R"({"result":0,"ret":{"list":[{"id":6,"comment":")") + "\xff\xfe" + R"(","comment_cnt":-9}]}})"},
    };
    for (const Case& c : cases) {
        manager.events.clear();
        answer("get_comments", c.body);
        manager.shown[0] = controller->getComment(-1, 0)->getInt("count", 0);
        ASSERT_TRUE(run(0, vqCommentController::kLoadPage)) << c.name;
        EXPECT_EQ(std::get<1>(manager.events.back()), -92) << c.name << ": the page request still ends";
    }
    EXPECT_EQ(ids(0), (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(controller->getTotal(6), 0);
    EXPECT_EQ(controller->getComment(-1, 0)->getInt("count", 0), 3);
}

TEST_F(CommentController, RepliesToAGoneControllerOrListenerReachNobody) {
    vqtest::CannedReply held;
    held.contentType = "application/json";
    held.body = List({Record(1)});
    held.holdUntilReleased = true;
    server.on("POST", "/held.ashx", held);
    manager.paths[3] = "/held.ashx";
    vqtest::RecordingCommentManager other;
    other.paths = manager.paths;
    vqCommentController* going = vqCommentController::create();
    going->retain();
    ASSERT_TRUE(going->execute(&other, 0, vqCommentController::kLoadPage, 0));
    ASSERT_TRUE(controller->execute(&manager, 0, vqCommentController::kLoadPage, 0));
    ASSERT_TRUE(server.waitForRequests(2));
    going->release();
    harness.step();  // the frame's pool drops the last hold: the controller is gone before any reply
    controller->ClearListener(&other);
    EXPECT_TRUE(dialogs.waitingShown) << "the other controller's box stays";
    controller->ClearListener(&manager);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    harness.steps(10);
    EXPECT_TRUE(manager.events.empty()) << "the widget that left hears nothing";
    EXPECT_TRUE(other.events.empty()) << "a cancelled request is never answered";
    EXPECT_EQ(ids(0), std::vector<int>{1}) << "the reply still fills the cache";
}

}  // namespace
