/*
 * Follows a pupil who opens a received homework, reads the teacher's comment, replies and marks
 * the homework good. The test goes from the app's list to the homework view and works on that
 * view's comment bar. The bar's own state tells when a reply from the platform has arrived; the
 * database then confirms what was stored under the pupil's id.
 */
#include "features/homework_v1/comments/HWCommentBar.h"
#include "features/homework_v1/lists/CRHWListView.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "features/homework_v1/scenes/CHomeWorkListScene.h"
#include "features/homework_v1/views/CHomeWorkStuShow.h"

#include "app/shell/vqAppList.h"
#include "engine/core/CCArray.h"
#include "tests/e2e/DemoHomeworkV1Shell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCInteractionComment.h"
#include "engine/core/CCLabelTTF.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoHomeworkV1Comments : public vqtest::DemoHomeworkV1Shell {
protected:
    // Binds the homework's id to the query's placeholder, so each query passed in needs exactly
    // one question mark.
    std::string count(const char* sql) { return platform.db().selectOne(sql, {std::string("hw1-601-animals")}); }
    // Gives the author ids in the order the bar holds its comments, so a comparison checks order
    // as well as presence.
    static std::vector<int> authors(CLCInteraction* bar) {
        std::vector<int> ids;
        for (CLCInteractionComment* comment : bar->GetComments())
            ids.push_back(comment->authorId);
        return ids;
    }
};

TEST_F(DemoHomeworkV1Comments, APupilReadsTheTeachersCommentAnswersItAndMarksTheHomeworkGood) {
    installShippedTexts();
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(CHomeWorkListScene::kAppId), nullptr);
    auto* scene = running<CHomeWorkListScene>();
    ASSERT_NE(scene, nullptr);
    auto* list = dynamic_cast<CRHWListView*>(scene->GetPageByType(CHomeWorkListScene::kReceivedPage));
    ASSERT_NE(list, nullptr);
    // Waits for loading to end as well as for the record, since rows(list)[0] needs a row to be
    // there.
    ASSERT_TRUE(harness.stepUntil([&] { return !list->load.IsLoading() && list->GetRecords()->count() == 1; }));
    tapNode(rows(list)[0]);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkStuShow>() != nullptr; }));
    CHomeWorkStuShow* view = running<CHomeWorkStuShow>();
    ASSERT_NE(view->comments, nullptr) << "the homework takes comments";
    CLCInteraction* bar = view->comments->Bar();
    // The panel opens by itself on the teacher's comment.
    ASSERT_TRUE(harness.stepUntil([&] { return view->comments->IsLoaded(); }));
    EXPECT_EQ(authors(bar), std::vector<int>{1001});
    EXPECT_TRUE(bar->canComment);
    ASSERT_NE(bar->GetCommentEditor(), nullptr);

    bar->GetCommentEditor()->SetText("I read it all twice");
    bar->OnSendTapped();
    ASSERT_TRUE(harness.stepUntil([&] { return bar->GetComments().size() == 2; }));
    // The newest comment comes first: the pupil's reply, 2002, stands above the teacher's, 1001.
    EXPECT_EQ(authors(bar), (std::vector<int>{2002, 1001}));
    EXPECT_EQ(count("SELECT session_user || ':' || body FROM hw2_replies WHERE hw_id = ? AND user_id = 2002"),
              "2002:I read it all twice");

    // Read before the tap, so the check holds for whatever number of likes the homework starts
    // with.
    const int goods = bar->likeCount;
    view->listView->ScrollToEnd(false);
    harness.steps(3);
    tapNode(bar->GetActionLabel(CLCInteraction::kLike));
    ASSERT_TRUE(harness.stepUntil([&] { return bar->likeCount == goods + 1; }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM hw2_goods WHERE hw_id = ? AND user_id = 2002"), "1");
}

}  // namespace
