/*
 * Runs the screen of the user's own comments against a local server. The handler answers the
 * comment address from the pages map by the start_id asked for, while NewsServiceFake answers for
 * the articles behind the comments. Tests open the screen with Open, let AllIn scroll through the
 * pages, and compare the rows, the start ids and the articles fetched. The map is shared with the
 * server's handler, so a test that changes it after SetUp holds the mutex.
 */
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsVqzoCommentScene.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsListQueries.h"
#include "tests/features/news/NewsServiceFake.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

// Keeps the article it is asked to open and returns an empty scene, so a tap on a card can be
// checked without building the real details screen.
class RecordingNewsScreens : public vqNewsScreenServices {
public:
    cocos2d::CCScene* CreateDetailsToRead(const vqNewsArticle& article) override {
        read.push_back(article);
        return cocos2d::CCScene::create();
    }
    std::vector<vqNewsArticle> read;
};

// Joins the values in without escaping, so they must hold no quotes or backslashes. The comment
// text comes from the id: 12 gives "Comment 12".
std::string Comment(int id, const char* article, const char* time) {
    return R"({"id":)" + std::to_string(id) + R"(,"to_user":0,"to_content":")" + article +
           R"(","comment":"Comment )" + std::to_string(id) + R"(","rec_time":")" + time + R"("})";
}

// The comma goes before each comment but the first; no comments give an empty list, which is how
// the service ends the paging.
std::string Page(const std::vector<std::string>& comments) {
    std::string list;
    for (const std::string& comment : comments)
        list += (list.empty() ? "" : ",") + comment;
    return R"({"result":0,"ret":{"list":[)" + list + "]}}";
}

// The user's comments over two articles: pages by the last comment held, the second overlapping the first.
class NewsComments : public NewsFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~NewsComments() override { server.stop(); }
    void SetUp() override {
        NewsFixture::SetUp();
        // The comments address is found through this configuration, so it has to be in place
        // before Open. It is put together here because the server's base address is known only at
        // run time.
        session.commentConfig = std::make_unique<vqJson>();
        ASSERT_TRUE(session.commentConfig->parse((R"({"method":[{"method":"GetUserComments","url":")" +
                                                  server.baseUrl() + R"(/gecomment/comment.ashx"}]})")
                                                     .c_str()));
        // The next page is asked for by the last id held: 0 gives 12, 11, 10; then 10 gives 10
        // again and 9; then 9 gives nothing.
        pages["0"] = Page({Comment(12, "a", "2026-12-05 10:00"), Comment(11, "b", "2026-12-04 10:00"),
                           Comment(10, "a", "2026-12-03 10:00")});
        pages["10"] = Page({Comment(10, "a", "2026-12-03 10:00"), Comment(9, "b", "2026-12-02 10:00")});
        pages["9"] = Page({});
        server.on("POST", "/gecomment/comment.ashx", [this](const RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            // An unexpected start_id gets an empty page instead of an error, so a wrong request
            // shows up in StartIds.
            auto found = pages.find(request.formValue("start_id"));
            return jsonReply(found == pages.end() ? Page({}) : found->second);
        });
        news.ReplyFor("GetInformationInfo", "a", TitledArticle("a"));
        // Both articles have a title and so a card, but a text is set up for "a" alone: "b" is the
        // one reported as deleted.
        news.ReplyFor("GetInformationInfo", "b", TitledArticle("b", 2));
        news.ReplyFor("GetInformationText", "a", R"({"result":0,"data":"{\"list\":[]}"})");
    }
    void TearDown() override {
        // Closes the screen while the fake services it was opened with are still registered; they
        // go with the fixture's members, after this.
        harness.director().popToRootScene();
        harness.step();
    }
    vqNewsVqzoCommentScene* Open() {
        cocos2d::CCScene* scene = vqNewsVqzoCommentScene::scene();
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqNewsVqzoCommentScene*>(scene->getUserObject());
    }
    CLCListView* List() { return dynamic_cast<CLCListView*>(named("ListView_43")); }
    // Each row as "comment text" or "card title".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (CLCBase* row : ListRows(List()->listView)) {
            auto* comment = FindChildAs<CLCText>(row, "Label_64");
            auto* title = FindChildAs<CLCText>(row, "Label_34");
            // A row with neither label gives "?", so an unknown row fails the comparison instead
            // of being skipped.
            rows.push_back(comment ? comment->text : title ? title->text : "?");
        }
        return rows;
    }
    std::vector<std::string> StartIds() {
        std::vector<std::string> ids;
        for (const RecordedRequest& request : server.requestsTo("/gecomment/comment.ashx"))
            ids.push_back(request.formValue("start_id"));
        return ids;
    }
    // Gives the topmost card of that title, as an article with two comments has two cards, and
    // null while the title has not come.
    CLCBase* Card(const char* title) {
        for (CLCBase* row : ListRows(List()->listView))
            if (auto* label = FindChildAs<CLCText>(row, "Label_34"); label && label->text == title)
                return row;
        return nullptr;
    }
    // Every page asked for and in, the user scrolling to the end after each, and both cards titled: three
    // comments, one more (the other repeated), none.
    bool AllIn() {
        // Three comments with their cards make 6 rows; the second page adds comment 9 and its
        // card, since 10 is held already, which makes 8.
        const size_t rowsAfter[] = {6, 8};
        for (size_t rows : rowsAfter) {
            if (!harness.stepUntil([&] { return Rows().size() == rows && !dialogs.IsWaitingBoxShown(); }))
                return false;
            List()->event.Fire(CListView::kShowNext, nullptr, nullptr);
        }
        // The empty third page adds no rows, so the end is seen by the missing bottom spinner. The
        // titles come by requests of their own and are waited for as well.
        return harness.stepUntil([&] {
            return !List()->listView->GetBottomSpinner() && Card("Title a") && Card("Title b") &&
                   !dialogs.IsWaitingBoxShown();
        });
    }

    NewsServiceFake news{server};
    std::mutex mutex;
    std::map<std::string, std::string> pages;
    RecordingNewsScreens screens;
    // Declared after the object it registers: members are destroyed in reverse order, so the
    // registration ends before its service does.
    ScopedService<vqNewsScreenServices> screensRegistered{screens};
    RecordingPersonInfo people;
    ScopedService<vqPersonInfoServices> peopleRegistered{people};
};

