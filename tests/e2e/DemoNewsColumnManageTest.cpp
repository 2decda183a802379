/*
 * Drives the column management of channel 7 through its screen: adding, reordering, hiding and
 * deleting a column, with a look into the platform's table after each change. The steps build on
 * one another, so the expected names and the row count carry over from one to the next. Settled
 * separates them, since a tap during a running request or an open form would meet the wrong state.
 */
#include "features/news_channels/vqNewsColumnForm.h"
#include "features/news_channels/vqNewsColumnMangeScene.h"
#include "tests/e2e/DemoChannelSettingsShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DemoNewsColumnManage : public vqtest::DemoChannelSettingsShell {
protected:
    vqNewsColumnMangeScene* OpenColumns() {
        vqNewsChannelEditScene* settings = OpenSettings();
        if (!settings)
            return nullptr;
        tapNode(settings->FindControl("Button_17"));
        auto* columns = running<vqNewsColumnMangeScene>();
        // The columns arrive after the scene does, so the scene is handed out once they are there
        // and the waiting box has gone.
        return columns && harness.stepUntil(
                              [&] { return !columns->Columns().empty() && !dialogs.IsWaitingBoxShown(); })
                   ? columns
                   : nullptr;
    }
    // Joins the names in display order, with the column id deciding between equal sort values.
    std::string StoredColumns() {
        return platform.db().selectOne(
            "SELECT group_concat(name, ',') FROM (SELECT name FROM news_channel_columns WHERE channel_id = 7 "
            "ORDER BY sort_order, column_id)",
            {});
    }
    // The count alone is not enough: changing a switch leaves it at 4, and there the closed form
    // tells that saving is over.
    bool Settled(vqNewsColumnMangeScene* columns, size_t count) {
        return harness.stepUntil([&] {
            return columns->Columns().size() == count && !dialogs.IsWaitingBoxShown() && !columns->GetForm();
        });
    }
};

// A manager adds a column, puts it on top and deletes another; the platform keeps each change.
TEST_F(DemoNewsColumnManage, AManagerKeepsTheChannelsColumns) {
    vqNewsColumnMangeScene* columns = OpenColumns();
    ASSERT_NE(columns, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().title);
    ASSERT_EQ(StoredColumns(), "Campus life,Notices,Home page");
    tapNode(columns->FindControl("Button_19_0_0"));
    ASSERT_NE(columns->GetForm(), nullptr);
    FindChildAs<CLCEdit>(columns->GetForm()->Tree(), "TextField_103_1")->SetPlainText("Sports");
    tapNode(columns->GetForm()->Tree()->FindByName("Button_19_0"));
    ASSERT_TRUE(Settled(columns, 4)) << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(StoredColumns(), "Campus life,Notices,Home page,Sports");

    // The platform gives the new column its id, so it is read from the reloaded list; the new
    // column is the last.
    const int sports = columns->Columns().back().columnId;
    const int campus = columns->Columns().front().columnId;
    // The drop swaps the two rows instead of moving the others down: Campus life goes to the end,
    // while Notices and Home page keep their places.
    longPressDrag({columns->RowOf(sports), columns->RowOf(campus)});
    ASSERT_TRUE(harness.stepUntil([&] { return StoredColumns() == "Sports,Notices,Home page,Campus life"; }))
        << StoredColumns();

    // A stored name longer than a new one may be is kept whole when only a switch changes.
    tapNode(columns->RowOf(72));
    ASSERT_NE(columns->GetForm(), nullptr);
    EXPECT_EQ(std::string(FindChildAs<CLCEdit>(columns->GetForm()->Tree(), "TextField_103_1")->GetText()),
              "Notices");
    tapNode(columns->GetForm()->Tree()->FindByName("Label_34_0_0"));
    tapNode(columns->GetForm()->Tree()->FindByName("Button_19_0"));
    ASSERT_TRUE(Settled(columns, 4)) << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT name || '/' || visible FROM news_channel_columns WHERE column_id = 72", {}),
              "Notices/0");

    // The space at the end is part of the control's name.
    tapNode(columns->RowOf(campus)->FindByName("trash "));
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(Settled(columns, 3));
    EXPECT_EQ(StoredColumns(), "Sports,Notices,Home page");
    // The order text lists ids in row order, here the new column, then 72 for Notices and 73 for
    // Home page.
    EXPECT_EQ(columns->buildColumnOrderText(), "[" + std::to_string(sports) + ",72,73]");
}

}  // namespace
