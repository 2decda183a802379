#include "app/uploads/vqUploadBatchProvider.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "base/vqJson.h"
#include "testing/ListRows.h"
#include "ui/scene/CMultiContentEdit.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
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
    // The editor of the home's write button, once its columns came; null when the home never opens it.
    vqNewsEditScene* OpenEditor(vqNewsHomeScene** home) {
        if (!openApp(vqNewsHomeScene::kAppId))
            return nullptr;
        *home = running<vqNewsHomeScene>();
        if (!*home ||
            !harness.stepUntil([&] { return (*home)->Channels().size() == 2 && (*home)->IsManager(); }))
            return nullptr;
        cocos2d::CCNode* write = (*home)->FindControl("Button_22_0");
        if (!harness.stepUntil([&] { return write->isVisible(); }))
            return nullptr;
        tapNode(write);
        auto* editor = running<vqNewsEditScene>();
        return editor && harness.stepUntil([&] { return !editor->IsAwaitingColumns(); }) ? editor : nullptr;
    }

    vqNewsChannelsRegistration channels;
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

// The channel's manager writes an article from the home's write button: the editor takes the school's
// channel and its first column, and saving stores the draft under the manager's name on the platform.
TEST_F(DemoNewsEditor, AManagerSavesADraftFromTheHome) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    vqNewsHomeScene* home = nullptr;
    vqNewsEditScene* editor = OpenEditor(&home);
    ASSERT_NE(editor, nullptr);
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

// The manager writes an article, submits it to the preview and sends it from there: it is released at once
// on the platform with one of the built-in covers, stored in the platform's object store first, and the
// preview and the editor close.
TEST_F(DemoNewsEditor, AManagerReleasesAnArticleFromThePreview) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqNewsHomeScene* home = nullptr;
    vqNewsEditScene* editor = OpenEditor(&home);
    ASSERT_NE(editor, nullptr);
    Field(editor, "TextField_103")->SetText("Science week");
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":10,"text":"Every class shows one experiment."})"));
    ASSERT_TRUE(editor->GetContentEditor()->AddItemFromJson(nullptr, &item, true));
    tapNode(editor->FindControl("Button_20"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsDetailsScene>() != nullptr; }));
    auto* preview = running<vqNewsDetailsScene>();
    EXPECT_EQ(preview->GetMode(), vqNewsDetailsScene::kPreviewNew);

    tapNode(preview->FindControl("Button_22_0_1"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_news_is_send");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(stores);
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@news_edit_successed";
    })) << dialogs.boxes.back().text;
    const demo::DbRows rows = platform.db().select(
        "SELECT channel_id, column_id, creator_id, news_status, release_date <> '', title_img FROM "
        "news_channel_articles WHERE title = 'Science week'",
        {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(demo::DbRow(rows[0].begin(), rows[0].begin() + 5), (demo::DbRow{"7", "71", "1002", "1", "1"}));
    const std::string cover = rows[0][5];
    ASSERT_EQ(cover.rfind("imfile:", 0), 0u) << cover;
    const std::string digest = cover.substr(7, cover.rfind('.') - 7);
    EXPECT_NE(
        platform.db().selectOne("SELECT COUNT(*) FROM oss_objects WHERE instr(object_key, ?) > 0", {digest}),
        "0")
        << cover;
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsHomeScene>() == home; }));
}

}  // namespace
