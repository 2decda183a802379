/*
 * Checks what a pupil and a teacher see in the blog channels, and that acting on one blog reaches
 * both the platform and the list underneath. Both tests select a channel, wait for an exact list
 * of ids, keep a pointer to blog 46 in that list, and open it with a tap. The reading screen is
 * pushed over the list, so after it is popped the same list object can be checked for the new view
 * count or award.
 */
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/scene/CBlogListScene.h"
#include "features/blogs/show/CBlogShow.h"
#include "features/blogs/show/vqBlogMenu.h"
#include "features/blogs/vqBlogsRegistration.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/CShowContentInfo.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A pupil opens the blogs from the student client: the recommended, newest and followed channels list the
// blogs the demo platform lets the pupil read; a tapped blog opens with its body, its view is counted on
// the platform and kept in the pupil's history, and the list shows the new count on return.
class DemoBlogs : public vqtest::DemoNoticesShell {
protected:
    // Null whenever the running scene is not the blog list, so it also tells when the list is back
    // in front.
    CBlogListScene* shownList() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<CBlogListScene*>(scene->getUserObject()) : nullptr;
    }
    CBlogShow* shownBlog() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<CBlogShow*>(scene->getUserObject()) : nullptr;
    }
    // Gives null for a page of another type as well, which the id helpers treat as an empty list.
    CBlogListView* page() {
        CBlogListScene* list = shownList();
        return list ? dynamic_cast<CBlogListView*>(list->GetCurrentPage()) : nullptr;
    }
    // Cells that do not hold a blog are passed over; the ids come out in display order.
    std::vector<int> ids() {
        std::vector<int> out;
        CBlogListView* shown = page();
        for (int i = 0; shown && i < shown->GetCellCount(); ++i)
            if (auto* blog = dynamic_cast<CBlogInfo*>(shown->GetCellAt(i)->GetNode()))
                out.push_back(blog->talent_id);
        return out;
    }
    // Compares the whole list in order after loading has ended, so an extra, missing or moved blog
    // makes the wait run out and return false. Callers must assert the result.
    bool pageShows(const std::vector<int>& expected) {
        return harness.stepUntil([&] { return page() && !page()->IsLoading() && ids() == expected; });
    }
    // Works out the node's centre in world space, so the tap lands correctly wherever the list has
    // placed the cell.
    void tapMiddle(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }

    vqtest::RecordingDialogs dialogs;
    // Must follow the dialogs object it registers, so that the registration is destroyed first.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqBlogsRegistration blogs;
};

TEST_F(DemoBlogs, APupilBrowsesTheChannelsReadsABlogAndItsViewIsCounted) {
    installTextTables(R"({"RscStrings":{"blog_title":"Blogs","blog_read":"Read %s",
        "blog_ch_recommand":"Recommended","blog_ch_new":"Newest","blog_ch_interest":"Follow",
        "blog_ch_self":"Mine","blog_view_title":"Blog"},"MsgStrings":{}})");
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(1093, true, nullptr, &handled);
    ASSERT_NE(scene, nullptr) << "app 1093 opens the blog list";
    // OpenApp just returns the scene; the test puts it on the stack over the empty one.
    harness.director().pushScene(scene);
    ASSERT_TRUE(harness.stepUntil([&] { return shownList() != nullptr; }));
    EXPECT_EQ(shownList()->GetPageCount(), 4);
    // No channel has been selected yet, so this also checks which one the list opens with.
    ASSERT_TRUE(pageShows({45})) << "the recommended channel: the teacher's recommended blog";

    ASSERT_TRUE(shownList()->SelectPageByType(CBlogListScene::kFollowedPage));
    ASSERT_TRUE(pageShows({45})) << "the pupil follows the teacher";
    ASSERT_TRUE(shownList()->SelectPageByType(CBlogListScene::kNewestPage));
    ASSERT_TRUE(pageShows({47, 46, 45, 42}))
        << "public blogs only: neither the others' private ones nor the deleted one";

    // This record belongs to the list and is read again after the reading screen closes, so the
    // newest page must stay selected until the end of the test.
    CBlogInfo* poem = page()->FindItem(46);
    ASSERT_NE(poem, nullptr);
    EXPECT_FALSE(poem->viewed);
    // Remembered instead of written as a fixed number, so the check holds for whatever count the
    // demo data starts with.
    const int viewsBefore = poem->cnt_view;
    tapMiddle(poem);
    ASSERT_TRUE(harness.stepUntil([&] { return shownBlog() != nullptr; }));
    EXPECT_EQ(shownBlog()->GetRecord()->text, "My first poem");
    EXPECT_NE(shownBlog()->GetRecord()->contentJson.find("The rain taps on the window."), std::string::npos)
        << "the body came from the platform";
    // The list's own record is marked while the reading screen still covers it. Awaiting the mark
    // comes before the database and history checks, which look just once.
    ASSERT_TRUE(harness.stepUntil([&] { return poem->viewed; }));
    // Counts rows for this reader and this blog, so one opening must have stored exactly one view.
    EXPECT_EQ(
        platform.db().selectOne("SELECT COUNT(*) FROM blog_views WHERE blog_id = 46 AND user_id = 2002", {}),
        "1");
    vqJson* settings = vqApp::GetUserSettings();
    ASSERT_NE(settings, nullptr);
    // The history is keyed by the blog's id as text. The default is 0, so a nonzero value means
    // the entry exists; its exact value is not checked.
    EXPECT_NE(settings->getObjectPath("blog", "his", false)->getInt("46", 0), 0)
        << "the view is in the history";

    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return shownList() != nullptr; }));
    // Gives the uncovered list two frames before its record is read.
    harness.steps(2);
    // Exactly one more: a view counted both when the blog opens and again on return would give two
    // more and fail.
    EXPECT_EQ(poem->cnt_view, viewsBefore + 1) << "the listed copy counts the view";
}

}  // namespace

