/*
 * Drives the official-document screens from sign-in to stored result, firing the events a user's
 * taps would and checking both what the screens hold and what the platform returns. The tests go
 * through openAs, which signs in and hands over the main scene once its requests are done; from
 * there they fire events, run the harness a few steps so that the next scene is on top, and fetch
 * it with running<>(). Replies come later, so a test waits for a pending count or for the waiting
 * box before it reads data. The scenes share the vqOfficialDocData singleton, which the fixture
 * empties when it goes.
 */
#include "features/notices/officialdoc/vqOfficialDocData.h"
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"
#include "features/notices/officialdoc/vqOfficialDocMainScene.h"
#include "features/notices/officialdoc/vqOfficialDocAdminList.h"
#include "features/notices/officialdoc/vqOfficialDocEditScene.h"
#include "features/notices/officialdoc/vqOfficialDocManagerScene.h"
#include "features/notices/officialdoc/vqOfficialDocUserSelectScene.h"

#include "app/names/vqDisplayNames.h"
#include "app/public/vqAppEntry.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "runtime/vqAppFolderServices.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The official-document app of the student client against the demo platform's seeded city and county
// bureaus.
class DemoOfficialDoc : public vqtest::DemoNoticesShell {
protected:
    // The singleton outlives the fixture, so without this the next test would start with the
    // bureau, groups and schools of the user before.
    ~DemoOfficialDoc() override { vqOfficialDocData::getInstance()->clear(); }
    // Signs in, reads the zones as the home page does and opens app 1071 as its tile does.
    vqOfficialDocMainScene* openAs(const char* loginName) {
        // EXPECT is used here because ASSERT only compiles in a function returning void. A failed
        // step therefore runs on, and callers must check the returned pointer before using it.
        EXPECT_TRUE(signIn(loginName, "teach123"));
        stores->ReadZoneList();
        // The app is opened only after at least three zones have arrived.
        EXPECT_TRUE(harness.stepUntil([&] { return stores->GetZoneList().size() >= 3; }));
        harness.steps(5);
        cocos2d::CCScene* opened = openApp(vqOfficialDocMainScene::kAppId);
        if (!opened)
            return nullptr;
        // The cast gives null if another kind of scene opened. The wait tests main first, so that
        // case ends as a failed expectation and a null result, not a crash.
        auto* main = dynamic_cast<vqOfficialDocMainScene*>(opened->getUserObject());
        EXPECT_TRUE(harness.stepUntil([&] { return main && main->GetPending() == 0; }));
        harness.steps(2);
        return main;
    }
    static std::vector<std::string> titles(vqOfficialDocMainScene* main) {
        std::vector<std::string> shown;
        // A row without the label still adds "?", so the result keeps one entry per row and a
        // comparison shows which position is wrong.
        for (CLCBase* row : rows(main->GetList()->listView)) {
            auto* title = row ? dynamic_cast<CLCText*>(row->FindByName("Label_94")) : nullptr;
            shown.push_back(title ? title->text : "?");
        }
        return shown;
    }
    // The picker's item for the institution of that name, as its folder lists it.
    static int pickerIdOf(vqOfficialDocEditScene* editor, int folder, const std::string& name) {
        cocos2d::CCArray* items = cocos2d::CCArray::create();
        editor->loadItems(nullptr, 0, 0, items);
        cocos2d::CCArray* children = cocos2d::CCArray::create();
        editor->loadItems(nullptr, 1, folder, children);
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* item = static_cast<vqPickerObject*>(children->objectAtIndex(i));
            if (item->name == name)
                return item->id;
        }
        // Zero stands for "no such name"; the caller asserts on it before passing the id to
        // onSelected.
        return 0;
    }
    void click(CLCBase* control) {
        // A fatal assertion leaves only this function. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
        ASSERT_NE(control, nullptr);
        control->event.Fire(vqEvents::kClicked, control, nullptr);
        harness.steps(2);
    }
    vqUploadBatchProvider uploadBatches;
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{&uploadBatches};
    vqtest::DemoObjectStore objects{platform};
    vqAppEntryRegistration docsEntry{vqOfficialDocMainScene::kAppId, vqOfficialDocMainScene::sceneForEntry};
};

