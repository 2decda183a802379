/*
 * Takes news articles through publishing against the demo platform: a teacher's article with a
 * picked cover waits for audit, a manager's without a cover is out at once, and a queued article
 * is passed by a manager. The fixture opens the portal, fills in the editor's form and waits for
 * message boxes, while the tests move from editor to preview to database. Waits that may depend on
 * an upload tick the object store in their condition. Audit state 2 is expected for a waiting
 * article and 4 for a published one.
 */
#include "app/public/CResourceRef.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/news/vqAuditingScene.h"
#include "features/news/vqNewsDetailsScreens.h"
#include "features/news/vqNewsSetSendToScene.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoEditScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqReturnRecord.h"
#include "testing/ListRows.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Editor = vqNewsVqzoEditScene;
using Details = vqNewsVqzoDetailsScene;

class DemoNewsPublish : public vqtest::DemoNoticesShell {
protected:
    // Searches only the rows of the form's list, in order, and returns the first match; controls
    // elsewhere in the editor need named().
    CLCBase* formControl(Editor* editor, const char* name) {
        auto* list = dynamic_cast<CLCListView*>(editor->FindControl("ListView_12"));
        for (CLCBase* row : vqtest::ListRowControls(list))
            if (CLCBase* found = row->FindByName(name))
                return found;
        return nullptr;
    }
    // The shown control of that name anywhere under the node.
    static CLCBase* named(cocos2d::CCNode* root, const char* name) {
        // A hidden node ends the search for its whole subtree, so a control of the same name
        // inside a closed panel is not tapped by mistake.
        if (!root || !root->isVisible())
            return nullptr;
        CLCBase* control = CLCBase::AsControl(root);
        if (control && control->name == name)
            return control;
        cocos2d::CCArray* children = root->getChildren();
        // The child array can be null for a node without children, so it is tested before count()
        // is called.
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (CLCBase* found = named(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
                return found;
        return nullptr;
    }
    // Looks only at the newest box. A box with the same text that is already last satisfies the
    // wait at once, so consecutive waits need different texts. The tick lets uploads move on while
    // the screen steps, and false means the box did not come in time.
    bool answered(const char* text) {
        return harness.stepUntil([&] {
            vqtest::DemoObjectStore::tick(*stores);
            return !dialogs.boxes.empty() && dialogs.boxes.back().text == text;
        });
    }
    // Returns null when sign-in, opening or loading fails, so callers assert the result first.
    // Loaded means that columns, segments and articles are all there and the waiting box is gone.
    vqNewsVqzoHomeScene* openPortal(const char* login, const char* password) {
        if (!signIn(login, password) || !openApp(vqNewsVqzoHomeScene::kAppId))
            return nullptr;
        auto* home = running<vqNewsVqzoHomeScene>();
        const bool loaded = home && harness.stepUntil([&] {
            return !home->GetColumns().empty() && !home->GetSegments().empty() &&
                   !home->GetArticles().empty() && !dialogs.waitingShown;
        });
        return loaded ? home : nullptr;
    }
    // The first column of the send-to list.
    void chooseColumn(Editor* editor) {
        // The send-to screen opens from the form and must be running before its list is looked up.
        tapNode(formControl(editor, "Panel_85_0"));
        ASSERT_TRUE(harness.stepUntil([&] { return running<Editor::vqNewsSetSendToScene>() != nullptr; }));
        auto* sendTo = running<Editor::vqNewsSetSendToScene>();
        auto* columns = dynamic_cast<CLCListView*>(sendTo->FindControl("ListView_45"));
        for (CLCBase* row : vqtest::ListRowControls(columns))
            if (row->name == "Panel_11_1_0") {
                // Several rows can carry this name; stopping after the first tap keeps one column
                // chosen.
                tapNode(row);
                break;
            }
        // Confirms the choice. The wait then checks that the same editor is back on top, so the
        // caller's pointer still names the running screen.
        tapNode(sendTo->FindControl("Button_22"));
        ASSERT_TRUE(harness.stepUntil([&] { return running<Editor>() == editor; }));
    }
    // A 3:2 picture the album hands back for the first cover slot.
    void pickCover(Editor* editor) {
        tapNode(formControl(editor, "Button_19_0_0_0"));
        tapNode(formControl(editor, "Image_114"));
        // This button is searched for from the editor's root, since formControl() would miss it
        // outside the rows of the form's list.
        tapNode(named(editor, "Button_4"));
        // Stands in for the album: the picture is a file under the harness's own home and is
        // handed to the editor as the picked one.
        vqtest::ReturnPickedJpeg(editor, harness.home().root() / "cover.jpg");
        // The cover must have reached the editor before a test opens the preview, or the article
        // would go on without it.
        ASSERT_TRUE(harness.stepUntil([&] { return !editor->getCoverImagesJson().empty(); }));
    }
    std::string dbValue(const char* sql, const demo::DbValues& values) {
        return platform.db().selectOne(sql, values, "");
    }

    // Each provider is declared before the ScopedService that refers to it. Members are destroyed
    // in reverse order, so the registration ends while its provider still exists.
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqNewsDetailsScreens screens;
    vqtest::ScopedService<vqNewsScreenServices> screensRegistered{screens};
    vqAppEntryRegistration portal{vqNewsVqzoHomeScene::kAppId, vqNewsVqzoHomeScene::sceneFromApp};
};

// A teacher writes an article with a cover of his own, previews it and publishes it from the preview: the
// cover goes up to the store first, the article waits for an auditor, and both screens close.
TEST_F(DemoNewsPublish, ATeachersArticleIsPublishedFromItsPreviewForAudit) {
    vqNewsVqzoHomeScene* home = openPortal("teacher.zhao", "teach123");
    ASSERT_NE(home, nullptr);
    // Transfers are started before the cover is picked, as the preview of this article depends on
    // an upload.
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    tapNode(home->FindControl("Button_9"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<Editor>() != nullptr; }));
    auto* editor = running<Editor>();
    ASSERT_NO_FATAL_FAILURE(chooseColumn(editor));
    dynamic_cast<CLCEdit*>(formControl(editor, "TextField_103"))->SetPlainText("Science fair");
    // The body is given to the content editor as a ready JSON item, so the test does not depend on
    // the steps of typing a paragraph.
    vqJson item;
    item.parse(R"({"type":10,"text":"Class three built a volcano."})");
    ASSERT_TRUE(editor->GetContentEditor()->AddItemFromJson(nullptr, &item, true));
    ASSERT_NO_FATAL_FAILURE(pickCover(editor));

    // The preview sends the cover up first.
    tapNode(editor->FindControl("Button_20"));
    // The preview appears only after the cover's upload, so the store is ticked while waiting; on
    // a timeout the last box's text tells why.
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return running<Details>() != nullptr;
    })) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    auto* preview = running<Details>();
    EXPECT_EQ(preview->GetMode(), Details::kPreviewNew);
    tapNode(named(preview, "Button_19_0_0_0"));
    // The first box is a question, and its OK sends the article. The second box has another text,
    // so the next wait cannot be met by the question itself.
    ASSERT_TRUE(answered("@msg_news_is_manger_send"));
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(answered("@msg_news_waiting_audit")) << dialogs.boxTexts().back();

    const std::string id = preview->GetArticle().informationid;
    // An empty id would make the queries below match no article, so it is ruled out first.
    ASSERT_FALSE(id.empty());
    // State and title are read as one value: "2/Science fair" is a waiting article with the title
    // typed above.
    EXPECT_EQ(dbValue("SELECT audit_state || '/' || title FROM news_articles WHERE information_id = ?", {id}),
              "2/Science fair");
    vqJson cover;
    ASSERT_TRUE(
        cover.parse(dbValue("SELECT image FROM news_articles WHERE information_id = ?", {id}).c_str()));
    // The picked cover went up, with its reduced copies, before the article named it.
    const std::string name = cover.getString("name1", "");
    // Cuts out what lies between the first colon and the last dot: for "x:ab12.jpg" these are at 1
    // and 6, so 4 characters from position 2 give "ab12".
    const std::string digest = name.substr(name.find(':') + 1, name.rfind('.') - name.find(':') - 1);
    // Object keys contain the digest, so a substring match finds the uploaded copies whatever
    // surrounds it; the count comes back as text, hence "0".
    EXPECT_NE(dbValue("SELECT COUNT(*) FROM oss_objects WHERE instr(object_key, ?) > 0", {digest}), "0")
        << name;
    // OK on the last box closes the preview and the editor together, which leaves the home the
    // test started from.
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsVqzoHomeScene>() == home; }));
}

