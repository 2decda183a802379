/*
 * Follows a reading blog through list, reading screen and editor, and compares what the screens
 * show with the rows in the platform's database. The fixture finds the screen on top through the
 * scene's user object and reads the visible page as a list of ids. Some actions are real taps,
 * while draft items, bar buttons and menu choices go straight to the handlers. A change counts as
 * done when the database and the client agree, so the waits often test both sides. The list scene
 * stays on the stack beneath the other screens, and its page is checked again afterwards.
 */
#include "features/blogs/edit/CBlogEdit.h"
#include "features/blogs/reading/CBookBlogEdit.h"
#include "features/blogs/reading/CBookBlogInfo.h"
#include "features/blogs/reading/CBookBlogListScene.h"
#include "features/blogs/reading/CBookBlogListView.h"
#include "features/blogs/reading/CBookBlogShow.h"
#include "features/blogs/reading/vqBookBlogMenu.h"
#include "features/blogs/vqBlogsRegistration.h"

#include "app/public/vqAppFolders.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/CDraftMng.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Reading blogs of one book written, read, changed and chosen on the demo platform through the real
// screens: the book's lists, the reading screen and the reading-blog editor.
class DemoReadingBlogEditor : public vqtest::DemoNoticesShell {
protected:
    template <class Screen>
    Screen* shown() {
        // Here the screen is stored as the scene's user object, which is already a CCObject.
        // Without a running scene, or with another kind of screen on top, the result is null.
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    CBookBlogListView* page() {
        CBookBlogListScene* list = shown<CBookBlogListScene>();
        return list ? dynamic_cast<CBookBlogListView*>(list->GetCurrentPage()) : nullptr;
    }
    std::vector<int> listed() {
        std::vector<int> ids;
        CBookBlogListView* list = page();
        // A missing or loading page gives an empty list, so waiting for certain ids cannot succeed
        // on half-loaded content. Cells whose node is not a reading blog are skipped, and the ids
        // keep the order shown on the page.
        for (int i = 0; list && !list->IsLoading() && i < list->GetCellCount(); ++i)
            if (auto* blog = dynamic_cast<CBookBlogInfo*>(list->GetCellAt(i)->GetNode()))
                ids.push_back(blog->talent_id);
        return ids;
    }
    // An ASSERT in a helper leaves the helper and not the test. Callers therefore wrap this in
    // ASSERT_NO_FATAL_FAILURE, so that a book that did not open stops the test as well.
    void openBook() {
        CBookBlogParam book;
        // For a reading blog the type is the book's id: 301 comes back as book_id in the stored
        // row and from the editor's GetBookId.
        book.type = 301;
        book.type_name = "Charlotte's Web";
        cocos2d::CCScene* opened = CBookBlogListScene::sceneFor(book);
        ASSERT_NE(opened, nullptr);
        harness.director().pushScene(opened);
        ASSERT_TRUE(harness.stepUntil([&] { return shown<CBookBlogListScene>() != nullptr; }));
    }
    void tapMiddle(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    // Translates a button's value into its position, because the handler expects the index packed
    // into a pointer argument. A button with the wanted value at position 1 is reported as the
    // pointer value 1. If the bar has no such value nothing is sent, and the caller's next wait
    // fails.
    void pressBar(CBlogEdit* editor, int value) {
        CLCMultiNodeButton* bar = editor->GetButtonBar();
        for (int i = 0; i < bar->GetItemCount(); ++i)
            if (bar->GetItemValue(i) == value)
                editor->OnButtonBar(vqEvents::kClicked, bar, reinterpret_cast<void*>(static_cast<intptr_t>(i)),
                                    nullptr);
    }
    // Imitates the menu's answer: the handler gets a node whose user data carries the chosen bit
    // as a number. The node comes from create, so the autorelease pool disposes of it.
    void choose(CBookBlogShow* show, int bit) {
        cocos2d::CCNode* choice = cocos2d::CCNode::create();
        choice->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(bit)));
        show->OnMenuSelected(CNodeSelect::kChosen, nullptr, choice, nullptr);
    }
    // A column name cannot be bound as a parameter, so it is joined into the statement, and the id
    // is bound. This also lets a caller pass a whole SQL expression, such as several columns
    // joined with spaces.
    std::string column(const char* name, int id) {
        return platform.db().selectOne((std::string("SELECT ") + name + " FROM reading_blog WHERE id = ?").c_str(),
                                       {id});
    }