// Reads the city bureau's data, forwards the received report with one more attachment, then finds
// the forward at the head of the sent list.
TEST_F(DemoOfficialDoc, TheCityBureauSeesItsReceivedAndSentDocumentsAndItsReceivers) {
    vqOfficialDocMainScene* main = openAs("teacher.li");
    ASSERT_NE(main, nullptr);
    const vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    EXPECT_TRUE(store.isBureau);
    EXPECT_EQ(store.instId, 440100);
    EXPECT_TRUE(main->GetTabBar()->isVisible());
    EXPECT_TRUE(main->GetComposeButton()->isVisible());
    ASSERT_NE(main->GetAdminButton(), nullptr) << "the school's administrator";
    EXPECT_EQ(titles(main), std::vector<std::string>{"Tianhe district quarterly report"});

    // The sizes are asserted, not merely expected, since the next line indexes into the vector.
    ASSERT_EQ(store.bureaus.size(), 1u);
    EXPECT_EQ(store.bureaus[0].name, "Tianhe Education Bureau");
    ASSERT_EQ(store.groups.size(), 1u);
    EXPECT_EQ(store.groups[0].scopeId, 880);
    ASSERT_EQ(store.schools.size(), 2u);
    EXPECT_EQ(store.schools[0].scopeId, 501);

    // The county's report is forwarded to every school of the city.
    main->GetList()->event.Fire(CListView::kOwnerTap, rows(main->GetList()->listView)[0], main->GetList());
    harness.steps(2);
    auto* viewed = running<vqOfficialDocDetailScene>();
    ASSERT_NE(viewed, nullptr);
    // The attachment rows are counted only once the waiting box is gone.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_EQ(viewed->GetAttachmentRows()->count(), 1u);
    viewed->GetActionPanel()->FindByName("Button_81")->event.Fire(vqEvents::kClicked, nullptr, nullptr);
    harness.steps(2);
    auto* forward = running<vqOfficialDocDetailScene>();
    // The forward opens in the same class of scene as the viewed document, so running<>() would
    // return the old one if nothing had opened. Comparing the pointers tells them apart.
    ASSERT_NE(forward, viewed);
    // Item 4 is the folder in which the compose test looks up a single school. Chosen itself it
    // covers the folder's schools: the sent record below has the scope ids 501 and 502.
    forward->onSelected(nullptr, {4});
    // The bureau adds its own cover letter, which goes up before the forward is sent.
    const std::string file = (harness.home().dataRoot() / "cover.pdf").string();
    std::ofstream(file) << "%PDF-1.4 cover letter";
    std::string picked;
    int size = 0;
    // The name put into picked identifies the copy from here on: it is what gets attached, and
    // "imfile:" plus that name is the reference under which the uploaded object is looked up.
    ASSERT_TRUE(GetAppFolderServices().DupFileToDownloadDir(file, &picked, &size, "imfile", false));
    ASSERT_TRUE(forward->AttachPickedFile(picked.c_str(), "cover.pdf"));
    ASSERT_TRUE(forward->Send());
    // All three conditions are needed. The upload shows a box of its own, so waiting for just any
    // box would end while "@msg_uploadingrsc" is still the last text, before the send has been
    // answered.
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::vector<std::string> texts = dialogs.boxTexts();
        return !dialogs.waitingShown && !texts.empty() && texts.back() != "@msg_uploadingrsc";
    }));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_detail_sendsuccess");
    EXPECT_TRUE(objects.object("imfile:" + picked).has_value()) << "the cover letter was uploaded first";
    // The result box has to be answered before the scenes close. The main scene found afterwards
    // is the same object as before, so main stays usable.
    dialogs.press(vqAnswers::kOk);
    harness.steps(3);
    ASSERT_EQ(running<vqOfficialDocMainScene>(), main) << "the forward and the viewed document closed";
    ASSERT_TRUE(harness.stepUntil([&] { return main->GetPending() == 0; })) << "the list reloads on return";

    // The received list held one title, so the count of three shows that the sent list has
    // arrived: the new forward and the two older documents. A pending count of zero alone would
    // not tell the two lists apart.
    main->GetTabButton(vqOfficialDocMainScene::kSentTab)->event.Fire(vqEvents::kClicked, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return main->GetPending() == 0 && main->GetRecords().size() == 3; }));
    // titles() reads the rows on screen and not the records, so the harness runs once more in
    // between.
    harness.step();
    EXPECT_EQ(titles(main), (std::vector<std::string>{"Tianhe district quarterly report", "Teaching research week",
                                                      "Winter term safety arrangements"}));
    const vqOfficialDocInfo& sent = *main->GetRecords()[0];
    // Record 0 is the newest, the forward; it refers back to the report by document id 3.
    EXPECT_EQ(sent.refDocId, 3);
    EXPECT_EQ(sent.prefix, GetRscString("@officialdoc_detail_forward", ""));
    EXPECT_EQ(sent.scopeIds(true), (std::vector<int>{501, 502}));
    EXPECT_NE(sent.attach.find("cover.pdf"), std::string::npos) << sent.attach;
    // The attachments are searched as raw text: an entry still flagged as a draft would be one
    // whose file had not gone up.
    EXPECT_EQ(sent.attach.find("draft\":true"), std::string::npos) << "nothing is left to upload";
    EXPECT_EQ(main->GetRecords()[2]->scope.size(), 4u) << "three institutions and one reader";
}

