/*
 * Follows a head teacher through three ways of adding people to a class: a form filled in by hand,
 * a pick from the school's teachers and a spreadsheet import. The fixture signs in, opens the
 * member list of class 601 and goes on to the add screen, then reaches controls by name and clicks
 * them by firing their event. Each test notes how many members are shown, makes its change and
 * compares the count after returning to the same list scene, which must therefore stay on the
 * director's stack. Answers arrive over later frames, so the waits combine the helper's count of
 * waiting requests with a result that can be seen.
 */
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "features/classmgr/append/vqClassMgrAppendScene.h"
#include "features/classmgr/append/vqClassMgrImportResultScene.h"
#include "features/classmgr/append/vqClassMgrImportScene.h"
#include "features/classmgr/append/vqClassMgrRegScene.h"
#include "features/classmgr/picker/vqClassMgrTeacherPicker.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrListScene.h"
#include "features/classmgr/vqClassManagementRegistration.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/schoolmgr/vqSchoolLayoutTools.h"
#include "testing/ListRows.h"
#include "testing/PickerRows.h"
#include "testing/ScopedService.h"
#include "testing/SpreadsheetFiles.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class DemoClassAddMembers : public vqtest::DemoNoticesShell {
protected:
    // Passes a null root through, so nested lookups such as in(in(root, "fang1"), "dianji") end in
    // null when a name is missing, and click reports that as a failed assertion.
    static CLCBase* in(CLCBase* root, const char* name) { return root ? root->FindByName(name) : nullptr; }
    static CLCBase* rootOf(CEasyScene* screen) { return static_cast<CLCBase*>(screen->rootControl); }
    void click(CLCBase* control) {
        // A failed assertion leaves this helper but not the test that called it, so callers still
        // check the screen or result they expect next.
        ASSERT_NE(nullptr, control);
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    }
    // Also true before a request has gone out, so the waits pair it with a sign of the result,
    // such as a visible panel or a changed member count.
    bool settled() { return vqClassMgrHelper::GetWaitingCount() == 0; }
    vqClassMgrListScene* openMembers(int mode) {
        vqJson json;
        // The class record is written out here, so the screen gets its class from this text and
        // not from the zone list.
        json.parse(R"({"zone_id":601,"school_zone_id":501,"grade":3,"name":"Primary 3, Class 1",
            "headmaster_user_id":1001})");
        cocos2d::CCDirector::sharedDirector()->pushScene(
            vqClassMgrListScene::scene(mode, CClassMgrClassInfo::createWithJson(&json)));
        harness.step();
        auto* members = running<vqClassMgrListScene>();
        EXPECT_NE(nullptr, members);
        // The null check inside the condition is needed because the EXPECT above reports a missing
        // screen and goes on. Waiting for shown ids gives the tests a filled list to take their
        // first count from.
        EXPECT_TRUE(
            harness.stepUntil([&] { return settled() && members && !members->ShownMemberIds().empty(); }));
        return members;
    }
    // Class 601's member list, seen by its head teacher.
    vqClassMgrListScene* openMembersAsHeadTeacher(int mode) {
        // These are EXPECTs because googletest's ASSERT macros cannot be used in a function that
        // returns a value. The order matters: the zone list is read as the signed-in teacher, and
        // class 601 must be in it before its members are opened.
        EXPECT_TRUE(signIn("teacher.wang", "teach123"));
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
        return openMembers(mode);
    }
    vqClassMgrAppendScene* openAddMembers(vqClassMgrListScene* members) {
        click(in(rootOf(members), "Button_100"));
        return running<vqClassMgrAppendScene>();
    }

    // The texts of a list's rows under the name, in list order.
    static std::vector<std::string> rowTexts(CLCListView* list, const char* name) {
        std::vector<std::string> texts;
        // Rows that have no text under the name are left out, so the answer can be shorter than
        // the list and its indexes need not be row numbers.
        for (CLCBase* row : vqtest::ListRowControls(list)) {
            if (auto* text = FindChildAs<CLCText>(row, name))
                texts.push_back(text->text);
        }
        return texts;
    }

    vqClassManagementRegistration classManagement;
    vqUploadBatchProvider uploadBatches;
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{&uploadBatches};
    vqSchoolLayoutTools layoutTools;
    vqtest::ScopedService<vqSchoolManagementServices> layoutRegistered{layoutTools};
};

TEST_F(DemoClassAddMembers, AHeadTeacherAddsAPupilByHandAndFindsItInTheList) {
    vqClassMgrListScene* members = openMembersAsHeadTeacher(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, members);
    // Counted before the change, so the test asks for one more than this and does not depend on
    // how many pupils the demo data holds.
    const size_t before = members->ShownMemberIds().size();
    vqClassMgrAppendScene* entry = openAddMembers(members);
    ASSERT_NE(nullptr, entry);
    click(in(in(rootOf(entry), "fang1"), "dianji"));
    auto* byHand = running<vqClassMgrRegScene>();
    ASSERT_NE(nullptr, byHand);
    // The two fields are looked up below "xs", so controls of the same name elsewhere on the
    // screen cannot be taken for them.
    CLCBase* form = in(rootOf(byHand), "xs");
    dynamic_cast<CLCEdit*>(in(form, "shuru"))->SetText("Xiaohong");
    dynamic_cast<CLCEdit*>(in(form, "muq"))->SetText("13912345678");
    click(in(in(rootOf(byHand), "dil"), "qur"));
    CLCBase* result = in(rootOf(byHand), "hui");
    // Both parts are needed: no waiting request could also mean that none was sent yet, and the
    // panel's text is read right after this.
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && result->isVisible(); }));
    EXPECT_EQ("Xiaohong", dynamic_cast<CLCText*>(in(result, "_UserNickName"))->text);

    // Back on the member list the new pupil is among the class's pupils.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    // Compares the instance, not just the type: the count below is read through the pointer taken
    // at the start.
    ASSERT_EQ(members, running<vqClassMgrListScene>());
    EXPECT_TRUE(
        harness.stepUntil([&] { return settled() && members->ShownMemberIds().size() == before + 1; }));
}

