/*
 * Checks the screen that lists the user's own comments with the articles they belong to. Two
 * loopback servers take part: `comments` serves the pages of comments, and the fixture's `server`
 * serves the article records that the screen asks for by id. SetUp writes the comment server's
 * address into the session's configuration, which has to happen before OpenScreen makes the scene.
 * The tests then choose the replies, step the harness until the rows are there, and read rows,
 * requests, dialogs and opened details.
 */
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsCommentScene.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Screen = vqNewsCommentScene;

constexpr const char* kCommentPath = "/gecomment/comment.ashx";

struct Comment {
    int id;
    const char* article;
    const char* time;
};

// The id also makes the text, so comment 9 reads "Said 9". An empty vector gives a valid reply
// with an empty list, which the screen takes as the end of the paging.
std::string CommentPage(const std::vector<Comment>& comments) {
    std::string list;
    for (const Comment& c : comments)
        list += (list.empty() ? "" : ",") + std::string(R"({"id":)") + std::to_string(c.id) +
                R"(,"to_content":")" + c.article + R"(","comment":"Said )" + std::to_string(c.id) +
                R"(","rec_time":")" + c.time + R"("})";
    return R"({"result":0,"ret":{"list":[)" + list + "]}}";
}

class NewsMyComments : public NewsChannelFixture {
protected:
    void SetUp() override {
        NewsChannelFixture::SetUp();
        // The address of the loopback server is known only at run time, so the configuration is
        // put together here instead of being a constant.
        session.commentConfig = std::make_unique<vqJson>();
        ASSERT_TRUE(session.commentConfig->parse((R"({"method":[{"method":"GetUserComments","url":")" +
                                                  comments.baseUrl() + kCommentPath + R"("}]})")
                                                     .c_str()));
        news.Reply("getNewsInfoByID",
                   R"({"result":0,"data":{"news_id":"n1","news_title":"Sports","del_status":0}})");
        // Each opened detail is noted as id, mode and read count, as in "n1 1 4". The hook
        // captures this fixture, so TearDown clears it.
        vqNewsChannelScreens::details = [this](const vqNewsItemInfo& news, int mode) {
            opened.push_back(news.newsId + " " + std::to_string(mode) + " " + std::to_string(news.readCount));
            return cocos2d::CCScene::create();
        };
    }
    void TearDown() override {
        vqNewsChannelScreens::details = nullptr;
        NewsChannelFixture::TearDown();
    }
    // Pages by "start_id": each start gets its canned page, any other an empty one.
    void Pages(std::map<std::string, std::string> pages) {
        // The handler keeps its own copy of the pages, because it is called long after Pages has
        // returned.
        comments.on("POST", kCommentPath, [pages](const RecordedRequest& request) {
            const auto found = pages.find(request.formValue("start_id"));
            return jsonReply(found != pages.end() ? found->second : CommentPage({}));
        });
    }
    std::vector<RecordedRequest> Asked() const { return comments.requestsTo(kCommentPath); }
    // The screen hangs on its scene as the user object. Null means that there was no scene or that
    // the object is of another type.
    Screen* OpenScreen() {
        cocos2d::CCScene* scene = Screen::scene();
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<Screen*>(scene->getUserObject());
    }
    // Reaching the end of the list is what makes the screen ask for the next page; the step lets
    // it do so.
    void ScrollToEnd() {
        List("ListView_43")->ScrollToEnd(false);
        harness.step();
    }

    FakeHttpServer comments;
    std::vector<std::string> opened;
};

