/*
 * Follows a teacher's article through its life in the news portal: written in the editor, saved as
 * a draft, found again under my news, changed and saved once more. The fixture registers the
 * upload, screen and app entry services the portal needs, and adds helpers that look into the
 * editor's form and at the last dialog. The article id taken at the first save ties both halves
 * together, since the second editor must open on that same id.
 */
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsDetailsScreens.h"
#include "features/news/vqNewsSetSendToScene.h"
#include "features/news/vqNewsVqzoEditScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoMyNewsScene.h"
#include "features/news/vqNewsVqzoMyScene.h"
#include "testing/ListRows.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoMyNewsRows.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Editor = vqNewsVqzoEditScene;

class DemoNewsArticleEditor : public vqtest::DemoNoticesShell {
protected:
    // The form's fields sit in the rows of a list, so each row is searched in turn and the first
    // match wins; null when no row has the name.
    CLCBase* formControl(Editor* editor, const char* name) {
        auto* list = dynamic_cast<CLCListView*>(editor->FindControl("ListView_12"));
        for (CLCBase* row : vqtest::ListRowControls(list))
            if (CLCBase* found = row->FindByName(name))
                return found;
        return nullptr;
    }
    // Looks at the newest box only. Boxes stay recorded after they are answered, so a second wait
    // for the same text needs the record cleared first.
    bool answered(const char* text) {
        return harness.stepUntil([&] { return !dialogs.boxes.empty() && dialogs.boxes.back().text == text; });
    }

    // Each service stands before the ScopedService that refers to it, so it is built earlier and
    // destroyed later than its registration.
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqNewsDetailsScreens screens;
    vqtest::ScopedService<vqNewsScreenServices> screensRegistered{screens};
    // Makes the portal known under its app id, which openApp uses in the test.
    vqAppEntryRegistration portal{vqNewsVqzoHomeScene::kAppId, vqNewsVqzoHomeScene::sceneFromApp};
};

// A teacher writes an article from the portal: he chooses its column, types its title and text and
// publishes it into his drafts; my news then opens the draft in the editor with its text, and his change
// goes back to the same article.
TEST_F(DemoNewsArticleEditor, ATeacherWritesAnArticleAndChangesItFromHisDrafts) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    // Columns, segments and articles are all awaited along with the waiting box, so that the tap
    // below meets a fully loaded home.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !home->GetColumns().empty() && !home->GetSegments().empty() && !home->GetArticles().empty() &&
               !dialogs.waitingShown;
    }));

    tapNode(home->FindControl("Button_9"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<Editor>() != nullptr; }));
    auto* editor = running<Editor>();
    tapNode(formControl(editor, "Panel_85_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<Editor::vqNewsSetSendToScene>() != nullptr; }));
    auto* sendTo = running<Editor::vqNewsSetSendToScene>();
    auto* columns = dynamic_cast<CLCListView*>(sendTo->FindControl("ListView_45"));
    std::vector<CLCBase*> choices;
    // The list holds other rows as well; only those with this name are columns that can be chosen.
    for (CLCBase* row : vqtest::ListRowControls(columns))
        if (row->name == "Panel_11_1_0")
            choices.push_back(row);
    ASSERT_FALSE(choices.empty());
    tapNode(choices.front());
    tapNode(sendTo->FindControl("Button_22"));
    // The same editor object must return, now holding the column picked on the other screen.
    ASSERT_TRUE(harness.stepUntil([&] { return running<Editor>() == editor; }));
    ASSERT_NE(editor->GetColumn(), nullptr);

    dynamic_cast<CLCEdit*>(formControl(editor, "TextField_103"))->SetPlainText("Sports day");
    // The body goes in as a JSON item handed to the content editor, in place of typing it.
    vqJson item;
    item.parse(R"({"type":10,"text":"The relay went to class two."})");
    ASSERT_TRUE(editor->GetContentEditor()->AddItemFromJson(nullptr, &item, true));
    tapNode(editor->FindControl("Button_19_0_0"));
    ASSERT_TRUE(answered("@msg_news_save_2_draft"));
    // Read while the box is still open: OK closes the editor, and its pointer must not be used
    // after that.
    const std::string id = editor->GetArticle().informationid;
    EXPECT_FALSE(id.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsVqzoHomeScene>() == home; }));

    tapNode(home->FindControl("Button_22_0"));
    // The page can be on top before its data has arrived, hence the second condition.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsVqzoMyScene>() && !dialogs.waitingShown; }));
    auto* page = running<vqNewsVqzoMyScene>();
    tapNode(FindChildAs<CLCBase>(CLCBase::AsControl(page->FindControl("ScrollView_10")), "Button_61_0_1_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsVqzoMyNewsScene>() != nullptr; }));
    auto* drafts = running<vqNewsVqzoMyNewsScene>();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return vqtest::MyNewsRowTitled(drafts, "Sports day") && !dialogs.waitingShown; }));
    tapNode(vqtest::MyNewsRowTitled(drafts, "Sports day"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<Editor>() != nullptr; }));
    auto* again = running<Editor>();
    // This is a new editor object, so the equal id shows that the draft was opened and not a blank
    // article.
    EXPECT_EQ(again->GetArticle().informationid, id);
    EXPECT_NE(again->GetArticle().text.find("class two"), std::string::npos);
    EXPECT_FALSE(again->GetContentEditor()->IsEmpty());
    dynamic_cast<CLCEdit*>(formControl(again, "TextField_103"))->SetPlainText("Sports day results");
    // The first save left a box with the same text in the record; without this the next wait would
    // succeed before the second save had answered.
    dialogs.boxes.clear();
    tapNode(again->FindControl("Button_19_0_0"));
    ASSERT_TRUE(answered("@msg_news_save_2_draft"));
    dialogs.press(vqtest::DialogAnswer::Ok);
    // This editor was opened from the drafts, so it closes back to them and not to the home.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsVqzoMyNewsScene>() == drafts; }));
    ASSERT_TRUE(harness.stepUntil(
        [&] { return vqtest::MyNewsRowTitled(drafts, "Sports day results") && !dialogs.waitingShown; }));
    // The old title must be gone: had the save made a second article, both titles would be listed.
    // The check relies on titles being matched whole, as "Sports day" also begins the new one.
    EXPECT_EQ(vqtest::MyNewsRowTitled(drafts, "Sports day"), nullptr);
}

}  // namespace
