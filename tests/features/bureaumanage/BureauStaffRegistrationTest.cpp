/*
 * Checks the page that registers a new staff member for a phone number already at hand. The
 * fixture puts the number into a record and opens the page with it; submit() types a name and
 * presses the button. The tests then look at the recorded request, the dialogs, the pop-up and the
 * record's done flag, which together show whether the registration counted. submit() does not wait
 * for a reply, so a test that expects one steps the harness itself.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/adding/vqBureauOnlineTeacherRegScene.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "tests/features/bureaumanage/BureauTestSupport.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bureautest::kBureau;
using vqtest::jsonReply;

constexpr const char* kRegisterPath = "/platform/import/importmembertoedu";
constexpr const char* kTexts = R"({"RscStrings": {"bureaMgr_username": "Login: %s"},
 "MsgStrings": {"class_mgr_input_username": "Type the name", "msg_invalidnickname": "Invalid name",
  "class_mgr_error_teacher_phoneno": "Bad phone", "class_mgr_input_phone": "Type the phone"}})";

class StaffRegistration : public bureautest::BureauFixture {
protected:
    void SetUp() override {
        signInBureauUser(4, kTexts);
        server.on("POST", kRegisterPath, jsonReply(R"({"result":0,"data":{"member_info":{"id":5001}}})"));
        // The record is both input and result: its text supplies the phone number, and its done
        // flag tells the tests whether a registration was accepted. It has to exist before open()
        // hands it to the scene.
        record.reset(vqSchoolMngData::create());
        record->text = "+8613812345678";
    }
    vqBureauOnlineTeacherRegScene* open() {
        cocos2d::CCScene* scene = vqBureauOnlineTeacherRegScene::scene(record.get());
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqBureauOnlineTeacherRegScene*>(scene->getUserObject());
    }
    // Looks both controls up by name at each call, so it can be used repeatedly on the same page.
    void submit(const char* name) {
        dynamic_cast<CLCEdit*>(named("TextField_88"))->SetText(name);
        click(dynamic_cast<CLCBase*>(named("Button_111")));
        harness.steps(2);
    }
    CLCCheckButton* box(const char* name) { return dynamic_cast<CLCCheckButton*>(named(name)); }

    cocos2d::CCRetained<vqSchoolMngData> record;
};

TEST_F(StaffRegistration, TheNameIsCheckedAndThePhoneSentAsWritten) {
    // The refused names are empty, too short, contain a space or run to eleven letters; ten
    // letters pass. The accepted name stands last because the cases share one page, and an
    // accepted registration is not meant to be sent again from it.
    struct Case {
        const char* name;
        const char* told;  // null: sent
    } const cases[] = {{"", "Type the name"}, {"A", "Invalid name"}, {"Lu Yan", "Invalid name"},
                       {"ABCDEFGHIJK", "Invalid name"}, {"ABCDEFGHIJ", nullptr}};
    ASSERT_NE(nullptr, open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        const size_t sent = server.requestsTo(kRegisterPath).size();
        submit(c.name);
        if (c.told) {
            EXPECT_EQ(std::vector<std::string>{c.told}, dialogs.boxTexts());
            // A refused name must be stopped on the page, so the number of requests stays as it
            // was.
            EXPECT_EQ(sent, server.requestsTo(kRegisterPath).size());
            continue;
        }
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRegisterPath).size() == sent + 1; }));
        const auto request = server.requestsTo(kRegisterPath).back();
        EXPECT_EQ(c.name, request.formValue("name"));
        // The plus sign has to survive the form encoding, where a bare one would be read as a
        // space.
        EXPECT_EQ("+8613812345678", request.formValue("phone"));
        // No box was touched, so this is the value of the box ticked at the start, CheckBox_9.
        EXPECT_EQ("1", request.formValue("gender"));
        EXPECT_EQ(std::to_string(kBureau), request.formValue("zone_id"));
    }
}

// The two boxes exclude each other, and a choice made earlier does not survive leaving the page
// and coming back.
TEST_F(StaffRegistration, TheGenderStartsAtTheFirstBoxOnEveryDisplay) {
    ASSERT_NE(nullptr, open());
    EXPECT_TRUE(box("CheckBox_9")->checked);
    tap(box("CheckBox_7"));
    harness.steps(2);
    EXPECT_FALSE(box("CheckBox_9")->checked);
    EXPECT_TRUE(box("CheckBox_7")->checked);
    // Covering the page with another scene and removing it displays the same page again, without
    // building a new one.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.steps(2);
    EXPECT_TRUE(box("CheckBox_9")->checked);
    EXPECT_FALSE(box("CheckBox_7")->checked);
}

// A registration the platform accepted made the account, whether or not the reply describes it.
TEST_F(StaffRegistration, AnAcceptedRegistrationWithoutDataStillCountsOnce) {
    server.on("POST", kRegisterPath, jsonReply(R"({"result":0})"));
    vqBureauOnlineTeacherRegScene* page = open();
    ASSERT_NE(nullptr, page);
    submit("LuYan");
    // The pop-up object can be asked for before it is shown; having a parent is the sign that it
    // is on display.
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetPopup()->getParent() != nullptr; }));
    EXPECT_TRUE(record->done);
    EXPECT_EQ("LuYan", dynamic_cast<CLCText*>(page->GetPopup()->FindByName("Label_29"))->text);
    // The reply named no account, so the login shown has to come from the phone number in the
    // record.
    EXPECT_EQ("Login: +8613812345678", dynamic_cast<CLCText*>(page->GetPopup()->FindByName("Label_29_0"))->text);
    // A second press after the acceptance must send nothing, as the account exists by now. The
    // steps leave time for a stray request to be recorded before the count.
    submit("LuYan");
    harness.steps(3);
    EXPECT_EQ(1u, server.requestsTo(kRegisterPath).size());
}

// The dialog marks the point at which the refusal has been handled. Only then do the unset flag
// and the pop-up without a parent mean that nothing was taken as registered.
TEST_F(StaffRegistration, ARefusalKeepsThePageForAnotherTry) {
    server.on("POST", kRegisterPath, jsonReply(R"({"result":1,"msg":"Taken"})"));
    vqBureauOnlineTeacherRegScene* page = open();
    ASSERT_NE(nullptr, page);
    submit("LuYan");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_FALSE(record->done);
    EXPECT_EQ(nullptr, page->GetPopup()->getParent());
}

}  // namespace