    // The providers come before their registrations so that they outlive them: members are
    // destroyed from the last to the first.
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqBlogsRegistration blogs;
};

TEST_F(DemoReadingBlogEditor, APupilPublishesABooksDraftFindsItFirstReadsItAndChangesItsTitle) {
    installTextTables(R"({"RscStrings":{"bblog_title":"Reading blogs","blog_ch_new":"Newest",
        "bblog_ch_tutor":"Tutor's choice","blog_ch_recommand":"Recommended","blog_edit_title":"Write a blog",
        "blog_edit_send":"Publish","blog_edit_draft":"Save draft","blog_edit_draft_title":"Drafts",
        "bblog_view_title":"Reading blog","blog_view_edit":"Edit"},"MsgStrings":{}})");
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and is complete before the list screen looks for drafts. The draft's Tag of 1 is the same
    // value the published row is expected to carry.
    std::ofstream(vqApp::GetUserShareDir() + "bookblog_draft.json")
        << R"({"draft":[{"Title":"Some pig","Time":1,"ID":0,"UserID":0,"Tag":1,)"
           R"("list":[{"type":10,"text":"Charlotte's words save Wilbur."}]}]})";
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_NO_FATAL_FAILURE(openBook());
    ASSERT_TRUE(shown<CBookBlogListScene>()->SelectPageByType(CBookBlogListScene::kNewestPage));
    // The newest page runs from the highest id down, which is why a blog published later must
    // appear at the front.
    ASSERT_TRUE(harness.stepUntil([&] { return listed() == std::vector<int>{63, 62, 61}; }));
    // Kept for the end of the test. The page belongs to the list scene, which remains on the stack
    // while the editor and the reading screen lie over it.
    CBookBlogListView* newest = page();

    tapMiddle(newest->GetNewButton());
    CDraftMng* drafts = newest->GetDraftMng();
    ASSERT_NE(drafts->GetPopup(), nullptr) << "the book's saved draft is offered";
    ASSERT_EQ(drafts->GetPopupItems().size(), 1u);
    drafts->OnDraftItem(CLCBase::kEventItemTouch, drafts->GetPopupItems()[0], nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBookBlogEdit>() != nullptr; }));
    CBookBlogEdit* editor = shown<CBookBlogEdit>();
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Some pig");

    // Remembered before sending, so that a new highest id can be recognised without knowing which
    // number the platform will give out.
    const std::string lastBefore = platform.db().selectOne("SELECT MAX(id) FROM reading_blog", {});
    pressBar(editor, CBlogEdit::kBarSend);
    // Neither half is enough alone. The waiting box is also absent before sending has begun, and
    // the row can exist before the reply has reached the client.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.IsWaitingBoxShown() &&
               platform.db().selectOne("SELECT MAX(id) FROM reading_blog", {}) != lastBefore;
    }));
    const int id = std::stoi(platform.db().selectOne("SELECT MAX(id) FROM reading_blog", {}));
    // The joined columns read as writer 2002, book 301, the book's name and tag 1, so one
    // comparison covers who wrote the blog and where it belongs.
    EXPECT_EQ(column("user_id || ' ' || book_id || ' ' || book_name || ' ' || tag", id),
              "2002 301 Charlotte's Web 1");
    EXPECT_EQ(drafts->GetDraftCount(), 0) << "the published draft is gone";
    // Answers the notice shown after sending through its handler. The list is then expected to
    // come back and load again, with the new id in front.
    editor->OnSentNoticeClosed(1, nullptr, nullptr, nullptr);
    // The check for an empty list comes first because listed() returns nothing during the reload,
    // and front() must not be called on an empty vector.
    ASSERT_TRUE(harness.stepUntil([&] { return !listed().empty() && listed().front() == id; }))
        << "the newest list shows the new reading blog first";

    tapMiddle(page()->FindItem(id));
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBookBlogShow>() != nullptr; }));
    CBookBlogShow* show = shown<CBookBlogShow>();
    // The menu is a set of bits, so one entry is tested with a mask, whatever other entries are
    // offered.
    ASSERT_TRUE(show->GetMenuBits() & vqBlogMenu::kEdit) << "the writer may change it";
    choose(show, vqBlogMenu::kEdit);
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBookBlogEdit>() != nullptr; }));
    CBookBlogEdit* changing = shown<CBookBlogEdit>();
    EXPECT_STREQ(changing->GetTitleEdit()->GetText(), "Some pig");
    EXPECT_EQ(changing->GetBookId(), 301);
    changing->GetTitleEdit()->SetPlainText("Some pig, again");
    pressBar(changing, CBlogEdit::kBarSend);
    // The title is looked up under the same id, which shows that the second sending changed the
    // existing row and did not add another.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return column("title", id) == "Some pig, again" && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(newest->FindItem(id) ? newest->FindItem(id)->Headline() : "", "Some pig, again")
        << "the listed copy shows the change";
}

