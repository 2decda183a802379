/*
 * Drives the newest list, the editor and the reading screen through one story: a stored draft is
 * reopened, published, found in the list and then retitled. The fixture's helpers find the screen
 * object attached to the running scene, and the test feeds it taps or direct handler calls.
 * Effects that take several frames are awaited with stepUntil, and the stored blog is read back
 * from the platform's database with SQL. The list page fetched at the start is kept to the end, so
 * its drafts and its copy of the blog can be checked after other screens have covered it.
 */
#include "features/blogs/edit/CBlogEdit.h"
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/scene/CBlogListScene.h"
#include "features/blogs/show/CBlogShow.h"
#include "features/blogs/show/vqBlogMenu.h"
#include "features/blogs/vqBlogsRegistration.h"

#include "app/public/vqAppFolders.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/CDraftMng.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A pupil picks up a draft from the newest list's "new" button, publishes it on the demo platform, finds it
// at the top of the list on return with the draft gone, and then changes its title from its reading screen.
class DemoBlogEditor : public vqtest::DemoNoticesShell {
protected:
    template <class Screen>
    Screen* shown() {
        // The screen is looked up through the running scene's user object, so a different screen
        // on top gives null instead of a wrong cast. That makes the helper usable as a stepUntil
        // condition while scenes are changing.
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // Null both when another screen is showing and when the list's current page is of another
    // type, so callers that poll must test it first.
    CBlogListView* page() {
        CBlogListScene* list = shown<CBlogListScene>();
        return list ? dynamic_cast<CBlogListView*>(list->GetCurrentPage()) : nullptr;
    }
    // Skips cells whose node is not a blog and returns 0 when there is no page or no blog yet,
    // which cannot match the ids the test waits for.
    int firstId() {
        CBlogListView* list = page();
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* blog = dynamic_cast<CBlogInfo*>(list->GetCellAt(i)->GetNode()))
                return blog->talent_id;
        return 0;
    }
    // Taps the centre of the node in world coordinates: a 100 by 40 node is touched at its local
    // point (50, 20). The two steps afterwards let the touch be handled before the caller looks at
    // the result. A null node records a failure but leaves just this helper, as ASSERT_NE returns
    // from the function it stands in.
    void tapMiddle(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    // OnButtonBar receives the item's position, not its value, so the bar is searched first: if
    // the wanted value sits at position 2, the handler gets 2 packed into the pointer. Without a
    // match nothing is pressed, and the caller's next wait fails.
    void pressBar(CBlogEdit* editor, int value) {
        CLCMultiNodeButton* bar = editor->GetButtonBar();
        for (int i = 0; i < bar->GetItemCount(); ++i)
            if (bar->GetItemValue(i) == value)
                editor->OnButtonBar(vqEvents::kClicked, bar, reinterpret_cast<void*>(static_cast<intptr_t>(i)),
                                    nullptr);
    }
    // The column text is pasted into the statement, so a whole SQL expression may be passed as
    // well as a plain name; the id is bound as a parameter.
    std::string blogColumn(const char* column, int id) {
        return platform.db().selectOne((std::string("SELECT ") + column + " FROM blog WHERE id = ?").c_str(), {id});
    }

    // The program's upload batches, which the shell registers.
    vqUploadBatchProvider uploads;
    // Declared after the provider it registers: members are destroyed in reverse order, so the
    // registration ends while the provider still exists. The dialogs pair below follows the same
    // order.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqBlogsRegistration blogs;
};

TEST_F(DemoBlogEditor, APupilPublishesADraftFindsItOnTopAndChangesItsTitle) {
    installTextTables(R"({"RscStrings":{"blog_title":"Blogs","blog_ch_new":"Newest","blog_view_title":"Blog",
        "blog_edit_title":"Write a blog","blog_edit_send":"Publish","blog_edit_draft":"Save draft",
        "blog_edit_draft_title":"Drafts","blog_view_edit":"Edit"},"MsgStrings":{}})");
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // The stream is a temporary, destroyed at the end of this statement, so the draft is flushed
    // and closed before the app opens.
    std::ofstream(vqApp::GetUserShareDir() + "blog_draft.json")
        << R"({"draft":[{"Title":"Kite day","Time":1,"ID":0,"UserID":0,"Tag":0,)"
           R"("list":[{"type":10,"text":"We flew our kite over the river."}]}]})";
    ASSERT_NE(openApp(CBlogInfo::kAppId), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBlogListScene>() != nullptr; }));
    ASSERT_TRUE(shown<CBlogListScene>()->SelectPageByType(CBlogListScene::kNewestPage));
    // Waiting for the known first id, 47, as well as for the end of loading keeps an empty page
    // from passing as a loaded one.
    ASSERT_TRUE(harness.stepUntil([&] { return page() && !page()->IsLoading() && firstId() == 47; }));
    CBlogListView* newest = page();

    tapMiddle(newest->GetNewButton());
    CDraftMng* drafts = newest->GetDraftMng();
    ASSERT_NE(drafts->GetPopup(), nullptr) << "the saved draft is offered";
    ASSERT_EQ(drafts->GetPopupItems().size(), 1u);
    // The popup item is handed straight to the touch handler, so no screen position is needed.
    drafts->OnDraftItem(CLCBase::kEventItemTouch, drafts->GetPopupItems()[0], nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBlogEdit>() != nullptr; }));
    CBlogEdit* editor = shown<CBlogEdit>();
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Kite day");

    // Taken before publishing, since a changed maximum is how the wait below recognises the new
    // row.
    const std::string lastBefore = platform.db().selectOne("SELECT MAX(id) FROM blog", {});
    pressBar(editor, CBlogEdit::kBarSend);
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.IsWaitingBoxShown() && platform.db().selectOne("SELECT MAX(id) FROM blog", {}) != lastBefore;
    }));
    const int id = std::stoi(platform.db().selectOne("SELECT MAX(id) FROM blog", {}));
    // The expression joins three columns with spaces. The draft file has UserID 0 and Tag 0, while
    // the published row must carry user 2002 and tag 1.
    EXPECT_EQ(blogColumn("user_id || ' ' || tag || ' ' || summary", id), "2002 1 We flew our kite over the river.");
    EXPECT_EQ(drafts->GetDraftCount(), 0) << "the published draft is gone";
    editor->OnSentNoticeClosed(1, nullptr, nullptr, nullptr);
    // The order of the conditions matters: the scene is checked first, so page() is not used while
    // the editor is still in front.
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBlogListScene>() != nullptr && !page()->IsLoading() &&
                                               firstId() == id; }))
        << "the newest list shows the new blog first";

    tapMiddle(page()->FindItem(id));
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBlogShow>() != nullptr; }));
    CBlogShow* show = shown<CBlogShow>();
    ASSERT_TRUE(show->GetMenuBits() & vqBlogMenu::kEdit) << "the writer may change it";
    // The menu handler reads its choice from the node's user data, so a bare node carrying the
    // kEdit value stands for the tapped entry. create() returns an autoreleased node, which the
    // test must not release.
    cocos2d::CCNode* choice = cocos2d::CCNode::create();
    choice->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(vqBlogMenu::kEdit)));
    show->OnMenuSelected(CNodeSelect::kChosen, nullptr, choice, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CBlogEdit>() != nullptr; }));
    CBlogEdit* changing = shown<CBlogEdit>();
    EXPECT_STREQ(changing->GetTitleEdit()->GetText(), "Kite day");
    changing->GetTitleEdit()->SetPlainText("Kite day, the second");
    pressBar(changing, CBlogEdit::kBarSend);
    // The row and the waiting box are awaited together, because the platform can store the title
    // before the client has dealt with the reply.
    ASSERT_TRUE(harness.stepUntil([&] { return blogColumn("title", id) == "Kite day, the second" &&
                                               !dialogs.IsWaitingBoxShown(); }));
    // Looks in the page kept from before publishing, with no new selection or reload by the test.
    // A missing item yields an empty string, so the check fails instead of dereferencing null.
    EXPECT_EQ(newest->FindItem(id) ? newest->FindItem(id)->Headline() : "", "Kite day, the second")
        << "the listed copy shows the change";
}

}  // namespace
