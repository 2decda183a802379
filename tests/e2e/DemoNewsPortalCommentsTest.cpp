/*
 * Plays one pupil's visit from end to end: open the news home, tap an article, send a comment
 * through its comment block, press back, and find the count on the home's row one higher. The same
 * home scene is followed throughout, so the test covers both its live article record and the drawn
 * statistics text. Screens fill in over several steps, so each stage waits on a condition before
 * the next one acts.
 */
#include "features/comment/vqComment.h"
#include "features/comment/vqCommentFeature.h"
#include "features/news/vqNewsRegistration.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"

#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A pupil reads the school news portal with its real article screen and comment block.
class DemoNewsPortalComments : public vqtest::DemoNoticesShell {
protected:
    // Null while the detail screen has no block yet, or one of another type; the test waits for a
    // non-null result before it keeps the pointer.
    static vqComment* blockOf(vqNewsVqzoDetailsScene* detail) {
        return dynamic_cast<vqComment*>(detail->GetCommentBlock());
    }
    // The statistics line of the article's row on the home.
    static std::string statisticsOf(vqNewsVqzoHomeScene* home, const char* id) {
        // A missing row or label gives an empty text, so a search for the count fails the
        // expectation instead of crashing.
        CLCBase* row = home->FindArticleRow(id);
        auto* line = row ? dynamic_cast<CLCText*>(row->FindByName("Label_34_0_0_1_2_3_0")) : nullptr;
        return line ? line->text : "";
    }
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void tapIn(CLCBase* panel, const char* name) {
        ASSERT_NE(panel, nullptr) << name;
        tapNode(panel->FindByName(name));
    }
    // Gives -1 while the article is not loaded, which the first wait for a count above 0 rejects
    // too.
    int commentCount(vqNewsVqzoHomeScene* home) {
        const vqNewsArticle* article = home->FindArticle("news-01");
        return article ? article->commentcount : -1;
    }

    vqNewsRegistration news;
    vqCommentFeature comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

// The portal -> "Spring sports day results": the pupil sends a comment and goes back; the article's row
// counts it without the home being opened again.
TEST_F(DemoNewsPortalComments, ACommentSentInAnArticleIsCountedOnItsRowBackHome) {
    ASSERT_TRUE(signIn());
    ASSERT_NE(openApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return commentCount(home) > 0; })) << "the row's statistics";
    // The count is taken now and compared relatively later: with 4 here, the row must show 5 at
    // the end.
    const int before = commentCount(home);
    const std::string shownBefore = statisticsOf(home, "news-01");
    EXPECT_NE(shownBefore.find(std::to_string(before)), std::string::npos) << shownBefore;

    tapNode(home->FindArticleRow("news-01"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsVqzoDetailsScene>() != nullptr; }));
    auto* detail = running<vqNewsVqzoDetailsScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return blockOf(detail) && blockOf(detail)->GetActionBar(); }));
    vqComment* block = blockOf(detail);
    ASSERT_NO_FATAL_FAILURE(tapIn(block->GetActionBar(), "TextField_6"));
    ASSERT_TRUE(block->IsInputShown());
    harness.typeText("What a race!");
    harness.step();
    ASSERT_NO_FATAL_FAILURE(tapIn(block->GetInputPanel(), "Button_5"));
    // Waits for the stored row, not for a change on screen, so that going back starts only after
    // the platform has the comment.
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne(
                   "SELECT COUNT(*) FROM comments WHERE content_id = 'news-01' AND "
                   "from_user = 2001 AND comment = 'What a race!'",
                   {}) == "1";
    })) << testing::PrintToString(dialogs.boxTexts());

    ASSERT_TRUE(harness.backKey());
    // Comparing pointers shows that this is the home left earlier, not a new one that would have
    // loaded a fresh count.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsVqzoHomeScene>() == home; }));
    ASSERT_TRUE(harness.stepUntil([&] { return commentCount(home) == before + 1; }));
    EXPECT_NE(statisticsOf(home, "news-01").find(std::to_string(before + 1)), std::string::npos)
        << statisticsOf(home, "news-01");
}

}  // namespace
