/*
 * Takes one like and one comment through the feed, the detail page and back to the feed. Each
 * action is checked first in the platform's database and then on the screen, so a failure tells
 * whether the request or the display went wrong. The feed and the detail hold separate cells for
 * the same post: the detail reads the like back from the platform, and the feed has to rebuild its
 * cell after the detail is left. Waits step the harness until replies have been taken.
 */
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "features/moments/screens/vqMomentsScene.h"
#include "features/moments/vqMomentsRegistration.h"

#include "base/vqJson.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCShowIDList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pupil's platform id, used both as a query value and as the expected entry in the list of
// likers.
constexpr int kPupil02 = 2002;

// App 1013 of the student client against the demo platform's moments.
class DemoMomentsScreens : public vqtest::DemoNoticesShell {
protected:
    // Goes from void pointer to CCObject before the checked cast; a scene of another screen gives
    // null instead of a wrong pointer.
    template <class Screen>
    static Screen* screenOf(cocos2d::CCScene* scene) {
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    // The frames before the wait let a new request show the waiting display, and those after it
    // let the finished reply reach the layout.
    bool settle() {
        harness.steps(2);
        const bool settled = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return settled;
    }
    static vqMomentsCell* cellOf(CLCListView* list, int postId) {
        for (int i = 0; i < list->listView->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<vqMomentsCell*>(list->listView->GetNodeAt(i));
            if (cell && cell->GetPostId() == postId)
                return cell;
        }
        return nullptr;
    }
    std::string dbValue(const char* sql, const demo::DbValues& values) {
        return platform.db().selectOne(sql, values, "(none)");
    }
    // Repeats the query between frames, since the request is sent and answered while the harness
    // steps. The expected value is text, so a count of one is compared as "1".
    bool waitForDb(const char* sql, const demo::DbValues& values, const std::string& expected) {
        return harness.stepUntil([&] { return dbValue(sql, values) == expected; });
    }
    // The comment texts a cell shows, in order.
    static std::vector<std::string> commentsOf(vqMomentsCell* cell) {
        // The result holds what follows the names in each comment line, so texts begin with the
        // colon, as in ":What did you grow?".
        std::vector<std::string> texts;
        for (CLCShowIDList* names : cell->GetCommentNames())
            texts.push_back(names->suffixText);
        return texts;
    }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqMomentsRegistration moments;
};

// pupil02 opens moments from its app tile, likes his classmate's science corner, opens it by its link,
// comments on it there, and back in the feed the post shows his like and his comment.
TEST_F(DemoMomentsScreens, APupilLikesAPostCommentsOnItInTheDetailAndTheFeedShowsBoth) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    vqMomentsScene* feed = screenOf<vqMomentsScene>(openApp(vqMomentsScene::kAppId));
    ASSERT_NE(feed, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return cellOf(feed->GetList(), 5) != nullptr; }));
    ASSERT_TRUE(settle());
    vqMomentsCell* science = cellOf(feed->GetList(), 5);
    ASSERT_NE(science, nullptr);
    // Checked before the tap, so that the panel seen later can only come from this like.
    EXPECT_FALSE(science->GetLikesPanel()->isVisible()) << "nobody liked it yet";

    tapNode(science->GetToolbar()->FindByName("Button_zan"));
    ASSERT_TRUE(waitForDb("SELECT COUNT(*) FROM moments_likes WHERE post_id = 5 AND user_id = ?", {kPupil02}, "1"));
    ASSERT_TRUE(harness.stepUntil([&] { return science->GetLikesPanel()->isVisible(); }));
    EXPECT_EQ(science->GetLikers()->GetIDs(), std::vector<int>{kPupil02});

    // With a post id as its second argument the feed's scene function gives a scene that carries
    // the detail screen, which is why the cast below is to vqMomentsDetail.
    cocos2d::CCScene* linked = vqMomentsScene::scene(0, "5");
    auto* detail = screenOf<vqMomentsDetail>(linked);
    ASSERT_NE(detail, nullptr);
    harness.director().pushScene(linked);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetCell() != nullptr; }));
    ASSERT_TRUE(settle());
    vqMomentsCell* post = detail->GetCell();
    EXPECT_EQ(post->GetLikers()->GetIDs(), std::vector<int>{kPupil02}) << "the detail reads the like back";
    tapNode(post->GetToolbar()->FindByName("Button_comments"));
    ASSERT_NE(post->GetInput(), nullptr);
    harness.typeText("What did you grow?");
    harness.step();
    tapNode(post->GetCommentsPanel()->FindByName("Button_8"));
    ASSERT_TRUE(waitForDb("SELECT COUNT(*) FROM moments_comments WHERE post_id = 5 AND from_user_id = ?",
                          {kPupil02}, "1"));
    // The row is in the database before the cell has taken the reply, so the shown comments are
    // read only when sending has ended.
    ASSERT_TRUE(harness.stepUntil([&] { return !post->IsSending(); }));
    EXPECT_EQ(commentsOf(post), std::vector<std::string>{":What did you grow?"});
    // No receiver was picked in the test; the comment is stored as addressed to user 2003.
    EXPECT_EQ(dbValue("SELECT to_user_id FROM moments_comments WHERE post_id = 5 AND from_user_id = ?", {kPupil02}),
              "2003");

    tapNode(detail->FindControl("return"));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != linked; }));
    // A cell different from the one held before shows that the list was rebuilt. From here on the
    // old pointer serves for comparison only and must not be used to reach the cell.
    ASSERT_TRUE(harness.stepUntil([&] {
        vqMomentsCell* again = cellOf(feed->GetList(), 5);
        return again && again != science && !again->GetCommentNames().empty();
    })) << "the feed reloads what the detail changed";
    vqMomentsCell* again = cellOf(feed->GetList(), 5);
    EXPECT_EQ(again->GetLikers()->GetIDs(), std::vector<int>{kPupil02});
    EXPECT_EQ(commentsOf(again), std::vector<std::string>{":What did you grow?"});
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

}  // namespace