TEST_F(DemoReadingBlogEditor, ATutorChoosesAReadingBlogAndTheTutorsPageShowsItOnReturn) {
    installTextTables(R"({"RscStrings":{"bblog_title":"Reading blogs","blog_ch_new":"Newest",
        "bblog_ch_tutor":"Tutor's choice","blog_ch_recommand":"Recommended","bblog_view_title":"Reading blog",
        "bblog_view_tutor":"Tutor's choice"},"MsgStrings":{}})");
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_NO_FATAL_FAILURE(openBook());
    ASSERT_TRUE(shown<CBookBlogListScene>()->SelectPageByType(CBookBlogListScene::kTutorPage));
    // The tutor's page is loaded once before the choice is made. It then holds the old answer, so
    // seeing 63 there at the end proves that it was read again.
    ASSERT_TRUE(harness.stepUntil([&] { return listed() == std::vector<int>{62}; }));
    ASSERT_TRUE(shown<CBookBlogListScene>()->SelectPageByType(CBookBlogListScene::kNewestPage));
    ASSERT_TRUE(harness.stepUntil([&] { return listed() == std::vector<int>{63, 62, 61}; }));

    CBookBlogListView* newest = page();
    tapMiddle(newest->FindItem(63));
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBookBlogShow>() != nullptr; }));
    CBookBlogShow* show = shown<CBookBlogShow>();
    ASSERT_TRUE(show->GetMenuBits() & vqBookBlogMenu::kTutor) << "the app's national manager may choose";
    choose(show, vqBookBlogMenu::kTutor);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    // The tables installed above have no entry for this text, and the box is expected to show its
    // key behind an @ sign.
    EXPECT_EQ(dialogs.boxTexts().back(), "@bblog_tutor");
    // The choice is sent on the strength of this answer, so the box must be up before it is
    // pressed, hence the wait above.
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The platform writes the tag before its reply reaches the client: the listed copy changes with the reply.
    ASSERT_TRUE(harness.stepUntil([&] {
        return column("tag", 63) == "257" && newest->FindItem(63) && newest->FindItem(63)->tag == 257;
    }));
    // Returns to the list, which still stands on its newest page. The tutor's page has to be
    // selected once more, and 63 is then expected ahead of 62.
    harness.director().popScene();
    harness.steps(2);
    ASSERT_TRUE(shown<CBookBlogListScene>()->SelectPageByType(CBookBlogListScene::kTutorPage));
    ASSERT_TRUE(harness.stepUntil([&] { return listed() == std::vector<int>{63, 62}; }))
        << "the tutor's page reloads: " << testing::PrintToString(listed());
}

}  // namespace
