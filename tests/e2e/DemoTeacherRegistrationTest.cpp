/*
 * Drives the teacher registration, sign-in and place-picking screens by taps and typed text, then
 * checks the result in the demo platform's database. The fixture's helpers follow the running
 * scene: waitFor steps the harness until a wanted screen is on top, tap and type act on that
 * screen's widgets by name, and settle waits out the waiting display. Each test starts with an
 * empty base scene and pushes the screens over it, so a scene stack of one means the flow has
 * closed itself. A fatal assertion in a helper only leaves the helper, so calls are wrapped in
 * ASSERT_NO_FATAL_FAILURE to stop the test too.
 */
#include "features/login/qr/CQRCodeGenerationScene.h"
#include "features/login/teacher/CRegisterTeacherLoginScene.h"
#include "features/login/teacher/CRegisterTeacherScene.h"
#include "features/login/teacher/CSelectionClassScene.h"
#include "features/login/teacher/CSelectionLayout.h"
#include "features/login/teacher/CSelectionRegionScene.h"
#include "features/login/teacher/CSelectionScene.h"
#include "features/login/teacher/CSelectionSchoolScene.h"
#include "features/login/teacher/CTeacherRegisterSuccessScene.h"
#include "features/login/vqSideScene.h"

#include "app/zones/vqSessionDataStores.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/TextField.h"
#include "runtime/CURI.h"
#include "testing/ScopedService.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kPhone = "13800005555";
constexpr const char* kPassword = "fresh-pass1";

// A teacher invited to the demo school registers, signs in and joins a class of the school.
class DemoTeacherRegistration : public vqtest::DemoPlatformSession {
protected:
    // The file utilities are one shared object, so the old resource root is kept before it is
    // replaced. With VQ_SOURCE_DIR set to "/src" the root becomes "/src/res/"; without it the root
    // is "./res/", which works only when the test starts in the source directory.
    DemoTeacherRegistration() {
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    // Puts the shared root back, or later tests in the same process would load from this fixture's
    // directory.
    ~DemoTeacherRegistration() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }

