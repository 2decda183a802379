/*
 * Opens a pupil's own blog page and compares its counters with the demo platform's data, then
 * follows two of them to the lists behind them. The fixture reads rows, counters and listed ids
 * from the screen on the running scene, and returns harmless placeholders while that screen is
 * absent or loading, so the same helpers serve for polling. The class row leads to a blog list and
 * back; the fans tile leads to a user list, where one tap must change both the cell's state and
 * the platform's table.
 */
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/scene/CBlogListScene.h"
#include "features/blogs/self/CBlogCoverFlowUserInfo.h"
#include "features/blogs/self/CBlogSelfView.h"
#include "features/blogs/self/CBlogShowUserList.h"
#include "features/blogs/self/CBlogUserInfo.h"
#include "features/blogs/vqBlogsRegistration.h"

#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A pupil opens his own blog page from the student client: the demo platform counts his blogs, his class's,
// his school's and his fans; the class row opens his class's blogs, and the fans tile his fans, one of
// whom he follows back from the list.
class DemoBlogSelf : public vqtest::DemoNoticesShell {
protected:
    // Returns null unless the running scene carries a screen of type T, which lets the waits below
    // poll during a scene change.
    template <class T>
    T* shown() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<T*>(scene->getUserObject()) : nullptr;
    }
    // The own page is one page of the list scene, so both the scene and its current page must have
    // the right type.
    CBlogSelfView* ownPage() {
        auto* list = shown<CBlogListScene>();
        return list ? dynamic_cast<CBlogSelfView*>(list->GetCurrentPage()) : nullptr;
    }
    // A row is recognised by its layout numbers, not by its text or position: the order must lie
    // in the row groups, and the sub-order is the row's kind. The lower bound keeps out texts
    // above the rows that happen to share a sub-order.
    CLCText* row(CBlogSelfView* page, int kind) {
        for (int i = 0; i < page->GetCellCount(); ++i) {
            auto* text = dynamic_cast<CLCText*>(page->GetCellAt(i)->GetNode());
            if (text && text->layoutOrder >= CBlogCoverFlowUserInfo::kFirstRowGroup && text->layoutSubOrder == kind)
                return text;
        }
        return nullptr;
    }
    // The placeholder equals none of the expected counts, so a wait on a row that is not built yet
    // just goes on.
    std::string rowCount(CBlogSelfView* page, int kind) {
        CLCText* text = row(page, kind);
        return text ? text->text : "(no row)";
    }
    // Empty while the page is loading or a different screen is in front, so a half-filled list is
    // not compared. The ids keep their cell order, which the comparison in the test relies on.
    std::vector<int> listedBlogs() {
        auto* list = shown<CBlogListScene>();
        auto* page = list ? dynamic_cast<CBlogListView*>(list->GetCurrentPage()) : nullptr;
        std::vector<int> ids;
        for (int i = 0; page && !page->IsLoading() && i < page->GetCellCount(); ++i)
            if (auto* blog = dynamic_cast<CBlogInfo*>(page->GetCellAt(i)->GetNode()))
                ids.push_back(blog->talent_id);
        return ids;
    }
    // The helper returns void because ASSERT_NE needs a plain return; on a null node it records
    // the failure and skips the tap.
    void tapMiddle(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    // Popping uncovers the scene below; the two steps let the director make the change before the
    // caller asks what is showing.
    void back() {
        harness.director().popScene();
        harness.steps(2);
    }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqBlogsRegistration blogs;
};

