/*
 * These tests walk the registration, class joining and personal information screens by tapping and
 * typing, and compare the result with the screens, the message boxes and the platform's database.
 * The fixture's helpers build on one another: waitFor finds the running screen, type uses tap, and
 * openForm followed by submitForm carries a new parent up to the point where the tests differ.
 * Replies come while the harness steps, so a screen is awaited before it is read. Tests that
 * measure the scene stack first put an empty scene at its bottom. Services the screens look up are
 * registered by scoped objects that live as long as the fixture or the test.
 */
#include "app/areas/vqAreaList.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/public/vqAvatarReduction.h"
#include "features/classmgr/vqClassShareLink.h"
#include "features/login/registration/vqRegisterBindChildInClassScene.h"
#include "features/login/registration/vqRegisterInputPhoneNoScene.h"
#include "features/login/registration/vqRegisterJoinClassByNoScene.h"
#include "features/login/registration/vqRegisterJoinClassByPhoneScene.h"
#include "features/login/registration/vqRegisterJoinClassScene.h"
#include "features/login/registration/vqRegisterJoinClassSuccessScene.h"
#include "features/login/registration/vqRegisterSPScene.h"
#include "features/login/registration/vqRegisterSameNameScene.h"
#include "features/login/registration/vqRegisterSelectIdentityScene.h"
#include "features/login/registration/vqRegisterSuccessScene.h"
#include "features/login/registration/vqRegisterSupplementScene.h"
#include "features/login/registration/vqMdfPersonalInfoSelectScene.h"
#include "features/login/vqLoginFeature.h"
#include "features/mysetup/home/vqMySetupHomeScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "runtime/vqEventIds.h"
#include "testing/FakePickPeers.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/scene/viewers/CImageClipScene.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/vqScrollView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// This phone leads to class 601, "Primary 3, Class 1". The two parents' phones below become the
// login names of accounts that the tests create.
constexpr const char* kHeadTeacherPhone = "13900001001";
constexpr const char* kParentPhone = "13800002222";
constexpr const char* kOtherParentPhone = "13800003333";
// One password serves both accounts of a registration: submitForm types it twice, and the first
// test signs in with it as the pupil and as the parent.
constexpr const char* kPassword = "fresh-pass1";

// A parent registers a pupil and a parent account through the head teacher's phone, from the identity
// screen to the success screen, and both accounts then sign in.
class DemoRegistration : public vqtest::DemoPlatformSession {
protected:
    // The resource root belongs to a shared object that outlives the fixture, so the old value is
    // kept here and put back by the destructor.
    DemoRegistration() {
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~DemoRegistration() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }
    // The texts are installed before the base class sets up the session. The tests compare against
    // them literally, so changing a value here changes what they must expect.
    void SetUp() override {
        installTextTables(
            R"({"RscStrings":{"btntxt_common_none":"None","common_zhishu":"direct","reg_joinclass_success":"In the class",)"
            R"("reg_contact_headmaster3":"Waiting for the teacher"},)"
            R"("MsgStrings":{"msg_reg_is_join_class":"Join %s?"}})");
        DemoPlatformSession::SetUp();
    }

