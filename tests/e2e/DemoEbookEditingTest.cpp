/*
 * Follows one edit of a chant from the book list to the platform's database. The test opens the
 * first book, plays the chant so that its audio is fetched, picks the edit entry from the chant's
 * menu, enters new times and a translation and confirms. It then waits for the upload and the save
 * to end, and checks that the audio the chant now names is in the object store and that the stored
 * book carries the same name.
 */
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "features/ebook/edit/CBookEditUpload.h"
#include "features/ebook/edit/CChantRscEdit.h"
#include "features/ebook/list/CBookListScene.h"
#include "features/ebook/list/CLCBookRow.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "features/ebook/view/CBookView.h"
#include "features/ebook/view/CLCBookPage.h"
#include "features/ebook/vqEbookRegistration.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kTextbookApp = 1175;

// Teacher Li, a textbook administrator, edits a chant of her class book against the demo platform: the
// chant's audio goes to the platform's object store before the book is saved with the new stretch.
class DemoEbookEditing : public vqtest::DemoNoticesShell {
protected:
    CBookListScene* list() { return running<CBookListScene>(); }
    CClassBookScene* classBook() { return running<CClassBookScene>(); }
    // Searches the editor's bottom items for the button with this value and taps the first match.
    // An item that is not a button bar casts to null, which ends the inner loop at once. When no
    // button matches, the test is marked as failed but goes on.
    void tapButton(CChantRscEdit* editor, int id) {
        cocos2d::CCArray* footer = editor->GetListView()->bottomItems;
        for (unsigned i = 0; i < footer->count(); ++i) {
            auto* bar = dynamic_cast<CLCMultiNodeButton*>(footer->objectAtIndex(i));
            for (int j = 0; bar && j < bar->GetItemCount(); ++j) {
                if (bar->GetItemValue(j) == id)
                    return tapNode(bar->GetItem(j));
            }
        }
        ADD_FAILURE() << "no button " << id;
    }

    vqEbookRegistration ebook;
    // The store is built on the base class's platform, which exists before the members of this
    // class are constructed.
    vqtest::DemoObjectStore store{platform};
};

TEST_F(DemoEbookEditing, AChantsNewStretchIsSavedWithItsAudioStored) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    installTextTables(
        R"({"RscStrings":{"btntxt_edit":"Edit","btntxt_delete":"Delete","ctb_resetregion":"Again",
        "ctb_addregion":"Add","ctb_useprevrsc":"Before","ctb_usenextrsc":"After","btntxt_ok":"OK",
        "btntxt_cancel":"Cancel"},"MsgStrings":{}})");
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    ASSERT_NE(openApp(kTextbookApp), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return list() && !list()->IsLoading() && !dialogs.waitingShown; }));
    ASSERT_FALSE(list()->GetRows().empty());
    tapNode(static_cast<cocos2d::CCNode*>(list()->GetRows()[0]->getChildren()->objectAtIndex(0)));
    ASSERT_TRUE(harness.stepUntil([&] { return classBook() != nullptr; }));
    CBookView* view = classBook()->GetBookView();
    CBookInfo* book = view->GetBook();
    ASSERT_EQ(901u, book->index_id);
    CLCBookPage* page = view->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    auto* chant = dynamic_cast<CPageFixRscChant*>(book->GetPages()[0]->GetFixRsc().at(0));
    ASSERT_NE(nullptr, chant);
    const cocos2d::CCSize size = page->getContentSize();
    // A point given as shares of the page, so it does not depend on the page's size: a page of 800
    // by 600 gives (400, 450).
    const cocos2d::CCPoint onChant(0.5f * size.width, 0.75f * size.height);

    // Heard once, its audio is on this computer for the editor.
    view->OnPageClick(page, false, onChant);
    // Copied, because the edit gives chant->rsc another name and the old one is compared with it
    // at the end.
    const std::string heard = chant->rsc;
    // Waits for both the file and the end of the download, since a file may exist before its
    // transfer is over.
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::string local = CTaskNode::LocalFileOf(heard, false);
        return !local.empty() && vq_file_exists(local.c_str()) && !view->GetDownload();
    }));
    view->StopPlayback();
    view->OnPageClick(page, true, onChant);
    CLabelSelect* menu = view->GetChantMenu();
    ASSERT_NE(nullptr, menu);
    cocos2d::CCNode* edit = nullptr;
    for (int i = 0; i < menu->GetNodeCount(); ++i) {
        // The user data is the entry's command number stored in the pointer itself. It is cast
        // back through intptr_t and must not be followed as an address.
        if (static_cast<int>(reinterpret_cast<intptr_t>(menu->GetNode(i)->getUserData())) ==
            CBookView::kChantEdit)
            edit = menu->GetNode(i);
    }
    ASSERT_NE(nullptr, edit);
    tapNode(edit);
    harness.advance(CBottomListView::kSlideSeconds + 0.1f);
    CChantRscEdit* editor = view->GetChantEditor();
    ASSERT_NE(nullptr, editor);
    // The fields take seconds and the book keeps milliseconds: 2.25 entered as the end is looked
    // for below as 2250.
    editor->GetStartEdit()->SetText("0.50");
    editor->GetEndEdit()->SetText("2.25");
    editor->GetTranslationEdit()->SetText("你好");
    tapButton(editor, CBottomPopBase::kOk);
    ASSERT_EQ(nullptr, view->GetChantEditor());
    // The editor is gone as soon as OK is tapped, while the upload and the save still run, so the
    // stored results can be read only after this wait.
    ASSERT_TRUE(
        harness.stepUntil([&] { return !view->GetUpload() && !book->IsSaving() && !dialogs.waitingShown; }));

    EXPECT_NE(heard, chant->rsc) << "the audio goes by its copy's name";
    std::string key;
    // The call returns the bucket and writes the object's key through the pointer; the store needs
    // both to find the audio.
    const std::string bucket = CResourceRef(chant->rsc.c_str()).GetStorageLocation(&key, 0);
    EXPECT_TRUE(store.object(bucket, key).has_value()) << "stored before the book names it";
    vqJson saved;
    // The column is parsed and written out again, so the searches below do not depend on how the
    // stored text was spaced.
    ASSERT_TRUE(
        saved.parse(platform.db().selectOne("SELECT content FROM ebooks WHERE index_id = 901", {}).c_str()));
    std::string text;
    ASSERT_TRUE(saved.toString(&text));
    EXPECT_NE(std::string::npos, text.find(chant->rsc)) << text;
    EXPECT_NE(std::string::npos, text.find("\"end\":2250")) << text;
    EXPECT_NE(std::string::npos, text.find("你好")) << text;
}

}  // namespace
