#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "testing/ListRows.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DemoNewsEditor : public vqtest::DemoNoticesShell {
protected:
    CLCListView* Form(vqNewsEditScene* editor) {
        return dynamic_cast<CLCListView*>(editor->FindControl("ListView_12"));
    }
    CLCEdit* Field(vqNewsEditScene* editor, const char* name) {
        return dynamic_cast<CLCEdit*>(vqtest::FindInListRows(Form(editor), name));
    }
    std::string ChannelLabel(vqNewsEditScene* editor) {
        CLCBase* area = vqtest::FindInListRows(Form(editor), "Panel_85_0");
        auto* label = dynamic_cast<CLCText*>(area ? area->FindByName("Label_16_0_0") : nullptr);
        return label ? label->text : "";
    }

    vqNewsChannelsRegistration channels;
};

// The channel's manager writes an article from the home's write button: the editor takes the school's
// channel and its first column, and saving stores the draft under the manager's name on the platform.
TEST_F(DemoNewsEditor, AManagerSavesADraftFromTheHome) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->Channels().size() == 2 && home->IsManager(); }));
    cocos2d::CCNode* write = home->FindControl("Button_22_0");
    ASSERT_TRUE(harness.stepUntil([&] { return write->isVisible(); }));
    tapNode(write);
    auto* editor = running<vqNewsEditScene>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->IsAwaitingColumns(); }));
    EXPECT_EQ(ChannelLabel(editor), "Quillan Demo School-Campus life");
    ASSERT_NE(editor->GetColumn(), nullptr);

    Field(editor, "TextField_103")->SetText("Open day");
    Field(editor, "TextField_103_0")->SetText("Office");
    Field(editor, "TextField_103_0_1")->SetText("Come and see\nthe school");
    tapNode(editor->FindControl("Button_19_0_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->GetEditedNews().newsId.empty(); }));
    const demo::DbRows rows = platform.db().select(
        "SELECT channel_id, column_id, creator_id, title, abstract, news_status FROM news_channel_articles "
        "WHERE news_id = ?",
        {editor->GetEditedNews().newsId});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (demo::DbRow{"7", "71", "1002", "Open day", "Come and seethe school", "3"}));
}

}  // namespace