// The receiving side: the county bureau finds two documents of the city, one signed and one not,
// and signs the second.
TEST_F(DemoOfficialDoc, ACountyBureauSeesWhatTheCitySentIt) {
    vqOfficialDocMainScene* main = openAs("teacher.wang");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(vqOfficialDocData::getInstance()->instId, 440106);
    EXPECT_EQ(titles(main), (std::vector<std::string>{"Teaching research week", "Winter term safety arrangements"}));
    EXPECT_EQ(main->GetRecords()[1]->signer, 1001) << "signed by the county already";

    // The unsigned one opens, its receipts come from the platform, and the county signs it.
    std::shared_ptr<vqOfficialDocInfo> unsigned_ = main->GetRecords()[0];
    main->GetList()->event.Fire(CListView::kOwnerTap, rows(main->GetList()->listView)[0], main->GetList());
    harness.steps(2);
    auto* detail = running<vqOfficialDocDetailScene>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    ASSERT_NE(detail->GetActionPanel(), nullptr);
    detail->GetActionPanel()->FindByName("Button_81_0")->event.Fire(vqEvents::kClicked, nullptr, nullptr);
    // Signing changes the record the list already holds, which the test keeps through its shared
    // pointer. This shows only the client's side; the reload further down asks the platform.
    ASSERT_TRUE(harness.stepUntil([&] { return unsigned_->signer == 1001; }));
    harness.director().popScene();
    harness.steps(2);
    // Asks the list for its newest entries again, so that the signer checked next comes from a new
    // reply.
    main->GetList()->event.Fire(CListView::kShowPrev, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return main->GetPending() == 0 && main->GetRecords().size() == 2; }));
    EXPECT_EQ(main->GetRecords()[0]->signer, 1001) << "the platform kept the sign";
}