    // The cast is unchecked: a scene pushed by these tests must hold a CEasyScene pointer as its
    // user data. The plain root scene holds none, which gives null.
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    // Taps the middle of the widget, worked out in its own coordinates and converted to the
    // window's. The extra step lets the tap take effect before the caller goes on. The widget has
    // to lie inside the window, see showRow.
    void tap(cocos2d::CCNode* widget) {
        ASSERT_NE(widget, nullptr);
        const cocos2d::CCSize& size = widget->getContentSize();
        harness.tap(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // Looks the name up in the running screen, so a screen must be running; call waitFor after a
    // change of screen.
    void tap(const char* name) { ASSERT_NO_FATAL_FAILURE(tap(running()->GetWidget(nullptr, name))); }
    // The tap gives the field the focus, without which the typed text has no target. Reading the
    // text back catches a field that drops or limits characters, and it also means that the field
    // must be empty beforehand.
    void type(const char* name, const char* text) {
        ASSERT_NO_FATAL_FAILURE(tap(name));
        harness.typeText(text);
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(running()->GetWidget(nullptr, name));
        ASSERT_EQ(std::string(field->getStringValue()), text);
    }
    template <typename Screen>
    Screen* waitFor() {
        // The result of the wait is dropped on purpose: after a timeout the cast below gives null,
        // and the caller's assertion can add the last message box to its report.
        harness.stepUntil([&] { return dynamic_cast<Screen*>(running()) != nullptr; });
        return dynamic_cast<Screen*>(running());
    }

    // From the identity screen through the head teacher's phone to the form of the teacher's class.
    void openForm() {
        // The empty scene stays at the bottom of the stack, so the screens above it can all be
        // popped; the first test ends by finding just this one left.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        harness.director().pushScene(vqRegisterSelectIdentityScene::scene());
        harness.step();
        ASSERT_NE(waitFor<vqRegisterSelectIdentityScene>(), nullptr);

        // The consent box has to be ticked before the button, which otherwise would not lead to
        // the phone screen.
        ASSERT_NO_FATAL_FAILURE(tap("CheckBox_29"));
        ASSERT_NO_FATAL_FAILURE(tap("Button_42"));
        ASSERT_NE(waitFor<vqRegisterInputPhoneNoScene>(), nullptr) << "the ticked consent leads on";

        ASSERT_NO_FATAL_FAILURE(type("TextField_35", kHeadTeacherPhone));
        ASSERT_NO_FATAL_FAILURE(tap("Button_25"));
        auto* form = waitFor<vqRegisterSPScene>();
        ASSERT_NE(form, nullptr) << "the teacher heads one class: its form opens at once";
        EXPECT_EQ(form->GetClassName(), "Primary 3, Class 1");
        EXPECT_EQ(form->GetMode(), 2);
        // The form is filled in after the waiting box has gone, so that it does not take the taps.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    }
    // A girl of that name, the phone, the password twice, the code the demo sends and "mother".
    void submitForm(const char* name, const char* phone) {
        // Needs the form that openForm leaves on screen. The order counts: the phone must be typed
        // before the code is requested for it, and the code before the form is sent.
        ASSERT_NO_FATAL_FAILURE(type("TextField_31", name));
        // Chooses the gender that the database stores as 2.
        ASSERT_NO_FATAL_FAILURE(tap("CheckBox_84"));
        ASSERT_NO_FATAL_FAILURE(type("TextField_32", phone));
        ASSERT_NO_FATAL_FAILURE(type("TextField_33", kPassword));
        ASSERT_NO_FATAL_FAILURE(type("TextField_34", kPassword));
        // Asks for the code to be sent to the phone typed above.
        ASSERT_NO_FATAL_FAILURE(tap("Button_67"));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        // The message after the check is evaluated only if the check fails, that is when there is
        // a box, so back() is not called on an empty list.
        ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
        ASSERT_NO_FATAL_FAILURE(type("TextField_30", "2468"));
        ASSERT_NO_FATAL_FAILURE(tap("CheckBox_132"));
        // Sends the form without waiting for the answer, because the next screen depends on the
        // name: a new name leads to the success screen, one already in the class to the same-name
        // screen.
        ASSERT_NO_FATAL_FAILURE(tap("Button_68"));
    }

    // Scrolls the personal information until the row's middle is in the middle of the window.
    void showRow(vqRegisterSupplementScene* screen, const char* name) {
        // A tap on a row outside the window would miss it, so the content is moved first. With a
        // view 800 high, the wanted height is 400; a row whose middle is at 150 is 250 too low,
        // and an offset of -600 becomes -350, which lifts the row by just that much.
        auto* scroll = dynamic_cast<CLCScrollView*>(screen->FindControl("ScrollView_46"));
        ASSERT_NE(scroll, nullptr);
        CLCBase* row = screen->GetRow(name);
        const cocos2d::CCPoint middle = scroll->convertToNodeSpace(
            row->convertToWorldSpace(cocos2d::CCPoint(0, row->getContentSize().height / 2)));
        const float wanted = scroll->getContentSize().height / 2;
        const cocos2d::CCPoint offset = scroll->scrollView->getContentOffset();
        scroll->SetContentOffset(cocos2d::CCPoint(offset.x, offset.y + wanted - middle.y), false);
        harness.step();
    }

    std::string resourceRoot;
    // The list of same-name pupils is made of the widget library's controls.
    vqClassShareLink classLinks;
    // Members are destroyed in reverse order, so declaring the registration after its service ends
    // the registration before the service goes. The pair below follows the same rule.
    vqtest::ScopedService<vqClassManagementServices> classLinksRegistered{classLinks};
    // The personal information shows areas of the session's area list.
    vqSessionDataStores sessionData;
    vqtest::ScopedService<vqSessionDataServices> sessionDataRegistered{sessionData};
};

TEST_F(DemoRegistration, AParentRegistersAPupilThroughTheHeadTeachersPhoneAndBothSignIn) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    ASSERT_NO_FATAL_FAILURE(submitForm("Zoe", kParentPhone));

    auto* success = waitFor<vqRegisterSuccessScene>();
    ASSERT_NE(success, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
    // The outcome is copied, as the pupil's login name is still needed after the success screen
    // has been closed.
    const vqRegisterSuccessScene::Outcome outcome = success->GetOutcome();
    // Kind 1 stands here for a pupil and parent registered together; binding a pupil who already
    // exists gives 2, as the next test shows.
    EXPECT_EQ(outcome.kind, 1);
    EXPECT_TRUE(outcome.admitted) << "the seeded class admits at once";
    EXPECT_EQ(outcome.parentLoginName, kParentPhone);
    // A path that leads nowhere, or to something other than a label, gives "(missing)", so the
    // comparison fails with a readable text instead of following a null pointer.
    auto label = [&](std::initializer_list<const char*> path) {
        auto* shown = dynamic_cast<cocos2d::ui::Label*>(success->Find(path));
        return shown ? std::string(shown->getStringValue()) : std::string("(missing)");
    };
    EXPECT_EQ(label({"ScrollView_34", "Panel_122", "Panel_34", "UserNickphone"}), outcome.pupilLoginName);
    EXPECT_EQ(label({"ScrollView_34", "Panel_40", "Label_41"}), "In the class");
    EXPECT_EQ(label({"ScrollView_34", "Panel_1", "banz_0", "UserNickName"}), "Wang Fang")
        << "the head teacher's card is asked for as the new pupil";

    EXPECT_EQ(dbValue("SELECT class_id FROM users WHERE login_name = ?", {outcome.pupilLoginName}), "601");
    EXPECT_EQ(dbValue("SELECT gender FROM users WHERE login_name = ?", {outcome.pupilLoginName}), "2");
    // Joins the link with both accounts by login name, so a count of 1 proves that the new parent
    // and the new pupil are tied to each other, and tied once.
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM parents p JOIN users c ON c.id = p.child_id JOIN users a "
                      "ON a.id = p.parent_id WHERE c.login_name = ? AND a.login_name = ?",
                      {outcome.pupilLoginName, std::string(kParentPhone)}),
              "1");

    ASSERT_NO_FATAL_FAILURE(tap(success->Find({"ScrollView_34", "Panel_20", "Button_76"})));
    harness.step();
    // The one scene left is the empty root from openForm: the button closes the whole chain of
    // registration screens, not just the last.
    EXPECT_EQ(harness.director().getSceneStackCount(), 1) << "the road ends where it began";

    // The platform chose the pupil's login name, which is why it comes from the outcome, whereas
    // the parent signs in with the phone.
    EXPECT_TRUE(signIn(outcome.pupilLoginName, kPassword));
    EXPECT_TRUE(signIn(kParentPhone, kPassword));
}

// The class already has a pupil named Omar without a parent: the new parent proves Omar's password on the
// same-name screen's bind screen, the platform makes the parent's account alone and binds Omar to it.
TEST_F(DemoRegistration, ANewParentOfAPupilAlreadyInTheClassBindsItInsteadOfRegisteringASecondOne) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    ASSERT_NO_FATAL_FAILURE(submitForm("Omar", kOtherParentPhone));
    auto* same = waitFor<vqRegisterSameNameScene>();
    ASSERT_NE(same, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    // Pupil 2015 must be shown without a parent before the row is used, and the waiting box must
    // be gone for the tap to reach it.
    ASSERT_TRUE(harness.stepUntil([&] { return same->GetParentCount(2015) == 0 && !dialogs.waitingShown; }));
    auto* list = dynamic_cast<CLCListView*>(same->FindControl("ListView_19"));
    // A missing list and an empty row both end as null, so the one assertion below covers the two
    // cases.
    CLCBase* row = list ? CLCBase::AsControl(list->GetItemAt(0)) : nullptr;
    ASSERT_NE(row, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(row->FindByName("Button_82")));

    auto* bind = waitFor<vqRegisterBindChildInClassScene>();
    ASSERT_NE(bind, nullptr);
    // The field is found by its path inside the scroll view, so it is tapped and filled by hand;
    // type() looks names up without a path.
    cocos2d::ui::Widget* password = bind->GetWidgetIn("ScrollView_19", "Panel_1", "TextField_16");
    ASSERT_NO_FATAL_FAILURE(tap(password));
    // This is the existing pupil's own password, not the one the parent chose in the form.
    harness.typeText("pupil123");
    ASSERT_NO_FATAL_FAILURE(tap(bind->GetWidget(nullptr, "Button_27")));

    auto* success = waitFor<vqRegisterSuccessScene>();
    ASSERT_NE(success, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    // The login name is that of the pupil who was there before, not a newly made one.
    EXPECT_EQ(success->GetOutcome().kind, 2);
    EXPECT_EQ(success->GetOutcome().pupilLoginName, "pupil15");
    // The seeded pupil accounts for the 1; a second registration would have made it 2.
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM users WHERE name = 'Omar' AND role = 1", {}), "1")
        << "no second pupil of that name";
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM parents p JOIN users a ON a.id = p.parent_id "
                      "WHERE p.child_id = 2015 AND a.login_name = ?",
                      {std::string(kOtherParentPhone)}),
              "1");
    // The parent's account keeps the password from the form, although the pupil's password was
    // typed later on the bind screen.
    EXPECT_TRUE(signIn(kOtherParentPhone, kPassword));
}