// Newest first, each comment followed by its article's card; an article is fetched once however many
// comments it has, and a comment of two pages is listed once.
TEST_F(NewsComments, CommentsComeNewestFirstEachFollowedByItsArticle) {
    vqNewsVqzoCommentScene* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(AllIn());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Comment 12", "Title a", "Comment 11", "Title b",
                                                "Comment 10", "Title a", "Comment 9", "Title b"}));
    // After the first 0, these are the last ids held when each further page was asked for.
    EXPECT_EQ(StartIds(), (std::vector<std::string>{"0", "10", "9"}));
    EXPECT_EQ(news.CountOf("GetInformationInfo a"), 1u);
    EXPECT_EQ(news.CountOf("GetInformationInfo b"), 1u);
    const RecordedRequest first = server.requestsTo("/gecomment/comment.ashx").front();
    EXPECT_EQ(Fields(first), (std::vector<std::string>{"m=get_user_comments", "app_id=1104", "user_id=1201",
                                                       "page_size=10", "start_id=0"}));
    // The replies carry no writer's id, so the screen has to fill in the user itself.
    for (const vqNewsUserComment& comment : screen->Comments())
        EXPECT_EQ(comment.userid, kNewsUser);
}

// A service that sends back only comments held already ends the list instead of being asked again.
TEST_F(NewsComments, APageOfCommentsHeldAlreadyEndsTheList) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The page after 10 brings 12, 11 and 10 again, so nothing in it is new.
        pages["10"] = pages["0"];
    }
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == 6 && !dialogs.IsWaitingBoxShown(); }));
    List()->event.Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !List()->listView->GetBottomSpinner(); }));
    // One more scroll to the end, with a few steps for a request to go out; the start ids must
    // still be just 0 and 10.
    List()->event.Fire(CListView::kShowNext, nullptr, nullptr);
    harness.steps(3);
    EXPECT_EQ(StartIds(), (std::vector<std::string>{"0", "10"}));
    EXPECT_EQ(Rows().size(), 6u);
}

// A card opens its article with its text and one read more; a deleted one says so; the author's picture
// opens his page.
TEST_F(NewsComments, ACardOpensItsArticleUnlessItWasDeleted) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(AllIn());
    List()->event.Fire(CListView::kRowTapped, Card("Title b"), nullptr);
    // Checked without a wait: the deletion is known from the article's information, so the tap is
    // answered at once and no text is asked for.
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_have_delete");
    EXPECT_EQ(news.CountOf("GetInformationText b"), 0u);

    List()->event.Fire(CListView::kRowTapped, Card("Title a"), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !screens.read.empty(); }));
    EXPECT_EQ(screens.read.front().informationid, "a");
    // The service sends the text as JSON inside a string; the article holds it with that one level
    // of escaping removed.
    EXPECT_EQ(screens.read.front().text, R"({"list":[]})");
}

TEST_F(NewsComments, TheAuthorsPictureOpensHisPage) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(AllIn());
    // The first row is a comment, not a card, because a comment stands above its article.
    CLCBase* firstRow = ListRows(List()->listView).front();
    tap(named("_userImage", firstRow));
    EXPECT_EQ(people.opened, std::vector<int>{kNewsUser});
}

// A refusal shows the service's text, or the unknown-error text without one, and lists nothing.
TEST_F(NewsComments, ARefusalShowsTheServicesTextAndListsNothing) {
    const struct {
        const char* reply;
        const char* shown;
    } cases[] = {
        {R"({"result":3,"err":"Not now"})", "Not now"},
        {R"({"result":3})", "Unknown error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        {
            std::lock_guard<std::mutex> lock(mutex);
            pages["0"] = c.reply;
        }
        // Without this the wait below would be met at once by the box of the previous case.
        dialogs.boxes.clear();
        vqNewsVqzoCommentScene* screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
        EXPECT_EQ(dialogs.boxTexts().back(), c.shown);
        EXPECT_TRUE(screen->Comments().empty());
        harness.director().popToRootScene();
        harness.step();
    }
}

}  // namespace