// Composes a document for one school, previews and sends it, then changes that bureau's choice of
// administrator for another school.
TEST_F(DemoOfficialDoc, TheCityBureauComposesADocumentAndSetsASchoolsAdministrator) {
    // Ends the background thread that may be running and creates one with new download and upload
    // caches, before the sign-in and the upload that needs it.
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqOfficialDocMainScene* main = openAs("teacher.li");
    ASSERT_NE(main, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(main->GetComposeButton()));
    auto* editor = running<vqOfficialDocEditScene>();
    ASSERT_NE(editor, nullptr);
    const int school = pickerIdOf(editor, 4, "Quillan Demo School, East Campus");
    ASSERT_NE(school, 0);
    editor->onSelected(nullptr, {school});
    editor->GetTitleEdit()->SetPlainText("Spring term timetable");
    // The new item is appended, so back() is the one just added. The cast below is unchecked and
    // relies on items of kind 6 having a CLCEdit as their control.
    ASSERT_TRUE(editor->AddItem(6));
    static_cast<CLCEdit*>(editor->GetItems().back().control)->SetPlainText("Lessons start at eight");
    // The file as the platform's picker hands it over: a copy in the client's store of uploads.
    const std::string file = (harness.home().dataRoot() / "timetable.pdf").string();
    std::ofstream(file) << "%PDF-1.4 timetable";
    std::string picked;
    int size = 0;
    ASSERT_TRUE(GetAppFolderServices().DupFileToDownloadDir(file, &picked, &size, "imfile", false));
    ASSERT_TRUE(editor->Attach(picked.c_str(), "timetable.pdf"));
    ASSERT_TRUE(editor->Next());
    harness.steps(2);
    auto* preview = running<vqOfficialDocDetailScene>();
    ASSERT_NE(preview, nullptr);
    // Preview, viewing and forwarding share one scene class, so the mode is what proves that
    // Next() led to the preview.
    ASSERT_EQ(preview->GetMode(), vqOfficialDocDetailScene::kPreview);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    // Emptied so that the last box text seen by the wait can only come from this send.
    dialogs.boxes.clear();
    ASSERT_TRUE(preview->Send());
    // The attachment uploads behind its box, then the document is sent.
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::vector<std::string> texts = dialogs.boxTexts();
        return !dialogs.waitingShown && !texts.empty() && texts.back() != "@msg_uploadingrsc";
    }));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_detail_sendsuccess");
    dialogs.press(vqAnswers::kOk);
    harness.steps(3);
    ASSERT_EQ(running<vqOfficialDocMainScene>(), main) << "the preview and the editor closed";
    ASSERT_TRUE(harness.stepUntil([&] { return main->GetPending() == 0; }));
    main->GetTabButton(vqOfficialDocMainScene::kSentTab)->event.Fire(vqEvents::kClicked, nullptr, nullptr);
    // Three again: two seeded documents and this one. The forward sent by the first test is not
    // among them, since each test has a platform of its own.
    ASSERT_TRUE(harness.stepUntil([&] { return main->GetPending() == 0 && main->GetRecords().size() == 3; }));
    const vqOfficialDocInfo& sent = *main->GetRecords()[0];
    EXPECT_EQ(sent.title, "Spring term timetable");
    EXPECT_EQ(sent.scopeIds(true), std::vector<int>{502});
    EXPECT_NE(sent.cont.find("Lessons start at eight"), std::string::npos);
    // The stored attachment must not carry a path of the sender's data folder, which would mean
    // nothing to a receiver.
    EXPECT_EQ(sent.attach.find(harness.home().dataRoot().string()), std::string::npos) << sent.attach;
    EXPECT_EQ(sent.attach.find("draft\":true"), std::string::npos) << "nothing is left to upload";
    EXPECT_TRUE(objects.object("imfile:" + picked).has_value())
        << "the attachment was uploaded before sending";

    // The administrators: the city bureau, its research group and the school, whose administrator the
    // bureau hands to another teacher.
    ASSERT_NO_FATAL_FAILURE(click(main->GetAdminButton()));
    auto* admins = running<vqOfficialDocAdminList>();
    ASSERT_NE(admins, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return admins->GetPending() == 0 && !dialogs.waitingShown; }));
    EXPECT_EQ(admins->GetGroupIds(), std::vector<int>{880});
    ASSERT_EQ(rows(admins->GetList()->listView).size(), 3u);
    // Rows count from zero, so 2 is the third row, the school with institution id 501.
    ASSERT_TRUE(admins->OpenRow(2));
    harness.steps(2);
    auto* manager = running<vqOfficialDocManagerScene>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetInstId(), 501);
    EXPECT_EQ(manager->GetAdminUserId(), 1002);
    manager->ChooseAdmin();
    // The selector is awaited instead of expected after a fixed number of steps.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqOfficialDocUserSelectScene>() != nullptr; }));
    auto* select = running<vqOfficialDocUserSelectScene>();
    const std::vector<vqPickerUserInfo>& members = manager->GetMembers();
    const auto wang = std::find_if(members.begin(), members.end(),
                                   [](const vqPickerUserInfo& member) { return member.userId == 1001; });
    // Select() takes a position in the member list, not a user id, so the iterator is turned into
    // an index below. A missing member would give an index one past the last.
    ASSERT_NE(wang, members.end());
    dialogs.boxes.clear();
    select->Select(static_cast<int>(wang - members.begin()));
    // The boxes were cleared just before, so a non-empty list means this change has been answered.
    ASSERT_TRUE(harness.stepUntil([&] { return !select->IsSending() && !dialogs.boxes.empty(); }));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_admin_ok");
    dialogs.press(vqAnswers::kOk);
    harness.steps(2);
    ASSERT_EQ(running<vqOfficialDocManagerScene>(), manager);
    // This is the open scene's own value; the steps below confirm it with the platform.
    EXPECT_EQ(manager->GetAdminUserId(), 1001);

    // Back on the list, the platform names the new administrator.
    harness.director().popScene();
    harness.steps(2);
    ASSERT_TRUE(harness.stepUntil([&] { return admins->GetPending() == 0 && !dialogs.waitingShown; }));
    ASSERT_TRUE(admins->OpenRow(2));
    harness.steps(2);
    ASSERT_NE(running<vqOfficialDocManagerScene>(), nullptr);
    // The earlier manager scene was popped, so its pointer is not used again; the scene opened
    // anew is fetched instead.
    EXPECT_EQ(running<vqOfficialDocManagerScene>()->GetAdminUserId(), 1001);
}

}  // namespace