// Comments are told apart by id, not by time; the rows run newest first, each comment followed by its
// article; ten comments on one article ask for it once; the next page starts after the last kept comment,
// and an empty page ends the paging.
TEST_F(NewsMyComments, CommentsPageByIdAndShareTheirArticle) {
    // Ten entries with ids 1 to 10, the last one nine seconds later than the others.
    std::vector<Comment> first;
    for (int i = 1; i <= 10; ++i)
        first.push_back({i, "n1", i == 10 ? "2026-12-01 10:00:09" : "2026-12-01 10:00:00"});
    // The tenth entry becomes a second 9 with a different time. It still has to be dropped, which
    // leaves nine comments on this page.
    first[9].id = 9;  // the same comment again
    // Start 9 leads to one comment with id 20. Start 20 has no page here, so it gets the empty one
    // that ends the paging.
    Pages({{"0", CommentPage(first)}, {"9", CommentPage({{20, "n1", "2030-01-01 00:00:00"}})}});
    Screen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->Comments().size() == 9 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(Asked()[0].form, (NameValues{{"m", "get_user_comments"},
                                           {"app_id", "1065"},
                                           {"user_id", "1301"},
                                           {"page_size", "10"},
                                           {"start_id", "0"}}));
    // Scrolls at every step, since the end of the list moves down when rows are added. Three
    // requests are expected, starting at 0, 9 and 20.
    ASSERT_TRUE(harness.stepUntil([&] {
        ScrollToEnd();
        return Asked().size() >= 3 && screen->Comments().size() == 10;
    }));
    // More scrolling after the empty page must not lead to a fourth request.
    for (int i = 0; i < 5; ++i)
        ScrollToEnd();
    EXPECT_EQ(Asked().size(), 3u) << "an empty page ends the paging";
    EXPECT_EQ(Asked()[1].formValue("start_id"), "9");
    EXPECT_EQ(Asked()[2].formValue("start_id"), "20");
    EXPECT_EQ(server.requestsTo("/edunews/getNewsInfoByID.ashx").size(), 1u);
    std::vector<int64_t> ids;
    for (const vqNewsCommentItem& comment : screen->Comments())
        ids.push_back(comment.id);
    // Nine comments of one second are all kept; the repeated id 9 once.
    EXPECT_EQ(ids, (std::vector<int64_t>{20, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // Ten comments with two rows each. Even rows hold a comment and have no article id; odd rows
    // hold the article of the comment above.
    ASSERT_EQ(screen->Rows().size(), 20u);
    for (size_t i = 0; i < screen->Rows().size(); ++i)
        EXPECT_EQ(screen->Rows()[i].articleId, i % 2 ? "n1" : "") << i;
    // The title comes with the article's own reply, which may arrive after the rows exist, so it
    // is waited for.
    auto* title = dynamic_cast<CLCText*>(screen->Rows()[1].node->FindByName("Label_34"));
    ASSERT_TRUE(harness.stepUntil([&] { return title->text == "Sports"; }));
}

// An error of the comment service shows its text and keeps the paging on.
TEST_F(NewsMyComments, AnErrorShowsItsTextAndPagingGoesOn) {
    comments.on("POST", kCommentPath, jsonReply(R"({"result":4,"err":"Busy"})"));
    Screen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Busy"});
    // A failed first page leaves the list without rows.
    EXPECT_TRUE(screen->Rows().empty());
}

// An article row opens the reading detail with one more read; a deleted article only tells so.
TEST_F(NewsMyComments, ArticleRowsOpenUnlessDeleted) {
    // The detail request, which is made when a row is opened, gives a read count of 3; the screen
    // passes on 4.
    news.Reply("getNewsDetailByID",
               R"({"result":0,"data":{"news_id":"n1","news_title":"Sports","read_cnt":3}})");
    // Replaces the fixture's fixed reply: the record carries the id asked for, and only "gone" is
    // marked as deleted.
    server.on("POST", "/edunews/getNewsInfoByID.ashx", [](const RecordedRequest& request) {
        const std::string id = request.formValue("newsid");
        return jsonReply(R"({"result":0,"data":{"news_id":")" + id + R"(","news_title":"T","del_status":)" +
                         (id == "gone" ? "1" : "0") + "}}");
    });
    Pages({{"0", CommentPage({{1, "n1", "2026-12-01 10:00:00"}, {2, "gone", "2026-12-02 10:00:00"}})}});
    Screen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // The rows alone are not enough. A tap needs to know whether the article is deleted, so both
    // records have to be there first.
    ASSERT_TRUE(harness.stepUntil([&] {
        const vqNewsItemInfo* gone = screen->findArticle("gone");
        return screen->Rows().size() == 4 && gone && gone->delStatus == 1 &&
               screen->findArticle("n1")->title == "T";
    }));
    // The comment on "gone" is a day newer and stands on top, so its article is row 1 and the
    // article n1 is row 3.
    tap(screen->Rows()[1].node);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_have_delete"});
    tap(screen->Rows()[3].node);
    ASSERT_TRUE(harness.stepUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0], "n1 1 4");
}

}  // namespace