TEST_F(DemoBlogSelf, APupilsOwnPageCountsHisBlogsOpensHisClassesAndFollowsAFanBack) {
    installTextTables(R"({"RscStrings":{"blog_title":"Blogs","blog_ch_recommand":"Recommended",
        "blog_ch_new":"Newest","blog_ch_interest":"Follow","blog_ch_self":"Mine","common_de":"'s ",
        "blog_self_open":"public blogs","blog_self_all":"blogs","blog_self_school":"My school",
        "blog_u_title_fans":"Fans","blog_u_fans_cnt":"%d fans"},"MsgStrings":{}})");
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // The pupil's class, zone 601, is awaited before the app opens, so the page is not built ahead
    // of the zone list.
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    // An empty scene at the bottom of the stack gives the director something running before the
    // blog scene is pushed on top.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(1093, true, nullptr, &handled);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBlogListScene>() != nullptr; }));
    ASSERT_TRUE(shown<CBlogListScene>()->SelectPageByType(CBlogListScene::kOwnPage));
    // The current entry is awaited too, since the lines below dereference it.
    ASSERT_TRUE(harness.stepUntil([&] { return ownPage() && ownPage()->GetCurrentEntry(); }));
    CBlogSelfView* page = ownPage();
    EXPECT_EQ(page->GetCurrentEntry()->user_id, 2002);
    // The counts arrive after the page is shown, so three of them are polled together; the public
    // and private rows are then checked once, without a wait.
    ASSERT_TRUE(harness.stepUntil([&] {
        return rowCount(page, CBlogCoverFlowUserInfo::kRowClass) == "3" &&
               rowCount(page, CBlogCoverFlowUserInfo::kRowSchool) == "4" &&
               page->GetCurrentEntry()->cnt_fan == 2;
    }));
    EXPECT_EQ(rowCount(page, CBlogCoverFlowUserInfo::kRowPublic), "1");
    EXPECT_EQ(rowCount(page, CBlogCoverFlowUserInfo::kRowPrivate), "0") << "his own page counts his private blogs";
    // The labels are indexed from zero and the counter kinds from one, hence the subtraction.
    EXPECT_STREQ(page->GetCounterLabels().labels[CBlogCoverFlowUserInfo::kFans - 1]->getString(), "2");

    tapMiddle(row(page, CBlogCoverFlowUserInfo::kRowClass));
    // The three ids agree with the "3" in the class row, and the vector comparison also fixes
    // their order, highest id first.
    ASSERT_TRUE(harness.stepUntil([&] { return listedBlogs() == std::vector<int>{47, 46, 42}; }))
        << testing::PrintToString(listedBlogs());
    EXPECT_EQ(shown<CBlogListScene>()->GetRecord()->class_id, std::vector<int>{601});
    back();

    // The same page object must be back, because the pointer taken earlier is used again on the
    // next line.
    ASSERT_EQ(ownPage(), page);
    // The label is just the number; its parent node is the tile to tap.
    tapMiddle(page->GetCounterLabels().labels[CBlogCoverFlowUserInfo::kFans - 1]->getParent());
    // One loaded page with two cells matches the fan count of 2 seen on the own page.
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* fans = shown<CBlogShowUserList>();
        return fans && fans->GetPagesLoaded() == 1 && fans->GetCells().size() == 2;
    }));
    CBlogShowUserList* fans = shown<CBlogShowUserList>();
    CBlogUserInfo* pupil03 = nullptr;
    // The fan is found by user id, so the test does not depend on the order of the list.
    for (CBlogUserInfo* cell : fans->GetCells())
        if (cell->opp_user_id == 2003)
            pupil03 = cell;
    ASSERT_NE(pupil03, nullptr);
    EXPECT_EQ(pupil03->follow_state, CBlogUserInfo::kFollowed);
    EXPECT_STREQ(pupil03->IconPath(), "ui/blog/guanzhu.png");
    ASSERT_NE(pupil03->contentNode, nullptr);
    cocos2d::CCNode* icon = nullptr;
    // The follow icon is taken as the last child of the cell's content, so a node added after it
    // would receive the tap instead. With no children the icon stays null and tapMiddle reports
    // it.
    cocos2d::CCArray* parts = pupil03->contentNode->getChildren();
    icon = parts && parts->count() > 0 ? static_cast<cocos2d::CCNode*>(parts->lastObject()) : nullptr;
    tapMiddle(icon);
    ASSERT_TRUE(harness.stepUntil([&] { return pupil03->follow_state == CBlogUserInfo::kMutual; }));
    // Following back must leave exactly one row from 2002 to 2003; a doubled insert would give "2"
    // and fail.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM blog_follows WHERE user_id = 2002 AND writer_id = 2003",
                                      {}),
              "1");
}

}  // namespace