TEST_F(DemoClassAddMembers, AHeadTeacherPicksATeacherOfTheSchoolIntoTheClass) {
    vqClassMgrListScene* members = openMembersAsHeadTeacher(vqClassMgrListScene::kTeacherMode);
    ASSERT_NE(nullptr, members);
    const size_t before = members->ShownMemberIds().size();
    vqClassMgrAppendScene* entry = openAddMembers(members);
    ASSERT_NE(nullptr, entry);
    click(in(in(rootOf(entry), "fang2"), "dianji"));
    auto* picker =
        static_cast<vqPickerScene*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData());
    ASSERT_NE(nullptr, picker);
    // The picker opens before its teachers are there, so its rows are awaited before the root's
    // children are read.
    ASSERT_TRUE(harness.stepUntil([&] { return settled() && !vqtest::PickerRowNames(picker).empty(); }));
    cocos2d::CCArray* offered = picker->GetRoot()->children;
    ASSERT_TRUE(offered && offered->count() > 0);
    // Takes the first teacher offered, so no particular id from the demo data is needed. The count
    // check above keeps this index valid.
    const int chosen = static_cast<vqPickerNode*>(offered->objectAtIndex(0))->id;
    // The selection is handed straight to the picker's check, without tapping a row. False is the
    // expected answer here even for a good choice; the picker stays open while the platform is
    // asked, which is why the loop below pops two screens, the picker and the add screen.
    EXPECT_FALSE(entry->GetTeacherPicker()->validateSelection(picker, {chosen}));
    // Once the platform answered, the member list shows the teacher on return.
    ASSERT_TRUE(harness.stepUntil([&] { return settled(); }));
    for (int screens = 0; screens < 2; ++screens) {
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    ASSERT_EQ(members, running<vqClassMgrListScene>());
    EXPECT_TRUE(
        harness.stepUntil([&] { return settled() && members->ShownMemberIds().size() == before + 1; }));
}

// The head teacher fills in the platform's template on the computer, picks it on the import screen and
// imports it: the rows that could not be added are shown with the platform's reason, the others are in the
// member list on return.
TEST_F(DemoClassAddMembers, AHeadTeacherImportsAFilledInSpreadsheetAndFindsItsPupilsInTheList) {
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqClassMgrListScene* members = openMembersAsHeadTeacher(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, members);
    const size_t before = members->ShownMemberIds().size();
    vqClassMgrAppendScene* entry = openAddMembers(members);
    ASSERT_NE(nullptr, entry);
    click(in(in(rootOf(entry), "fang1"), "daoru"));
    auto* import = running<vqClassMgrImportScene>();
    ASSERT_NE(nullptr, import);
    const std::string file = (harness.home().dataRoot() / "Class list.xlsx").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the import screen is given its path. Of the three pupils, Xiaoyu has the bad phone
    // number "12345" under Mother; the other two each have an eleven-digit number for one parent.
    std::ofstream(file, std::ios::binary)
        << vqtest::XlsxOfRows({{"Name", "Gender", "Father", "Mother", "Guardian"},
                               {"Xiaoming", "1", "13911112222"},
                               {"Xiaoyu", "2", "", "12345"},
                               {"Xiaofang", "2", "", "13922223333"}});
    ASSERT_TRUE(import->SetReturnFileName(file.c_str()));
    // The picked file goes up to the object store before it can be imported.
    vqtest::DemoObjectStore objects{platform};
    ASSERT_TRUE(harness.stepUntil([&] {
        // Ticked inside the condition so that the transfers get a turn on each pass of the wait.
        vqtest::DemoObjectStore::tick(*stores);
        // A name alone could belong to a file still on its way, and an idle upload alone could
        // mean that nothing was picked yet.
        return !import->GetPickedFile().empty() && !import->IsUploading();
    }));
    EXPECT_TRUE(objects.object("imfile:" + import->GetPickedFile()).has_value());
    click(in(in(rootOf(import), "xiazai"), "upload"));
    vqClassMgrImportResultScene* results = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        // Fetched anew on each pass, as the result screen appears some frames after the click. A
        // filled success list shows that the answer has been laid out, so both lists can be read
        // below.
        results = running<vqClassMgrImportResultScene>();
        return results && !vqtest::ListRowControls(results->GetSuccessList()).empty();
    }));
    EXPECT_EQ((std::vector<std::string>{"Xiaoyu"}), rowTexts(results->GetFailureList(), "name"));
    EXPECT_EQ((std::vector<std::string>{"The mother's phone is not a mobile number."}),
              rowTexts(results->GetFailureList(), "xinxi"));
    // The accepted pupils keep the spreadsheet's order, with the refused middle row left out.
    EXPECT_EQ((std::vector<std::string>{"Xiaoming", "Xiaofang"}),
              rowTexts(results->GetSuccessList(), "name"));

    // "Done" leads back to the member list past the screens between, and the list holds the two pupils.
    click(in(in(rootOf(results), "anniu"), "button"));
    // No popScene is called here: the button itself has to lead back, and the comparison asks for
    // the very list scene opened at the start.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMgrListScene>() == members; }));
    // Three rows less the refused one leave two new pupils, hence before + 2.
    EXPECT_TRUE(
        harness.stepUntil([&] { return settled() && members->ShownMemberIds().size() == before + 2; }));
}

}  // namespace