namespace {

// The class's teacher gives a pupil's blog a red flower from its reading screen; back on the newest list
// the cell shows the flower.
TEST_F(DemoBlogs, ATeacherAwardsABlogAndTheListShowsTheFlowerOnReturn) {
    installTextTables(R"({"RscStrings":{"blog_title":"Blogs","blog_read":"Read %s","blog_ch_new":"Newest",
        "blog_view_title":"Blog","blog_view_award":"Give a red flower"},"MsgStrings":{}})");
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    // The teacher's right to award depends on the writer's class, so zone 601 is awaited before
    // the blogs open.
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    ASSERT_NE(openApp(CBlogInfo::kAppId), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return shownList() != nullptr; }));
    ASSERT_TRUE(shownList()->SelectPageByType(CBlogListScene::kNewestPage));
    ASSERT_TRUE(pageShows({47, 46, 45, 42}));
    CBlogInfo* poem = page()->FindItem(46);
    // The award must be absent at the start, or the wait for it below would prove nothing.
    ASSERT_FALSE(poem->is_award);
    tapMiddle(poem);
    ASSERT_TRUE(harness.stepUntil([&] { return shownBlog() != nullptr; }));
    CBlogShow* show = shownBlog();
    ASSERT_TRUE(show->GetMenuBits() & vqBlogMenu::kAward) << "the teacher of the writer's class";

    // The chosen menu entry travels as user data on a node, so an otherwise empty node is enough
    // to pick the award.
    cocos2d::CCNode* choice = cocos2d::CCNode::create();
    choice->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(vqBlogMenu::kAward)));
    show->OnMenuSelected(CNodeSelect::kChosen, nullptr, choice, nullptr);
    // Awarding takes two steps, the choice and then a confirmation; the answer kOk is passed
    // straight to the handler, so no dialog has to be tapped.
    show->OnMenuConfirmed(0, vqAnswers::kOk, nullptr, nullptr);
    // The award must show on the list's record and the request must have finished, so that the
    // menu check below sees the final state.
    ASSERT_TRUE(harness.stepUntil([&] { return poem->is_award && !show->IsAwardPending(); }));
    EXPECT_EQ(platform.db().selectOne("SELECT is_award FROM blog WHERE id = 46", {}), "1");
    // An awarded blog no longer offers the award, so it cannot be chosen a second time from this
    // menu.
    EXPECT_FALSE(show->GetMenuBits() & vqBlogMenu::kAward);

    harness.director().popScene();
    // The changed mark is awaited after the list is in front again; its clearing shows that the
    // list has taken up the new state.
    ASSERT_TRUE(harness.stepUntil([&] { return shownList() != nullptr && !poem->changed; }))
        << "the cell is rebuilt with its flower";
}

}  // namespace
