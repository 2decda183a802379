/*
 * Follows documents into and out of the document edit screen: from the record, from a file pick
 * and from the resource library. Documents gather in the screen's list, and the record gets its
 * result only when the list is confirmed with at least one entry.
 */
#include "ui/scene/edit/CCommonEditScene.h"

#include "engine/core/CCLayer.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <gtest/gtest.h>

namespace {

using DocumentEdit = CCommonEditScene;

// A library whose documents are filed under "kejian".
struct DocumentLibrary : vqRscServices {
    cocos2d::CCLayer* CreateNewRscScene() override {
        // The global parameter carries a number in its pointer value. It is read while the library
        // scene is being made and kept for the test to compare; the step through intptr_t is
        // needed because a pointer does not fit an int on 64-bit systems.
        kinds = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("RscLimitType")));
        return cocos2d::CCLayer::create();
    }
    // The name is the key under which the chosen documents stand in the content, so it must match
    // the "kejian" used in the selection below.
    const char* RscTypeName(int kind) override { return kind == 2048 ? "kejian" : nullptr; }
    int kinds = 0;
};

class DocumentEditScreen : public EditSceneTest {
protected:
    DocumentEdit* OpenDocuments(CCommonEditParamInfo* record) {
        return Open<DocumentEdit>(record, vqEditScreen::Documents);
    }
};

TEST_F(DocumentEditScreen, ConfirmingWithoutDocumentsShowsTheEmptyNoticeAndStays) {
    CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kDocuments);
    DocumentEdit* screen = OpenDocuments(record);
    ASSERT_NE(screen, nullptr);
    Tap(screen, DocumentEdit::kSave);
    EXPECT_EQ(OpenMessage(), "Nothing to save");
    // A few more frames, so that a screen that closed late would be noticed by the checks that
    // follow.
    harness.steps(3);
    EXPECT_FALSE(record->done);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), screen);
    CloseMessages();
}

TEST_F(DocumentEditScreen, ConfirmingHandsBackTheListBeforeDoneAndBackEndsWithoutAResult) {
    CCommonEditParamInfo* kept = RecordOf(R"({"type":51,"doclist":[{"rsc":"d/plan.pdf","name":"plan.pdf"}]})");
    DocumentEdit* screen = OpenDocuments(kept);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetDocList()->GetDocumentCount(), 1);
    // Files arrive one call at a time, and the call after it marks the end of the pick.
    screen->OnReturnDocument("up/notes.doc", "notes.doc");
    screen->OnReturnDocumentsDone();
    EXPECT_EQ(screen->GetDocList()->GetDocumentCount(), 2);
    Tap(screen, DocumentEdit::kSave);
    ASSERT_TRUE(WaitDone(kept));
    EXPECT_EQ(Text(kept->resultJson),
              R"({"type":51,"doclist":[{"rsc":"d/plan.pdf","name":"plan.pdf","draft":false},)"
              R"({"rsc":"up/notes.doc","name":"notes.doc","draft":true}]})")
        << "only the file picked here is a draft";

    CCommonEditParamInfo* left = RecordOf(R"({"type":51,"doclist":[{"rsc":"d/plan.pdf","name":"plan.pdf"}]})");
    screen = OpenDocuments(left);
    ASSERT_NE(screen, nullptr);
    screen->OnBackButton(nullptr, 2);
    ASSERT_TRUE(WaitDone(left));
    EXPECT_EQ(left->resultJson, nullptr);
}

TEST_F(DocumentEditScreen, WithTheLibraryTheAddButtonOffersItAndItsDocumentsJoinTheList) {
    DocumentLibrary library;
    // Declared after the library, so it is destroyed first and the registration does not outlive
    // the object it points to.
    vqtest::ScopedService<vqRscServices> libraryRegistration{library};
    CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kDocuments);
    record->flags = CCommonEditParamInfo::kFlagLibrary;
    DocumentEdit* screen = OpenDocuments(record);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->OnDocListEvent(CLCDocList::kEventBeforeAdd, screen->GetDocList(), nullptr, nullptr))
        << "the list's own file pick is left out";
    ASSERT_NE(screen->GetSourceMenu(), nullptr);
    Tap(screen, DocumentEdit::kLibraryDocuments);
    EXPECT_EQ(library.kinds, DocumentEdit::kLibraryKinds);
    auto* chosen = new vqSelectedRsc();
    // Two documents are chosen but one is expected: the entry with an absolute path on the device
    // is left out.
    chosen->content = R"({"kejian":{"type":51,"doclist":[{"rsc":"d/slides.ppt","name":"slides.ppt"},)"
                      R"({"rsc":"/home/pupil/x.doc","name":"x.doc"}]}})";
    chosen->kinds = 2048;
    // Set before the library scene is popped, because the edit screen collects the selection when
    // it is shown again and then clears the parameter.
    SetGlobalParam("SelectedRsc", chosen);
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetDocList()->GetDocumentCount() == 1; }));
    EXPECT_EQ(GetGlobalParam("SelectedRsc"), nullptr);
    // The record's own list follows at once, before anything is saved.
    ASSERT_EQ(record->doc.docs->count(), 1u);
    Tap(screen, DocumentEdit::kSave);
    ASSERT_TRUE(WaitDone(record));
    // A document from the library is not a draft, unlike a file picked on the device.
    EXPECT_EQ(Text(record->resultJson),
              R"({"type":51,"doclist":[{"rsc":"d/slides.ppt","name":"slides.ppt","draft":false}]})");
}

}  // namespace