// A manager's article without a cover takes the platform's random one and is out at once.
TEST_F(DemoNewsPublish, AManagersArticleWithoutACoverIsOutAtOnce) {
    vqNewsVqzoHomeScene* home = openPortal("teacher.wang", "teach123");
    ASSERT_NE(home, nullptr);
    tapNode(home->FindControl("Button_9"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<Editor>() != nullptr; }));
    auto* editor = running<Editor>();
    ASSERT_NO_FATAL_FAILURE(chooseColumn(editor));
    dynamic_cast<CLCEdit*>(formControl(editor, "TextField_103"))->SetPlainText("New library hours");
    vqJson item;
    item.parse(R"({"type":10,"text":"Open until six from Monday."})");
    ASSERT_TRUE(editor->GetContentEditor()->AddItemFromJson(nullptr, &item, true));
    // With no cover picked there is no upload to wait for, so the wait for the preview needs no
    // tick.
    tapNode(editor->FindControl("Button_20"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<Details>() != nullptr; }));
    auto* preview = running<Details>();
    tapNode(named(preview, "Button_19_0_0_0"));
    ASSERT_TRUE(answered("@msg_news_is_manger_send"));
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(answered("@news_edit_successed"));
    const std::string id = preview->GetArticle().informationid;
    // The same steps by a manager end in state 4, where the teacher's article stopped at 2.
    EXPECT_EQ(dbValue("SELECT audit_state FROM news_articles WHERE information_id = ?", {id}), "4");
    // Only the path is looked for, so the text around it in the stored value does not matter.
    EXPECT_NE(dbValue("SELECT image FROM news_articles WHERE information_id = ?", {id})
                  .find("/rest/dl/news-cover-random.png"),
              std::string::npos);
}

