/*
 * Opens the reading blogs first without a book and then for book 301, and compares the ids on each
 * visited page with exact lists. The fixture reads the page currently on top, so a scene has to be
 * pushed before its pages can be checked. At the end one blog is marked as viewed, and the new
 * count is looked for both in the client's item and in a fresh answer from the platform.
 */
#include "features/blogs/reading/CBookBlogInfo.h"
#include "features/blogs/reading/CBookBlogListScene.h"
#include "features/blogs/reading/CBookBlogListView.h"
#include "features/blogs/vqBlogsRegistration.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "testing/DemoPlatformUsers.h"
#include "engine/core/CCScene.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListViewCellInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parent opens the reading blogs (app 1094 of the parent program), then one book's reading blogs as the
// reading club does: the recommended channel first, then the tutor's choice and the newest, only the book's
// and only what he may read; reading one counts a visit on the platform.
class DemoReadingBlogs : public vqtest::DemoNoticesShell {
protected:
    // Looked up anew at each call, so it follows the pushes and pops in the test and gives null
    // when another kind of scene is running.
    CBookBlogListScene* screen() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<CBookBlogListScene*>(scene->getUserObject()) : nullptr;
    }
    CBookBlogListView* page() {
        return screen() ? dynamic_cast<CBookBlogListView*>(screen()->GetCurrentPage()) : nullptr;
    }
    std::vector<int> listed() {
        std::vector<int> ids;
        CBookBlogListView* list = page();
        // Nothing is reported until loading has finished, so an unfinished page cannot be mistaken
        // for a short one.
        for (int i = 0; list && !list->IsLoading() && i < list->GetCellCount(); ++i)
            if (auto* blog = dynamic_cast<CBookBlogInfo*>(list->GetCellAt(i)->GetNode()))
                ids.push_back(blog->talent_id);
        return ids;
    }
    // The ids must match in number and order. The result is false if the page does not reach that
    // state while the harness is stepping.
    bool shows(const std::vector<int>& ids) {
        return harness.stepUntil([&] { return listed() == ids; });
    }

    // Declared ahead of the registration, so the parent edition is already in force when the blogs
    // register themselves.
    vqEdition::ScopedForTest edition{Edition::Parent};
    vqBlogsRegistration blogs;
    // A second way to the platform beside the client under test, used to check what the platform
    // itself has stored.
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoReadingBlogs, AParentReadsTheChannelsAndOneBooksAndAVisitCounts) {
    installTextTables(R"({"RscStrings":{"bblog_title":"Reading blogs","bblog_ch_tutor":"Tutor's choice",
        "blog_ch_recommand":"Recommended","blog_ch_new":"Newest","blog_read":"Read %s"},"MsgStrings":{}})");
    ASSERT_TRUE(signIn("parent02", "parent123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    // OpenApp hands the scene back and leaves it to the caller to push it.
    cocos2d::CCScene* app1094 = app->OpenApp(CBookBlogListScene::kStatisticsAppId, true, nullptr, &handled);
    ASSERT_NE(app1094, nullptr);
    harness.director().pushScene(app1094);
    ASSERT_TRUE(harness.stepUntil([&] { return screen() != nullptr; }));
    EXPECT_EQ(screen()->GetCurrentPageType(), CBookBlogListScene::kRecommendedPage);
    ASSERT_TRUE(shows({61})) << testing::PrintToString(listed());
    ASSERT_TRUE(screen()->SelectPageByType(CBookBlogListScene::kNewestPage));
    // Blog 65 appears here and not in the list for book 301 further down, which shows that the
    // book narrows the newest page.
    ASSERT_TRUE(shows({65, 63, 62, 61})) << "every book's: " << testing::PrintToString(listed());
    harness.director().popScene();
    harness.steps(2);

    CBookBlogParam book;
    book.type = 301;
    book.type_name = "Charlotte's Web";
    cocos2d::CCScene* opened = CBookBlogListScene::sceneFor(book);
    ASSERT_NE(opened, nullptr);
    harness.director().pushScene(opened);
    ASSERT_TRUE(harness.stepUntil([&] { return screen() != nullptr; }));
    EXPECT_EQ(screen()->GetCurrentPageType(), CBookBlogListScene::kRecommendedPage);
    ASSERT_TRUE(shows({61})) << testing::PrintToString(listed());
    ASSERT_TRUE(screen()->SelectPageByType(CBookBlogListScene::kTutorPage));
    ASSERT_TRUE(shows({62})) << testing::PrintToString(listed());
    ASSERT_TRUE(screen()->SelectPageByType(CBookBlogListScene::kNewestPage));
    ASSERT_TRUE(shows({63, 62, 61})) << "only the book's, without the private 64: "
                                     << testing::PrintToString(listed());
    auto* templeton = static_cast<CBookBlogInfo*>(page()->FindItem(63));
    EXPECT_EQ(templeton->BookName(), "Charlotte's Web");
    // The test compares with the count found at this moment, so it does not rely on a fixed
    // number: a blog seen 4 times must show 5 afterwards.
    const int views = templeton->cnt_view;
    templeton->SendViewRequest();
    ASSERT_TRUE(harness.stepUntil([&] { return templeton->cnt_view == views + 1; }));
    EXPECT_TRUE(templeton->viewed);
    vqJson reply;
    // Reads the blog again from the platform, outside the client. Had only the client's copy been
    // raised, this second count would stay behind.
    ASSERT_EQ(users.as("parent02").post("/reader/react/gettalent.ashx",
                                        {{"talent_id", "63"}, {"page_index", "1"}, {"page_size", "20"}}, &reply),
              0);
    EXPECT_EQ(reply.getArray("data")->at(0)->getObject()->getInt("cnt_view", 0), views + 1);
}

}  // namespace