    // The cast from user data is unchecked, so the running scene must have stored a CEasyScene
    // pointer there or nothing; null passes through as null.
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    // The result of the wait is dropped and the cast is done again, so a wait that ends without
    // the screen gives null. Callers must assert on the pointer before using it.
    template <typename Screen>
    Screen* waitFor() {
        harness.stepUntil([&] { return dynamic_cast<Screen*>(running()) != nullptr; });
        return dynamic_cast<Screen*>(running());
    }
    // The touch goes to a world position, not to the widget itself. A widget of 200 by 80 is hit
    // at its local point (100, 40), converted to world space.
    void tap(cocos2d::CCNode* widget) {
        ASSERT_NE(widget, nullptr);
        const cocos2d::CCSize& size = widget->getContentSize();
        harness.tap(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // The name is looked up in the screen running at this moment, so wait for the screen first: a
    // null running() would be dereferenced here. An unknown name ends in the null check of the
    // other overload.
    void tap(const char* name) { ASSERT_NO_FATAL_FAILURE(tap(running()->GetWidget(nullptr, name))) << name; }
    // typeText takes no target, so the field must be tapped first to receive the text.
    void type(const char* name, const char* text) {
        ASSERT_NO_FATAL_FAILURE(tap(name));
        harness.typeText(text);
        harness.step();
    }
    void settle() {
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        // One more step after the waiting display goes, so that a message raised by the answer is
        // in the list before it is checked.
        harness.step();
        // The streamed text is evaluated only on failure, when the list holds at least one box, so
        // back() is valid here.
        ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
    }

    std::string resourceRoot;
    // The selection screens are made of the widget library's controls.
    vqSessionDataStores sessionData;
    // Must stay below sessionData: members are built in order and destroyed in reverse, so the
    // registration ends before the object it refers to.
    vqtest::ScopedService<vqSessionDataServices> sessionDataRegistered{sessionData};
};

TEST_F(DemoTeacherRegistration, AnInvitedTeacherRegistersSignsInAndJoinsAClassOfTheSchool) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // The link names the place down to the school, so after sign-in the class screen comes at
    // once, with no region or school screen between.
    CURI link(
        "vqshell://TeacherRegister?invitecode=80001&national=0&province=440000&city=440100&county=440106"
        "&school=501");
    harness.director().pushScene(CRegisterTeacherScene::sceneForLink(&link));
    ASSERT_NE(waitFor<CRegisterTeacherScene>(), nullptr);

    ASSERT_NO_FATAL_FAILURE(type("phone", kPhone));
    ASSERT_NO_FATAL_FAILURE(tap("Button_captcha"));
    ASSERT_NO_FATAL_FAILURE(settle());
    // The code is typed without being read from anywhere, so the demo platform has to accept this
    // fixed value.
    ASSERT_NO_FATAL_FAILURE(type("obtain", "2468"));
    ASSERT_NO_FATAL_FAILURE(type("name", "Chen"));
    // This choice is what the gender 2 in the database check below comes from.
    ASSERT_NO_FATAL_FAILURE(tap("CheckBox_check_2"));
    ASSERT_NO_FATAL_FAILURE(type("password6-15", kPassword));
    ASSERT_NO_FATAL_FAILURE(type("password", kPassword));
    ASSERT_NO_FATAL_FAILURE(tap("Button_next"));
    // A missing screen is often explained by the last message box, but the list can be empty too,
    // and back() may not be called on an empty list.
    ASSERT_NE(waitFor<CTeacherRegisterSuccessScene>(), nullptr)
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    // Three columns are joined so that one comparison covers them: role 3, gender 2 and the name.
    EXPECT_EQ(
        dbValue("SELECT role || ',' || gender || ',' || name FROM users WHERE login_name = ?", {kPhone}),
        "3,2,Chen");

    ASSERT_NO_FATAL_FAILURE(tap("Button_perfect_information"));
    ASSERT_NE(waitFor<CRegisterTeacherLoginScene>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(type("phone", kPhone));
    // On the sign-in screen the field named "obtain" takes the password, while on the registration
    // screen it took the captcha code.
    ASSERT_NO_FATAL_FAILURE(type("obtain", kPassword));
    ASSERT_NO_FATAL_FAILURE(tap("Button_next"));
    auto* classes = waitFor<CSelectionClassScene>();
    ASSERT_NE(classes, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(classes->GetGrades().size(), 3u);
    EXPECT_TRUE(classes->GetClasses().empty()) << "the first grade has no class yet";

    // Index 1 is the second grade. The class list follows the selected grade, so it is read again
    // only after settle.
    ASSERT_NO_FATAL_FAILURE(tap(classes->GetGradeButtons()[1]));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(classes->GetClasses().size(), 1u);
    EXPECT_EQ(classes->GetClasses()[0].name, "Primary 3, Class 1");
    ASSERT_NO_FATAL_FAILURE(tap(classes->GetClassButtons()[0]));
    ASSERT_NO_FATAL_FAILURE(tap("Button_complete"));
    // Completing closes the whole flow, leaving just the empty base scene.
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getSceneStackCount() == 1; }));
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.back().text;
    // A count of exactly 1 shows that the join was stored and was not stored twice.
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM teaching t JOIN users u ON u.id = t.teacher_id"
                      " WHERE u.login_name = ? AND t.class_id = 601",
                      {kPhone}),
              "1");
    EXPECT_EQ(dbValue("SELECT school_id FROM users WHERE login_name = ?", {kPhone}), "501");
}