// A signed-in parent joins the child's second class by its number: the platform names the class, takes the
// application for the child and leaves it to the head teacher, and the result says so.
TEST_F(DemoRegistration, ASignedInParentAppliesForTheChildByClassNumber) {
    ASSERT_TRUE(signIn("parent01", "parent123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // The child is 2001, who is in class 601 at this point.
    harness.director().pushScene(vqRegisterJoinClassByNoScene::scene(2001, 0));
    harness.step();
    ASSERT_NO_FATAL_FAILURE(type("TextField_35", "602"));
    ASSERT_NO_FATAL_FAILURE(tap("Button_25"));
    auto* result = waitFor<vqRegisterJoinClassSuccessScene>();
    ASSERT_NE(result, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    EXPECT_EQ(result->GetOutcome().className, "Junior 1, Class 2");
    EXPECT_FALSE(result->GetOutcome().admitted) << "only the seeded first class admits at once";
    // An application that waits for the head teacher leaves the child's class as it was, unlike
    // the direct admission in the next test.
    EXPECT_EQ(dbValue("SELECT class_id FROM users WHERE id = 2001", {}), "601")
        << "the child stays until accepted";

    // A fresh number screen goes on top of the result, with an empty field, as type() compares the
    // whole text of the field.
    harness.director().pushScene(vqRegisterJoinClassByNoScene::scene(2001, 0));
    harness.step();
    ASSERT_NO_FATAL_FAILURE(type("TextField_35", "699"));
    ASSERT_NO_FATAL_FAILURE(tap("Button_25"));
    // The wait ends at the first recorded box, so it relies on the application above not having
    // raised one; the text check then tells which message it was.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // This key is not among the texts installed in SetUp, and the box shows it with an "@" in
    // front.
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_reg_bad_class_no") << "a class the platform does not know";
}

// From the start screen of joining, a signed-in parent finds the child's class by the head teacher's phone,
// confirms it and is admitted; the class's scanned link then leads to the same class without typing.
TEST_F(DemoRegistration, ASignedInParentJoinsTheChildsClassByTheHeadTeachersPhoneAndByItsLink) {
    ASSERT_TRUE(signIn("parent01", "parent123"));
    // The child is taken out of class 601 first. Otherwise the later check for 601 would pass
    // without any joining.
    ASSERT_TRUE(platform.db().run("UPDATE users SET class_id = 0 WHERE id = 2001"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // Taken before the joining starts, so the comparison at the end shows that all of its screens
    // have gone, however many were opened.
    const int depth = harness.director().getSceneStackCount();
    harness.director().pushScene(vqRegisterJoinClassScene::scene(3001, 2001, "parent01", 0));
    auto* start = waitFor<vqRegisterJoinClassScene>();
    ASSERT_NE(start, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(start->FindControl("Button_260")));
    ASSERT_NE(waitFor<vqRegisterJoinClassByPhoneScene>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(type("TextField_35", kHeadTeacherPhone));
    ASSERT_NO_FATAL_FAILURE(tap("Button_25"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // The "%s" of the installed "Join %s?" is filled with the class name, so this also proves that
    // the phone led to the right class.
    ASSERT_EQ(dialogs.boxes.back().text, "Join Primary 3, Class 1?");
    dialogs.press(vqAnswers::kOk);
    auto* result = waitFor<vqRegisterJoinClassSuccessScene>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->GetOutcome().admitted);
    EXPECT_EQ(result->GetOutcome().headmasterId, 1001);
    // The child moves from 0 to 601 without waiting for the head teacher, because this class
    // admits at once.
    EXPECT_EQ(dbValue("SELECT class_id FROM users WHERE id = 2001", {}), "601");
    ASSERT_NO_FATAL_FAILURE(tap("Button_25"));
    EXPECT_EQ(harness.director().getSceneStackCount(), depth) << "back where the joining was opened";

    // The first start screen went with its scene, so a new one is pushed and the pointer is
    // assigned again before it is used.
    harness.director().pushScene(vqRegisterJoinClassScene::scene(3001, 2001, "parent01", 0));
    start = waitFor<vqRegisterJoinClassScene>();
    ASSERT_NE(start, nullptr);
    // The scan result is handed to the screen directly, without a camera. The link starts with the
    // demo platform's own address and names class 602, which does not admit at once, hence the
    // different outcome below.
    start->OnScanResult(1, (platform.baseUrl() + "/class.aspx?class_id=602").c_str());
    result = waitFor<vqRegisterJoinClassSuccessScene>();
    ASSERT_NE(result, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    EXPECT_EQ(result->GetOutcome().className, "Junior 1, Class 2");
    EXPECT_FALSE(result->GetOutcome().admitted);
}

// A signed-in parent opens the personal information: the basic record, the parent's dictionaries and
// extended information come from the platform; a new nation and gender are saved as the parent leaves.
TEST_F(DemoRegistration, ASignedInParentCompletesThePersonalInformationSavedOnLeaving) {
    ASSERT_TRUE(signIn("parent01", "parent123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    const int depth = harness.director().getSceneStackCount();
    // The call is repeated until it reports the list as loaded. The page needs the areas to turn
    // codes into names, for example 440106 into the residence ending in Tianhe.
    ASSERT_TRUE(harness.stepUntil([&] { return sessionData.Areas().LoadAreaList(true); }))
        << "the areas are known";
    harness.director().pushScene(vqRegisterSupplementScene::scene(nullptr, "", "", 3001, true));
    auto* screen = waitFor<vqRegisterSupplementScene>();
    ASSERT_NE(screen, nullptr);
    // Most rows keep their value in a control named "time", hence the default. A control that is
    // absent or no text gives "(missing)", but the row itself must exist.
    auto text = [&](const char* row, const char* name = "time") {
        auto* control = dynamic_cast<CLCText*>(screen->GetRow(row)->FindByName(name));
        return control ? control->text : std::string("(missing)");
    };
    // The profile, the extended fields and the names of their choices come in several replies, in any
    // order: the screen is read once all have arrived.
    struct Field {
        // One expected text: the row, the control inside it and the value it must show.
        const char* row;
        const char* name;
        const char* value;
    };
    const Field fields[] = {
        {"Panel_55", "time", "State company"}, {"Panel_58", "time", "Han"},
        {"Panel_53", "time", "Bachelor"},      {"Panel_54", "time", "Riverside Clinic"},
        {"Panel_30", "time", "Nurse"},         {"Panel_48", "time", "1985-4-12"},
        {"Panel_50", "address", "GuangdongGuangzhouTianhe"},
        {"Panel_49", "jiaxiang", "GuangdongGuangzhouLiwan"},
        {"Panel_45", "xingming", "Ada's parent"},
    };
    // The result is ignored on purpose. If a value never arrives, the loop below still runs and
    // reports the rows that differ, which says more than a failed wait.
    harness.stepUntil([&] {
        return std::all_of(std::begin(fields), std::end(fields),
                           [&](const Field& f) { return text(f.row, f.name) == f.value; });
    });
    for (const Field& f : fields)
        EXPECT_EQ(text(f.row, f.name), f.value) << f.row;
    // Five of eight is 62.5 percent, and the page shows it without the fraction.
    EXPECT_EQ(text("Panel_26", "Label_313"), "62%") << "five of the parent's eight fields hold a value";
    auto* female = dynamic_cast<CLCCheckButton*>(screen->GetRow("Panel_47")->FindByName("CheckBox_84"));
    ASSERT_NE(female, nullptr);
    EXPECT_TRUE(female->checked);
    EXPECT_FALSE(screen->GetRow("Panel_56")->isVisible()) << "a parent has no student code";

    // The row is scrolled into the window first, since tap() works on a position and not on the
    // control.
    ASSERT_NO_FATAL_FAILURE(showRow(screen, "Panel_58"));
    ASSERT_NO_FATAL_FAILURE(tap(screen->GetRow("Panel_58")));
    auto* nations = waitFor<vqMdfPersonalInfoSelectScene>();
    ASSERT_NE(nations, nullptr);
    ASSERT_EQ(nations->GetRows().size(), 4u);
    // The third of the four rows is Hui, which the platform stores as 3.
    ASSERT_NO_FATAL_FAILURE(tap(nations->GetRows()[2]));
    ASSERT_NO_FATAL_FAILURE(tap(nations->FindControl("Button_25")));
    // It must be the same object as before: the selection returns to the open page, so the
    // pointers taken earlier, such as female, remain usable.
    ASSERT_EQ(waitFor<vqRegisterSupplementScene>(), screen);
    EXPECT_EQ(text("Panel_58"), "Hui");
    ASSERT_NO_FATAL_FAILURE(showRow(screen, "Panel_47"));
    // Chooses the other gender, which changes the stored value from 2 to 1. The box has to be
    // scrolled into view like the nation row.
    ASSERT_NO_FATAL_FAILURE(tap(screen->GetRow("Panel_47")->FindByName("CheckBox_83")));
    EXPECT_FALSE(female->checked) << "the gender boxes exclude each other";

    ASSERT_NO_FATAL_FAILURE(tap(screen->FindControl("Button_back")));
    // The database is read as soon as the stack is back at its old depth, so the page may go only
    // after the platform has stored the changes.
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getSceneStackCount() == depth; }))
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    EXPECT_EQ(dbValue("SELECT gender FROM users WHERE id = 3001", {}), "1");
    // The platform stores the code of the choice, while the page shows its name.
    EXPECT_EQ(dbValue("SELECT value FROM extend_info WHERE user_id = 3001 AND field = 'user_nation'", {}),
              "3");
    // This field was not edited: saving must send it back unchanged and not blank it. The query
    // below checks the same for the birth date and for hometown and residence, which are kept as
    // area codes.
    EXPECT_EQ(dbValue("SELECT value FROM extend_info WHERE user_id = 3001 AND field = 'user_company'", {}),
              "Riverside Clinic");
    EXPECT_EQ(
        dbValue("SELECT birth || ' ' || hometown || ' ' || residence FROM user_profiles WHERE user_id = 3001",
                {}),
        "1985-4-12 440103 440106");
}

// A signed-in parent takes a photo for their picture: the camera's 1000 x 400 photo passes the crop screen,
// is stored reduced by one factor to 516 x 206, and the platform hears that the parent's picture changed.
// The settings home's personal-information row opens the same page on the platform's record of the
// signed-in parent.
TEST_F(DemoRegistration, TheSettingsHomeOpensThePersonalInformationOfTheSignedInParent) {
    // Registered for this test alone, before the settings home is opened. The feature is declared
    // before its registration and so outlives it.
    vqLoginFeature loginFeature;
    vqtest::ScopedService<vqLoginServices> loginRegistered{loginFeature};
    ASSERT_TRUE(signIn("parent01", "parent123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().pushScene(vqMySetupHomeScene::scene(nullptr));
    auto* home = waitFor<vqMySetupHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(home->FindControl("geren")));
    auto* screen = waitFor<vqRegisterSupplementScene>();
    ASSERT_NE(screen, nullptr);
    auto* name = dynamic_cast<CLCText*>(screen->GetRow("Panel_45")->FindByName("xingming"));
    ASSERT_NE(name, nullptr);
    // The row exists before its text does, so the name is awaited. The test passes no user id to
    // the home screen; the name shows that the page found the signed-in user by itself.
    EXPECT_TRUE(harness.stepUntil([&] { return name->text == "Ada's parent"; })) << name->text;
}

// The photo takes the whole way from the avatar menu through the camera and the crop screen to the
// object store, with a fake in place of the camera.
TEST_F(DemoRegistration, ASignedInParentsPhotoFromTheCameraBecomesTheirReducedPicture) {
    vqtest::DemoObjectStore objects{platform};
    ASSERT_TRUE(signIn("parent01", "parent123"));
    // Transfers are started after the sign-in and before the page is opened, so they are running
    // when the picture is to be uploaded.
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqtest::FakePickPlatform camera;
    // The fake camera gives 7 as the id of the request; the photo posted below must carry the same
    // id to be matched with it.
    camera.answer = 7;
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().pushScene(vqRegisterSupplementScene::scene(nullptr, "", "", 3001, true));
    auto* screen = waitFor<vqRegisterSupplementScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(screen->FindControl("Button_68")));
    ASSERT_NE(screen->GetAvatarMenu(), nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(screen->GetAvatarMenu()->FindByName("Button_3")));
    // Comparing the whole list also proves that the menu entry made one call and opened nothing
    // else.
    ASSERT_EQ(camera.calls, std::vector<std::string>{"camera"});

    // The camera window answers under the id the platform gave.
    const std::vector<uint8_t> photo(1000 * 400 * 4, 0x70);
    // The buffer holds four bytes for a pixel: 1000 x 400 x 4 = 1,600,000 bytes, and that size is
    // passed along with the width and height.
    app.GetReturnBufs().PostReturnBuf(3, 7, 1000, 400, static_cast<int>(photo.size()), photo.data());
    auto* crop = waitFor<CImageClipScene>();
    ASSERT_NE(crop, nullptr) << "a photo is cropped first";
    // The crop is confirmed as the screen proposes it, without moving or scaling the photo.
    crop->Confirm();
    ASSERT_EQ(waitFor<vqRegisterSupplementScene>(), screen);
    // The store's tick sits inside the condition, so it runs at each check while the wait goes on,
    // and the upload can proceed alongside the screen.
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(sessionData);
        return !dialogs.boxes.empty();
    }));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_savelogosuccessed");
    // The optional is empty if nothing was stored under the parent's key, so it is tested before
    // the content is read.
    const std::optional<std::string> stored = objects.object("userlogo:3001");
    ASSERT_TRUE(stored.has_value());
    vqAvatarReduction::Size size;
    // The size is read from the stored picture itself, so the checks cover what was uploaded and
    // not merely what the page shows.
    ASSERT_TRUE(vqAvatarReduction::ReadHeaderSize(*stored, &size));
    // The width falls from 1000 to 516, a factor of 0.516; the same factor turns the height of 400
    // into 206.4, stored as 206.
    EXPECT_EQ(size.width, 516);
    EXPECT_EQ(size.height, 206) << "not distorted";
    // The notice to the platform is awaited instead of read at once, as it need not be recorded
    // when the message box appears. Both ids are 3001 because the parent changed their own
    // picture.
    EXPECT_TRUE(waitForDb("SELECT by_user_id || '/' || user_id FROM logo_changes", {}, "3001/3001"));
}

}  // namespace