// The manager opens the article waiting in his school's audit queue, reads it in the audit mode and
// passes it: the platform publishes it and the queue is shown again.
TEST_F(DemoNewsPublish, AManagerPassesAnArticleFromTheAuditQueue) {
    using Queue = vqNewsVqzoMyScene::vqAuditingScene;
    ASSERT_NE(openPortal("teacher.wang", "teach123"), nullptr);
    // The queue is pushed directly on top of the portal, without going through the screens that
    // lead to it.
    harness.director().pushScene(Queue::scene(Queue::kPending));
    harness.step();
    auto* queue = running<Queue>();
    ASSERT_NE(queue, nullptr);
    auto* list = dynamic_cast<CLCListView*>(queue->FindControl("ListView_43"));
    // Scans the list afresh on each call, because its rows appear while the test waits. It returns
    // the title label, which is also what gets tapped.
    const auto waiting = [&]() -> CLCBase* {
        for (CLCBase* row : vqtest::ListRows(list->listView))
            if (auto* title = FindChildAs<CLCText>(row, "Label_34");
                title && title->text == "Garden club plants the school orchard")
                return title;
        return nullptr;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return waiting() != nullptr && !dialogs.waitingShown; }));
    tapNode(waiting());
    ASSERT_TRUE(harness.stepUntil([&] { return running<Details>() != nullptr && !dialogs.waitingShown; }));
    auto* details = running<Details>();
    EXPECT_EQ(details->GetMode(), Details::kAudit);
    tapNode(named(details, "Button_19"));
    ASSERT_TRUE(answered("@msg_news_audit_pass"));
    // Read while the box is still open: the platform has already published the article before OK
    // is pressed.
    EXPECT_EQ(dbValue("SELECT audit_state FROM news_articles WHERE information_id = 'news-31'", {}), "4");
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The queue from before must be on top again, not a second one.
    ASSERT_TRUE(harness.stepUntil([&] { return running<Queue>() == queue; }));
}

}  // namespace