// An invitation that names no place: the teacher, already registered, picks the province, city and county,
// then the school, and adds a class of their own, which ends the road without a join.
TEST_F(DemoTeacherRegistration, ATeacherChoosesThePlaceAndSchoolAndAddsAClass) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // Only the code is filled in; with no place given, sign-in leads to the region screen instead
    // of the class screen.
    CTeacherInviteInfo invite;
    invite.invitecode = "80001";
    CRegisterTeacherLoginScene* signIn = CRegisterTeacherLoginScene::create();
    ASSERT_NE(signIn, nullptr);
    signIn->SetInviteInfo(&invite);
    harness.director().pushScene(vqSideScene::Wrap(signIn));
    ASSERT_NE(waitFor<CRegisterTeacherLoginScene>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(type("phone", "teacher.zhao"));
    ASSERT_NO_FATAL_FAILURE(type("obtain", "teach123"));
    ASSERT_NO_FATAL_FAILURE(tap("Button_next"));

    auto* region = waitFor<CSelectionRegionScene>();
    ASSERT_NE(region, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(region->GetInviteInfo().province, 110000) << "no province: the default one";
    // The levels run from province to county and end at 440106, the county that the first test's
    // link names outright.
    const struct {
        int level;
        const char* name;
    } choices[] = {{1, "Guangdong"}, {2, "Guangzhou"}, {3, "Tianhe"}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.name);
        // The panels' numbers do not follow the levels: 99 is the province, 100 the city and 97
        // the county.
        ASSERT_NO_FATAL_FAILURE(tap(region->FindControl(choice.level == 1   ? "Panel_99"
                                                        : choice.level == 2 ? "Panel_100"
                                                                            : "Panel_97")));
        auto* list = waitFor<CSelectionScene>();
        ASSERT_NE(list, nullptr);
        CSelectionLayout* layout = list->GetLayout();
        const auto& items = layout->Items();
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const CSelectItem& item) { return item.name == choice.name; });
        ASSERT_NE(found, items.end());
        // Rows stand in the order of the items, so an item found at offset 2 is tapped as row 2.
        // The check for end() must come first, as its offset lies past the last row.
        ASSERT_NO_FATAL_FAILURE(tap(layout->GetRows()[found - items.begin()]));
        // The same region screen must come back, not a new one, because the next round and the
        // checks below go on using this pointer.
        ASSERT_EQ(waitFor<CSelectionRegionScene>(), region);
    }
    EXPECT_EQ(region->GetInviteInfo().county, 440106);
    ASSERT_NO_FATAL_FAILURE(tap(region->FindControl("Button_Next")));

    auto* schools = waitFor<CSelectionSchoolScene>();
    ASSERT_NE(schools, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(schools->GetSchools().size(), 1u);
    EXPECT_EQ(schools->GetSchools()[0].name, "Quillan Demo School");
    ASSERT_NO_FATAL_FAILURE(tap(schools->GetLayout()->GetRows()[0]));

    auto* classes = waitFor<CSelectionClassScene>();
    ASSERT_NE(classes, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_NO_FATAL_FAILURE(tap(classes->GetAddClassButton()));
    // The popup belongs to the class screen and is not a scene of its own, so its buttons are
    // reached through its box.
    cocos2d::ui::Widget* box = classes->GetPopup()->getChildByName("Panel_box");
    ASSERT_NO_FATAL_FAILURE(tap(box->getChildByName("Button-add")));
    ASSERT_NO_FATAL_FAILURE(tap(box->getChildByName("Button_OK")));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(classes->GetClasses().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(tap("Button_complete"));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getSceneStackCount() == 1; }));
    // The highest id picks the class just made, even if the teacher heads others in this school.
    // "2,1,1" reads as name 2, grade 1 and master 1.
    EXPECT_EQ(
        dbValue("SELECT c.name || ',' || c.grade || ',' || t.master FROM classes c JOIN teaching t ON"
                " t.class_id = c.id JOIN users u ON u.id = t.teacher_id WHERE u.login_name = 'teacher.zhao'"
                " AND c.school_id = 501 ORDER BY c.id DESC LIMIT 1",
                {}),
        "2,1,1")
        << "the first grade's new class, headed by its maker";
}

// A teacher of the school shows a registration code valid for a day; a new teacher registers with the
// code it carries, and the sign-in tab hands out a temporary account that signs in.
TEST_F(DemoTeacherRegistration, ATeachersRegistrationCodeRegistersANewTeacher) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    CQRCodeGenerationScene* codes = CQRCodeGenerationScene::create();
    ASSERT_NE(codes, nullptr);
    harness.director().pushScene(vqSideScene::Wrap(codes));
    // The code's text stays empty until it has been obtained, so it is polled before the link is
    // parsed.
    ASSERT_TRUE(harness.stepUntil([&] { return !codes->GetRegistrationCode()->GetText().empty(); }));
    CURI link(codes->GetRegistrationCode()->GetText().c_str());
    EXPECT_STREQ(link.GetParam("national", ""), "0");

    codes->SwitchTab(false);
    ASSERT_TRUE(harness.stepUntil([&] { return !codes->GetLoginCode()->GetText().empty(); }));
    CURI login(codes->GetLoginCode()->GetText().c_str());
    // Both values are copied into strings here and used only at the end, after the new teacher has
    // registered.
    const std::string trialName = login.GetParam("user", "");
    const std::string trialPassword = login.GetParam("pwd", "");

    harness.director().pushScene(CRegisterTeacherScene::sceneForLink(&link));
    ASSERT_NE(waitFor<CRegisterTeacherScene>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(type("phone", "13800006666"));
    ASSERT_NO_FATAL_FAILURE(tap("Button_captcha"));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_NO_FATAL_FAILURE(type("obtain", "2468"));
    ASSERT_NO_FATAL_FAILURE(type("name", "Lin"));
    ASSERT_NO_FATAL_FAILURE(type("password6-15", kPassword));
    ASSERT_NO_FATAL_FAILURE(type("password", kPassword));
    ASSERT_NO_FATAL_FAILURE(tap("Button_next"));
    ASSERT_NE(waitFor<CTeacherRegisterSuccessScene>(), nullptr)
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    EXPECT_EQ(dbValue("SELECT role FROM users WHERE login_name = '13800006666'", {}), "3");
    // A missing parameter would have become an empty string above, so this sign-in also shows that
    // the code carried a usable name and password.
    EXPECT_TRUE(signIn(trialName, trialPassword)) << trialName;
}

}  // namespace
