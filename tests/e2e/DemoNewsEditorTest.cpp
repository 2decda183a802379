#include "app/uploads/vqUploadBatchProvider.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsEditCovers.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "base/vqJson.h"
#include "runtime/vqReturnRecord.h"
#include "testing/ListRows.h"
#include "ui/scene/CMultiContentEdit.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    vqNewsEditScene* OpenEditor(vqNewsHomeScene** home, bool manager) {
        if (!vqtest::DemoObjectStore::startTransfers() || !openApp(vqNewsHomeScene::kAppId))
            return nullptr;
        *home = running<vqNewsHomeScene>();
        if (!*home || !harness.stepUntil([&] {
                return (*home)->Channels().size() == 2 && (*home)->IsManager() == manager &&
                       !dialogs.waitingShown;
            }))
            return nullptr;
        cocos2d::CCNode* write = (*home)->FindControl("Button_22_0");
        if (!harness.stepUntil([&] { return write->isVisible(); }))
            return nullptr;
        tapNode(write);
        auto* editor = running<vqNewsEditScene>();
        return editor && harness.stepUntil([&] { return !editor->IsAwaitingColumns(); }) ? editor : nullptr;
    }

    void Write(vqNewsEditScene* editor, const char* title) {
        Field(editor, "TextField_103")->SetText(title);
        vqJson item;
        ASSERT_TRUE(item.parse(R"({"type":10,"text":"Every class shows what it made."})"));
        ASSERT_TRUE(editor->GetContentEditor()->AddItemFromJson(nullptr, &item, true));
    }
    std::string SendFromPreview(vqNewsEditScene* editor);
    // Channel, column, author, state and whether it has a release date.
    demo::DbRow Stored(const char* title) {
        const demo::DbRows rows = platform.db().select(
            "SELECT channel_id, column_id, creator_id, news_status, release_date <> '' FROM "
            "news_channel_articles "
            "WHERE title = ?",
            {title});
        return rows.size() == 1 ? rows[0] : demo::DbRow{};
    }
    std::string Cover(const char* title) {
        return platform.db().selectOne("SELECT title_img FROM news_channel_articles WHERE title = ?",
                                       {title});
    }
    // Whether the platform's store holds the copy of an uploaded "imfile:<digest>.<type>".
    bool InStore(const std::string& reference) {
        const size_t colon = reference.find(':');
        const std::string digest = reference.substr(colon + 1, reference.rfind('.') - colon - 1);
        return !digest.empty() &&
               platform.db().selectOne("SELECT COUNT(*) FROM oss_objects WHERE instr(object_key, ?) > 0",
                                       {digest}) != "0";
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
    vqNewsEditScene* editor = OpenEditor(&home, true);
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

// Submits the article to the preview and sends it from there, with the store's uploads running; the box
// the release ends with, or "" when none came.
std::string DemoNewsEditor::SendFromPreview(vqNewsEditScene* editor) {
    tapNode(editor->FindControl("Button_20"));
    if (!harness.stepUntil([&] { return running<vqNewsDetailsScene>() != nullptr; }))
        return "";
    auto* preview = running<vqNewsDetailsScene>();
    EXPECT_EQ(preview->GetMode(), vqNewsDetailsScene::kPreviewNew);
    tapNode(preview->FindControl("Button_22_0_1"));
    if (dialogs.boxes.empty() || dialogs.boxes.back().text != "@msg_news_is_send")
        return "";
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return preview->IsPosting() && !dialogs.waitingShown;
    });
    return dialogs.boxes.empty() ? "" : dialogs.boxes.back().text;
}

// The manager's article goes out at once from the preview, with one of the built-in covers stored in the
// platform's object store first; the preview and the editor close.
TEST_F(DemoNewsEditor, AManagersArticleIsReleasedAtOnceWithABuiltInCover) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    vqNewsHomeScene* home = nullptr;
    vqNewsEditScene* editor = OpenEditor(&home, true);
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(Write(editor, "Science week"));
    ASSERT_EQ(SendFromPreview(editor), "@news_edit_successed");
    EXPECT_EQ(Stored("Science week"), (demo::DbRow{"7", "71", "1002", "1", "1"}));
    const std::string cover = Cover("Science week");
    ASSERT_EQ(cover.rfind("imfile:", 0), 0u) << cover;
    EXPECT_TRUE(InStore(cover)) << cover;
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsHomeScene>() == home; }));
}

// A pupil's article with a cover of his own: the picked picture goes up first, the article waits for the
// manager's audit.
TEST_F(DemoNewsEditor, AContributorsArticleWithItsOwnCoverWaitsForTheAudit) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqNewsHomeScene* home = nullptr;
    vqNewsEditScene* editor = OpenEditor(&home, false);
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(Write(editor, "Our garden"));
    tapNode(vqtest::FindInListRows(Form(editor), "Button_19_0_0_0"));
    tapNode(editor->GetCovers()->SlotImage(0));
    tapNode(vqtest::FindNamed(harness.director().getRunningScene(), "Button_4"));
    vqtest::ReturnPickedJpeg(editor, harness.home().root() / "garden.jpg");
    ASSERT_TRUE(harness.stepUntil([&] { return editor->GetCovers()->IsFilled(0); }));
    ASSERT_EQ(SendFromPreview(editor), "@msg_news_waiting_audit") << editor->GetCovers()->BuildCoverJson();
    EXPECT_EQ(Stored("Our garden"), (demo::DbRow{"7", "71", "2001", "0", "0"}));
    vqJson cover;
    ASSERT_TRUE(cover.parse(Cover("Our garden").c_str()));
    EXPECT_TRUE(InStore(cover.getString("name1", ""))) << cover.getString("name1", "");
}

}  // namespace
