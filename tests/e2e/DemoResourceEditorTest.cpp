/*
 * Drives one save of a teaching resource from end to end: sign in, open the library, push the
 * editor, fill in a document and a question, save, and dismiss the message. The fixture finds the
 * editor and the message among the children of the running scene, and reads the outcome back from
 * the platform's database and object store. Screens and replies move on only while the harness is
 * stepped, so the test waits for a screen before it uses a pointer to it.
 */
#include "app/public/CNewRscInfo.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "features/teaching_resources/edit/vqRscItemEditor.h"
#include "features/teaching_resources/edit/CNewRscEditTypeBase.h"
#include "features/teaching_resources/edit/vqNewRscEditScene.h"
#include "features/teaching_resources/home/vqNewRscScene.h"
#include "features/teaching_resources/home/vqRscSavedNode.h"
#include "features/teaching_resources/vqTeachingResourcesRegistration.h"
#include "runtime/vqAppFolderServices.h"
#include "ui/common/CDocInfo.h"
#include "runtime/vqEventIds.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

constexpr int kLibraryApp = 1062;

// A teacher creates a resource in the editor against the demo platform: the plan goes up to the object
// store, is registered, the resource is added and the library lists it on return.
class DemoResourceEditor : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        // The base fixture is set up before the text tables go in. The save message is made from
        // both texts: "%s" takes "resource", which gives "The resource has been published."
        DemoNoticesShell::SetUp();
        installTextTables(R"({"RscStrings":{"rsc_show_rscname":"resource"},
            "MsgStrings":{"rsc_edit_success":"The %s has been published."}})");
    }
    vqNewRscScene* home() { return running<vqNewRscScene>(); }
    // The editor the home pushed in a scene of its own.
    vqNewRscEditScene* editor() {
        // The editor is a child of the top scene, not the scene itself, so the children are
        // searched by type. The result is null while no scene runs or the top one holds no editor,
        // which lets a wait poll it.
        cocos2d::CCScene* top = harness.director().getRunningScene();
        for (unsigned i = 0; top && i < top->getChildrenCount(); ++i) {
            if (auto* screen = dynamic_cast<vqNewRscEditScene*>(top->getChildren()->objectAtIndex(i)))
                return screen;
        }
        return nullptr;
    }
    CTouchClearMsg* message() {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        for (unsigned i = 0; top && i < top->getChildrenCount(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(top->getChildren()->objectAtIndex(i)))
                return box;
        }
        return nullptr;
    }
    // A query that finds no row yields "(none)", which cannot be mistaken for an empty column.
    std::string dbValue(const char* sql) { return platform.db().selectOne(sql, {}, "(none)"); }
    bool listed(const char* title) {
        // Answers false while the home is not on top or has no records yet, so it can be polled
        // during a reload.
        cocos2d::CCArray* records = home() ? home()->GetRecords() : nullptr;
        for (unsigned i = 0; records && i < records->count(); ++i) {
            if (static_cast<CNewRscInfo*>(records->objectAtIndex(i))->title == title)
                return true;
        }
        return false;
    }

    vqtest::DemoObjectStore objects{platform};
    vqTeachingResourcesRegistration teachingResources;
    vqUploadBatchProvider uploads;
    // Declared after uploads, so it is destroyed first and does not outlive the provider it refers
    // to.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(DemoResourceEditor, ANewResourceWithAPlanAndAQuestionIsUploadedRegisteredAddedAndListed) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    vqRscSavedNode::Write(vqNewRscEditScene::kRememberSection, {1, -1, -1, -1, -1});
    ASSERT_NE(openApp(kLibraryApp), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home() && !dialogs.waitingShown; }));
    auto* root = static_cast<CLCBase*>(home()->rootControl);
    root->FindByName("Button_49")->event.Fire(vqEvents::kClicked, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return editor() != nullptr; }));
    // From here on the local name hides the editor() method, hence the this-> in its own
    // initializer.
    vqNewRscEditScene* editor = this->editor();

    const std::string file = (harness.home().dataRoot() / "primes.docx").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // copy below reads the file.
    std::ofstream(file) << "PK primes lesson plan";
    std::string picked;
    int size = 0;
    ASSERT_TRUE(GetAppFolderServices().DupFileToDownloadDir(file, &picked, &size, "imfile", false));
    // The casts are unchecked: kind 16 must be the document kind and kind 256 the problem kind.
    // Their sum, 16 + 256 = 272, is the type expected in the stored row.
    auto* plans = static_cast<CNewRscEditDoc*>(editor->GetKind(16));
    ASSERT_TRUE(plans->GetDocList()->AddDocument(true, picked.c_str(), "primes.docx"));
    auto* homework = static_cast<CNewRscEditProblem*>(editor->GetKind(256));
    ASSERT_TRUE(homework->AddItem(3, nullptr));
    homework->GetItems()[0]->SetText("Is 7 a prime?");
    editor->GetTitleEdit()->SetText("Primes");
    editor->OnSaveClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return message() && !dialogs.waitingShown; }));
    EXPECT_STREQ(message()->GetText(), "The resource has been published.");

    EXPECT_EQ(
        dbValue(
            "SELECT type || '/' || course || '/' || author FROM resource_templates WHERE title = 'Primes'"),
        "272/1/1002");
    // A missing row would give "(none)", which is not JSON, so the parse also depends on the row
    // being there.
    vqJson content;
    ASSERT_TRUE(
        content.parse(dbValue("SELECT content FROM resource_templates WHERE title = 'Primes'").c_str()));
    EXPECT_NE(content.getObject("jiaoan", false), nullptr);
    vqJson* homeworkKind = content.getObject("zuoye", false);
    ASSERT_NE(homeworkKind, nullptr);
    ASSERT_NE(homeworkKind->getArray("item_array"), nullptr);
    EXPECT_EQ(homeworkKind->getArray("item_array")->size(), 1u);
    // The highest rowid is the latest registration, so rows from before this save do not matter.
    const std::string registered =
        dbValue("SELECT res_id FROM document_conversions ORDER BY rowid DESC LIMIT 1");
    const CLCDocList* documents = plans->GetDocList();
    ASSERT_EQ(documents->GetDocumentCount(), 1);
    EXPECT_EQ(registered, documents->GetDocument(0)->path) << "the uploaded plan is registered by its name";
    EXPECT_TRUE(objects.object("imfile:" + picked).has_value())
        << "the plan went up before it was registered";

    tapNode(message());
    ASSERT_TRUE(harness.stepUntil([&] { return home() && listed("Primes") && !dialogs.waitingShown; }))
        << "the library reloads with the new resource";
}

}  // namespace
