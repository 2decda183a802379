/*
 * Opens a pupil's book of wrong items, marks one item mastered and follows the change from the
 * shown row to the platform's database. The book starts with a filter that leaves out mastered
 * items, so the test ends by widening the filter to see both of the pupil's items.
 */
#include "features/homework_v1/scenes/CHomeWorkListScene.h"
#include "features/homework_v1/wrongbook/CHWWrongInfo.h"
#include "features/homework_v1/wrongbook/CHWWrongListView.h"

#include "app/shell/vqAppList.h"
#include "engine/core/CCArray.h"
#include "runtime/vqTextTables.h"
#include "tests/e2e/DemoHomeworkV1Shell.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DemoHomeworkV1WrongBook : public vqtest::DemoHomeworkV1Shell {
protected:
    // Finds the item's row by its rowId, which the row carries as layoutOrder, and returns the
    // text of its second entry. Cells of other types or with another number of entries are passed
    // over, and an empty string means that no row fits.
    static std::string MasteryShown(CHWWrongListView* book, CHWWrongInfo* item) {
        for (int i = 0; i < book->GetCellCount(); ++i)
            if (auto* list = dynamic_cast<CLCClickList*>(book->GetNodeAt(i)))
                if (list->layoutOrder == item->rowId && list->GetItemCount() == 2)
                    return list->GetItem(1)->text;
        return "";
    }
};

TEST_F(DemoHomeworkV1WrongBook, APupilFindsHisWrongItemAndMarksItMastered) {
    installShippedTexts();
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(CHomeWorkListScene::kAppId), nullptr);
    auto* scene = running<CHomeWorkListScene>();
    ASSERT_NE(scene, nullptr);
    // The book's tab, as the pupil picks it.
    ASSERT_TRUE(scene->SelectPageByType(CHomeWorkListScene::kOwnWrongPage));
    auto* book = dynamic_cast<CHWWrongListView*>(scene->GetCurrentPage());
    ASSERT_NE(book, nullptr);
    // The stored defaults list the wrong items not mastered yet: one of the pupil's two.
    ASSERT_TRUE(harness.stepUntil([&] { return !book->load.IsLoading() && book->GetRecords()->count() == 1; }));
    auto* item = static_cast<CHWWrongInfo*>(book->GetRecords()->objectAtIndex(0));
    EXPECT_EQ(item->item_md5, "hw1-601-animals-1");
    // The title comes from the same function the book's items build on, so only the figures after
    // it are fixed here.
    EXPECT_EQ(item->KindTitle(), CHWItemInfo::GetKindTitle(4, 0, true) + "(33.3%/3)");
    EXPECT_EQ(MasteryShown(book, item), GetRscString("@hw_wrong_status_no", ""));

    // Passes the item's present result state and note along, so that only the mastery changes.
    ASSERT_TRUE(item->SendUpdate(item->resultState, 2, &item->noteBuffer));
    ASSERT_TRUE(harness.stepUntil([&] { return !item->IsUpdating(); }));
    // The row shows the new state without a reload. The end of the update says nothing about
    // success, so both the row and the database are checked.
    EXPECT_EQ(MasteryShown(book, item), GetRscString("@hw_wrong_status_yes", ""));
    EXPECT_EQ(platform.db().selectOne("SELECT master_state FROM hw2_wrong_items WHERE stu_id = 2002 AND"
                                      " item_md5 = 'hw1-601-animals-1'",
                                      {}),
              "2");

    // Shown with every mastery state, the book lists both items.
    book->openColumn = CHWWrongListView::kStatusColumn;
    // The choice applies to the column named in openColumn, which is why that is set first. Choice
    // 0 lifts the restriction.
    book->OnFilterChosen(0);
    ASSERT_TRUE(harness.stepUntil([&] { return !book->load.IsLoading() && book->GetRecords()->count() == 2; }));
}

}  // namespace
