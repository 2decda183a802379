/*
 * Walks a pupil from the news channels home through a channel to one article, where he comments,
 * likes it and leaves with the back key. The fixture supplies the channel and comment services and
 * finds list rows by title and the comment block among the article screen's children. Each action
 * is confirmed by polling the platform's tables, so the test waits for the request to arrive and
 * not just for the screen to change.
 */
#include "features/comment/vqComment.h"
#include "features/comment/vqCommentFeature.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsHomeScene.h"

#include "engine/core/CCArray.h"
#include "testing/ListRows.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A pupil reads the school's channel news in the student client against the demo platform.
class DemoNewsChannelComments : public vqtest::DemoNoticesShell {
protected:
    // Matches the whole title and gives null while the row is absent, so it serves both as a wait
    // condition and as the way to fetch the row to tap.
    CLCBase* rowNamed(CEasyScene* screen, const char* list, const std::string& title) {
        for (CLCBase* row : vqtest::ListRowControls(dynamic_cast<CLCListView*>(screen->FindControl(list)))) {
            auto* text = dynamic_cast<CLCText*>(row->FindByName("Label_34"));
            if (text && text->text == title)
                return row;
        }
        return nullptr;
    }
    // The comment block under the article; null while there is none.
    static vqComment* commentsOf(vqNewsDetailsScene* detail) {
        // The block is a direct child of the screen, not a named control, so it is told by its
        // type. The loop condition also covers a screen whose child array is null.
        cocos2d::CCArray* children = detail->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* block = dynamic_cast<vqComment*>(children->objectAtIndex(i)))
                return block;
        }
        return nullptr;
    }
    // Taps the middle of a control of the block.
    void tapIn(CLCBase* panel, const char* name) {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well. The name is added to the message to show which tap failed.
        ASSERT_NE(panel, nullptr) << name;
        tapNode(panel->FindByName(name));
    }
    std::string db(const char* sql) { return platform.db().selectOne(sql, {}); }

    vqNewsChannelsRegistration channels;
    // Has to precede commentsRegistered, which refers to it and is destroyed first.
    vqCommentFeature comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

// News channels -> the school's channel -> "New lunch menu": the pupil comments and likes, and Esc leaves
// the article for the column.
TEST_F(DemoNewsChannelComments, APupilCommentsOnAndLikesAChannelArticleThenEscLeavesIt) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return rowNamed(home, "ListView_43", "Quillan Demo School") != nullptr; }));
    tapNode(rowNamed(home, "ListView_43", "Quillan Demo School"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsColumnHomeScene>() != nullptr; }));
    auto* columns = running<vqNewsColumnHomeScene>();
    ASSERT_TRUE(
        harness.stepUntil([&] { return rowNamed(columns, "ListView_43", "New lunch menu") != nullptr; }));
    tapNode(rowNamed(columns, "ListView_43", "New lunch menu"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsDetailsScene>() != nullptr; }));
    auto* detail = running<vqNewsDetailsScene>();
    // The count comes with the article's record, so this wait ends only when that has been loaded.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetNews().commentCount == 1; }))
        << "the article's record counts its seeded comment";
    // Set inside the wait, because the block appears some steps after the article. The last value
    // found is the one used for the rest of the test.
    vqComment* block = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        block = commentsOf(detail);
        return block && block->GetCommentCell(8);
    })) << "the seeded comment shows";

    ASSERT_NO_FATAL_FAILURE(tapIn(block->GetActionBar(), "TextField_6"));
    // Typed text goes to whatever has the input, so the panel must be open before typeText.
    ASSERT_TRUE(block->IsInputShown());
    harness.typeText("More soup, please!");
    harness.step();
    ASSERT_NO_FATAL_FAILURE(tapIn(block->GetInputPanel(), "Button_5"));
    // The count is compared as text and must be exactly one: if the comment were stored twice, "2"
    // would never satisfy the wait.
    ASSERT_TRUE(harness.stepUntil([&] {
        return db("SELECT COUNT(*) FROM comments WHERE app_id = 1065 AND content_id = 'cn-106' AND "
                  "from_user = 2001 AND comment = 'More soup, please!'") == "1";
    })) << testing::PrintToString(dialogs.boxTexts());

    CLCBase* like = block->GetActionCell(vqComment::kLike);
    ASSERT_NE(like, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapIn(like, "Button_12"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return db("SELECT COUNT(*) FROM content_thumbs WHERE app_id = 1065 AND content_id = 'cn-106' AND "
                  "user_id = 2001") == "1";
    })) << testing::PrintToString(dialogs.boxTexts());
    // The label is looked up on each step, since the number on it changes only after the like has
    // been answered.
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* count = dynamic_cast<CLCText*>(like->FindByName("Label_13"));
        return count && count->text == "1";
    }));
    // Nothing in this walk should raise a box; any that did is printed with its text.
    EXPECT_TRUE(dialogs.boxTexts().empty()) << testing::PrintToString(dialogs.boxTexts());

    ASSERT_TRUE(harness.backKey());
    // The back key must uncover the earlier column screen itself, not a new one.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsColumnHomeScene>() == columns; }));
}

}  // namespace
