/*
 * Takes a pupil from the mall's home page over her own page to her favourites, removes one book
 * there and compares the client's rows with the platform's table. The pages are reached in that
 * order by taps, and the test waits for a sign of loading, such as a channel, page or product
 * count, before it reads rows. The fixture adds one helper that turns the list into book names, so
 * a whole list is compared in one check.
 */
#include "app/shell/vqAppList.h"
#include "features/bookmall/favourites/vqBookMallCollectScene.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/my/vqBookMallMyScene.h"
#include "runtime/vqEventIds.h"
#include "tests/e2e/DemoBookMallShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The favourites of the student client's book mall against the demo platform.
class DemoBookMallFavourites : public vqtest::DemoBookMallShell {
protected:
    std::vector<std::string> kept(vqBookMallCollectScene* favourites) {
        std::vector<std::string> names;
        // Names come in list order, so comparing the result checks the order too; a row without
        // the label adds "(none)" instead of being skipped.
        for (CLCBase* row : rows(favourites->list()))
            names.push_back(text(row, "Label_34_0"));
        return names;
    }
};

// Ada opens her favourites from the mall's my page, checks the poems in edit mode and takes them out: the
// server keeps the other two.
TEST_F(DemoBookMallFavourites, APupilTakesABookOutOfHerFavourites) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(vqBookMallHomeScene::kAppId), nullptr);
    auto* home = running<vqBookMallHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->channels().size() == 3; }));
    ASSERT_TRUE(settled());
    tapNode(named("CheckBox_73_0_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBookMallMyScene>() != nullptr; }));
    ASSERT_TRUE(settled());

    tapNode(named("Panel_85_0_2"));
    auto* favourites = running<vqBookMallCollectScene>();
    ASSERT_NE(favourites, nullptr) << "the favourites entry opens her favourites";
    ASSERT_TRUE(harness.stepUntil([&] { return favourites->pagesLoaded() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(kept(favourites), (std::vector<std::string>{"The small fox", "Stars at night", "A year of poems"}));

    tapNode(named("Panel_133_0"));
    ASSERT_TRUE(favourites->isEditing());
    // The check above showed the poems in the last row. The box is looked up inside that row, so
    // no other row's box is ticked.
    tapNode(rows(favourites->list()).back()->FindByName("CheckBox_56_0"));
    ASSERT_EQ(favourites->checked(), std::vector<int>{504});
    // Taking books out asks first, so a dialog must exist before it can be answered.
    tapNode(named("Panel_58"));
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return favourites->products().size() == 2; }));
    EXPECT_FALSE(favourites->isEditing()) << "nothing is left checked";
    EXPECT_EQ(kept(favourites), (std::vector<std::string>{"The small fox", "Stars at night"}));
    // The inner query sorts the ids before group_concat joins them, so rows 501 and 502 give the
    // fixed text "501,502".
    EXPECT_EQ(platform.db().selectOne("SELECT group_concat(book_id) FROM (SELECT book_id FROM bm_favourites WHERE "
                                      "user_id = 2001 ORDER BY book_id)", {}),
              "501,502");
}

}  // namespace
