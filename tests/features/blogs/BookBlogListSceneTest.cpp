/*
 * Drives the reading-blog list screen from a filter record and checks what the user would see:
 * number of pages, starting page, first request and title. The fixture signs in a pupil and
 * answers list requests with an empty page, so the expectations concern the request and the screen
 * rather than any items. A test fills a CBookBlogParam, turns it into a scene with sceneFor(),
 * pushes it and reads the screen back from the scene's user object. Each pushed case is popped
 * again, because the director's scene stack and the server's request log are shared by the cases
 * of a test.
 */
#include "features/blogs/reading/CBookBlogListScene.h"
#include "features/blogs/reading/CBookBlogListView.h"
#include "tests/features/blogs/BlogTestSupport.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The spaces inside these texts matter, because titles are joined from them: a name, "'s ",
// "Recommended" and " reading blogs" give "<name>'s Recommended reading blogs".
constexpr const char* kTexts =
    R"({"RscStrings":{"blog_ch_recommand":"Recommended","blog_ch_new":"Newest","common_de":"'s ",
    "btntxt_common_favorite":"Favourite","bblog_title":"Reading blogs","bblog_ch_tutor":"Tutor's choice",
    "bblog_name":"reading blogs","bblog_class":"Classes' reading blogs","common_article":" reading blogs",
    "blog_read":"Read %s"},"MsgStrings":{}})";

class ReadingBlogScreen : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper only leaves that helper. The wrapper makes SetUp stop
        // too, so no scene runs without a session.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001), kTexts));
        // Global parameters outlive a single screen, so a leftover value is removed before any
        // scene is built.
        RemoveGlobalParam("special_item_uri");
        server.on("POST", CBookBlogListView::kListPath, vqtest::jsonReply(blogtest::Page("")));
        runScene();
    }
    // Returns null when the scene is null or its user object is of another class, so callers
    // assert on the result. EXPECT is used because ASSERT cannot return from a function with a
    // result.
    CBookBlogListScene* push(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // The director switches to a pushed scene on a later frame, not inside pushScene, so
        // frames must run before the screen is used.
        harness.steps(2);
        return dynamic_cast<CBookBlogListScene*>(scene->getUserObject());
    }
    std::string title(CBookBlogListScene* screen) {
        std::string text;
        screen->GetTitleText(&text);
        return text;
    }

    // Declared before the app, so it is destroyed after it and still exists while the app shuts
    // down.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// A record with just a book or a class keeps the three channels and starts on the recommended one
// (tag 8). Adding a writer, or giving a school, with the public tag leaves one page that asks for
// tag 1. The new button follows the book's name: type 301 without type_name has none.
TEST_F(ReadingBlogScreen, ARecordGivesTheChannelsLimitedToItsBookOrClassOrOneFilteredPage) {
    struct Case {
        const char* what;
        std::function<void(CBookBlogParam&)> set;
        int pages;
        int shownType;
        std::string firstTag;
        bool newButton;
    } cases[] = {
        {"a book",
         [](CBookBlogParam& q) {
             q.type = 301;
             q.type_name = "Charlotte's Web";
         },
         3, CBookBlogListScene::kRecommendedPage, "8", true},
        {"a book without its name", [](CBookBlogParam& q) { q.type = 301; }, 3,
         CBookBlogListScene::kRecommendedPage, "8", false},
        {"a class", [](CBookBlogParam& q) { q.class_id = {601}; }, 3, CBookBlogListScene::kRecommendedPage, "8",
         false},
        {"a book and a writer",
         [](CBookBlogParam& q) {
             q.type = 301;
             q.type_name = "Charlotte's Web";
             q.user_id = 2002;
             q.tag = CBookBlogParam::kPublic;
         },
         1, CBookBlogListScene::kNewestPage, "1", true},
        {"a school", [](CBookBlogParam& q) { q.school_id = 501; q.tag = CBookBlogParam::kPublic; }, 1,
         CBookBlogListScene::kNewestPage, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBookBlogParam record;
        c.set(record);
        // The log keeps growing over the cases, so its size now is the index of this case's first
        // request: with 2 logged so far, at(2) is the new one.
        const size_t before = server.requestsTo(CBookBlogListView::kListPath).size();
        CBookBlogListScene* screen = push(CBookBlogListScene::sceneFor(record));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetPageCount(), c.pages);
        EXPECT_EQ(screen->GetCurrentPageType(), c.shownType);
        EXPECT_TRUE(screen->buttonOrder.empty()) << "no search and no share";
        ASSERT_TRUE(harness.stepUntil(
            [&] { return server.requestsTo(CBookBlogListView::kListPath).size() > before; }));
        const vqtest::RecordedRequest sent = server.requestsTo(CBookBlogListView::kListPath).at(before);
        EXPECT_EQ(sent.formValue("tag"), c.firstTag);
        // An unset type is expected as an empty form value, not as "0".
        EXPECT_EQ(sent.formValue("type"), record.type ? std::to_string(record.type) : "");
        EXPECT_EQ(sent.formValue("class_id"), record.class_id.empty() ? "" : "[601]");
        auto* page = dynamic_cast<CBookBlogListView*>(screen->GetCurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetNewButton() != nullptr, c.newButton);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// Expected names come from the same name service as the screen's, so the test does not depend on
// how user 2002 is displayed. An unknown county falls back to the plain title.
TEST_F(ReadingBlogScreen, TheTitleNamesTheWriterClassSchoolOrArea) {
    vqNameServices& names = GetNameServices();
    struct Case {
        const char* what;
        std::function<void(CBookBlogParam&)> set;
        std::string title;
    } cases[] = {
        {"a book", [](CBookBlogParam& q) { q.type = 301; }, "Reading blogs"},
        {"a writer's recommended", [](CBookBlogParam& q) { q.user_id = 2002; q.tag = 8; },
         names.GetDisplayName(2002, false, true, nullptr) + "'s Recommended reading blogs"},
        {"a writer's favourites", [](CBookBlogParam& q) { q.user_id = 2002; q.collect = true; },
         names.GetDisplayName(2002, false, true, nullptr) + "'s Favourite reading blogs"},
        {"a writer's", [](CBookBlogParam& q) { q.user_id = 2002; q.tag = 1; },
         names.GetDisplayName(2002, false, true, nullptr) + "'s reading blogs"},
        {"two classes", [](CBookBlogParam& q) { q.class_id = {601, 602}; }, "Classes' reading blogs"},
        {"an area nobody knows", [](CBookBlogParam& q) { q.county = 999999; }, "Reading blogs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBookBlogParam record;
        c.set(record);
        CBookBlogListScene* screen = push(CBookBlogListScene::sceneFor(record));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(title(screen), c.title);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    // scene() takes no record and must behave like an unfiltered one: plain title and the three
    // channels.
    CBookBlogListScene* plain = push(CBookBlogListScene::scene());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(title(plain), "Reading blogs");
    EXPECT_EQ(plain->GetPageCount(), 3);
}

}  // namespace
