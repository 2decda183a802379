/*
 * Walks through a teacher's registration against a fake server: the invitation link, the form, the
 * result page, the sign-in page and the choice or creation of a class. TeacherRoad sets the
 * server's default replies and drives widgets by name, and TeacherClassChoice adds opening the
 * class screen directly. The tests act through taps and typed text, let frames run until a screen
 * or reply has arrived, then compare the recorded requests, dialog boxes and scene stack. The
 * server keeps its record throughout a test, so checks use either totals or the difference from an
 * earlier count. A stack of one scene means that the road has ended at its root.
 */
#include "features/login/teacher/CRegisterTeacherLoginScene.h"
#include "features/login/teacher/CRegisterTeacherScene.h"
#include "features/login/teacher/CSelectionClassScene.h"
#include "features/login/teacher/CTeacherInviteInfo.h"
#include "features/login/teacher/CTeacherRegisterSuccessScene.h"
#include "features/login/teacher/vqTeacherRoad.h"

#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "runtime/CURI.h"
#include "tests/features/login/LoginScreenFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using logintest::json;
using logintest::md5;

constexpr const char* kPhone = "13800004444";
constexpr const char* kPassword = "good-pass1";
// The same school as in openForm's default query, and the number the class tests expect as "501"
// in szid and sch.
constexpr int kSchool = 501;

// Joins the fields in the order they were recorded, as in "a=1&b=2", so comparing the text checks
// the order of the fields as well as their values.
std::string formOf(const vqtest::RecordedRequest& request) {
    std::string text;
    for (const auto& [name, value] : request.form)
        text += (text.empty() ? "" : "&") + name + "=" + value;
    return text;
}

// The teacher's road on a started application whose login and API servers are one loopback fake.
class TeacherRoad : public logintest::LoginScreen {
protected:
    // Replies that let every step succeed. A test that needs another outcome calls server.on again
    // for the same path, either before opening a screen or between two actions. The empty scene
    // run at the end is the root that the stack counts refer to.
    void SetUp() override {
        server.on("POST", "/platform/auth/CheckPwdRule", json(R"({"result":0})"));
        server.on("POST", "/api/sendvericode1.ashx", json(R"({"result":0})"));
        server.on("POST", "/api/register.ashx", json(R"({"result":0})"));
        server.on("POST", "/user/sso", logintest::signedIn(logintest::kSignedInTeacher));
        server.on("POST", "/rest/zone/getGradeBySchId.ashx",
                  json(R"({"result":0,"data":[{"grade_id":3,"grade_name":"Primary 3","stages":1},)"
                       R"({"grade_id":7,"grade_name":"Junior 1","stages":2}]})"));
        server.on("POST", "/rest/zone/getClsZoneInfByGrade.ashx",
                  json(R"({"result":0,"data":[{"zone_id":601,"zone_name":"Class 1"}]})"));
        server.on("POST", "/rest/zone/createClsZone.ashx",
                  json(R"({"result":0,"data":{"zone_id":650,"zone_name":"Class 9"}})"));
        server.on("POST", "/rest/clsinvitation/uinfo2codejoin.ashx", json(R"({"result":1})"));
        ASSERT_NO_FATAL_FAILURE(launch());
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // Gives the screen kept in the running scene's user data. The plain root scene has none, so
    // the result is null there; the helpers that look up widgets use it unchecked and need a
    // screen to be running.
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    // The outcome of stepUntil is ignored because the cast after it decides: if the screen did not
    // come in time the result is null, so callers check it before use.
    template <typename Screen>
    Screen* waitFor() {
        harness.stepUntil([&] { return dynamic_cast<Screen*>(running()) != nullptr; });
        return dynamic_cast<Screen*>(running());
    }
    // Opens the form the way a link does. A link that gives no scene is recorded as a failure and
    // returns null, which lets the calling test stop at its own assertion.
    CRegisterTeacherScene* openForm(
        const char* query = "invitecode=80001&province=440000&city=440100&county=440106&school=501") {
        CURI link;
        link.Parse((std::string("vqshell://TeacherRegister?") + query).c_str());
        cocos2d::CCScene* scene = CRegisterTeacherScene::sceneForLink(&link);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return waitFor<CRegisterTeacherScene>();
    }
    void tapNamed(const char* panel, const char* name) {
        ASSERT_NO_FATAL_FAILURE(tap(running()->GetWidget(panel, name))) << name;
    }
    // Replaces what the field holds: the tap gives it the focus, delete characters are sent until
    // it reads empty, and only then is the new text typed. This is what lets one form be filled
    // again and again; an empty text just leaves the field cleared.
    void typeNamed(const char* name, const std::string& text) {
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(running()->GetWidget(nullptr, name));
        ASSERT_NE(field, nullptr) << name;
        ASSERT_NO_FATAL_FAILURE(tap(field));
        while (*field->getStringValue())
            harness.typeText("\x7f");
        if (!text.empty())
            harness.typeText(text.c_str());
        harness.step();
    }
    void fill(const std::string& phone, const std::string& code, const std::string& name,
              const std::string& password, const std::string& repeat) {
        typeNamed("phone", phone);
        typeNamed("obtain", code);
        typeNamed("name", name);
        typeNamed("password6-15", password);
        typeNamed("password", repeat);
    }
    // Waits until the waiting display is gone, then runs one more frame so that what the reply
    // changed is in place before a test looks at it.
    void settle() {
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.step();
    }
    // Looks at the whole record, so it returns at once if the path was requested earlier in the
    // test. It is of use for the first request to a path.
    bool waitForRequestsTo(const std::string& path) {
        return harness.stepUntil([&] { return !to(path).empty(); });
    }
    // Returns copies in the order of arrival, so back() is the latest request and the result stays
    // usable while further requests come in.
    std::vector<vqtest::RecordedRequest> to(const std::string& path) {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
};

// The code must be a whole positive decimal number, and "0017" comes out as "17". The ids are more
// lenient: "4401x", "-2" and 99999999999, which does not fit an int, each become 0 without keeping
// the form from opening, and the unknown "extra" is ignored.
TEST_F(TeacherRoad, ALinkOpensTheFormOnlyWithAPositiveDecimalCodeAndReadsTheIdsStrictly) {
    struct Case {
        const char* query;
        bool opens;
        CTeacherInviteInfo expected;
    } cases[] = {
        {"province=3", false, {}},
        {"invitecode=", false, {}},
        {"invitecode=abc", false, {}},
        {"invitecode=0", false, {}},
        {"invitecode=-4", false, {}},
        {"invitecode=12x", false, {}},
        {"invitecode=17&national=0&province=440000&city=4401x&county=-2&school=501&extra=1",
         true,
         {0, 440000, 0, 0, 501, "17"}},
        {"invitecode=0017&school=99999999999", true, {0, 0, 0, 0, 0, "17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        CURI link;
        link.Parse((std::string("vqshell://TeacherRegister?") + c.query).c_str());
        CTeacherInviteInfo read;
        ASSERT_EQ(CTeacherInviteInfo::FromLink(&link, &read), c.opens);
        // The scene must be refused for exactly the links that FromLink refuses, so both ways in
        // are checked with the same cases.
        EXPECT_EQ(CRegisterTeacherScene::sceneForLink(&link) != nullptr, c.opens);
        if (!c.opens)
            continue;
        EXPECT_EQ(read.invitecode, c.expected.invitecode);
        // The five ids are compared as one list, so a failure prints them all together.
        EXPECT_EQ(std::vector<int>({read.national, read.province, read.city, read.county, read.school}),
                  std::vector<int>({c.expected.national, c.expected.province, c.expected.city,
                                    c.expected.county, c.expected.school}));
    }
}

// The first fault decides the box. In "no password" the two passwords also differ, yet the request
// for a password is expected and not the message about different ones.
TEST_F(TeacherRoad, RefusesAFaultyFormWithTheFirstFaultAndSendsNothing) {
    struct Case {
        const char* what;
        const char* phone;
        const char* code;
        const char* name;
        const char* password;
        const char* repeat;
        const char* box;
    } cases[] = {
        {"bad phone", "1380000444", "1234", "Wang", kPassword, kPassword, "@msg_invalidphoneno"},
        {"three digits", kPhone, "123", "Wang", kPassword, kPassword, "@msg_invalidconfirmcode"},
        {"five digits", kPhone, "12345", "Wang", kPassword, kPassword, "@msg_invalidconfirmcode"},
        {"a letter", kPhone, "12a4", "Wang", kPassword, kPassword, "@msg_invalidconfirmcode"},
        {"no code", kPhone, "", "Wang", kPassword, kPassword, "@msg_invalidconfirmcode"},
        {"no name", kPhone, "1234", "", kPassword, kPassword, "@inputusername"},
        {"a digit in the name", kPhone, "1234", "Wang1", kPassword, kPassword, "@msg_invalidnickname"},
        {"no password", kPhone, "1234", "Wang", "", kPassword, "@inputpassword"},
        {"no repeat", kPhone, "1234", "Wang", kPassword, "", "@inputpassword"},
        {"two passwords", kPhone, "1234", "Wang", kPassword, "good-pass2", "@msg_twopassworddifferent"},
    };
    ASSERT_NE(openForm(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for every case, so that the single box expected below can only come from this
        // case's tap.
        dialogs.boxes.clear();
        ASSERT_NO_FATAL_FAILURE(fill(c.phone, c.code, c.name, c.password, c.repeat));
        ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_next"));
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, c.box);
    }
    // The streamed text is evaluated only when the expectation fails, that is when there is at
    // least one request, so element 0 exists whenever it is read.
    EXPECT_TRUE(server.requests().empty()) << server.requests()[0].path;
}

TEST_F(TeacherRoad, RegistersWithTheRuleCheckedFirstAndTheChosenGenderButNeverTheJob) {
    ASSERT_NE(openForm(), nullptr);
    ASSERT_NO_FATAL_FAILURE(fill(kPhone, "2468", "Wang", kPassword, kPassword));
    // The second box must arrive as gender=2 in the form below, while the tap on Button_principal
    // leaves no trace in it.
    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "CheckBox_check_2"));
    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_principal"));
    // Enter submits the form here, and Button_next does so in the second round, so both ways are
    // covered.
    harness.typeText("\n");
    ASSERT_NE(waitFor<CTeacherRegisterSuccessScene>(), nullptr)
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);

    const auto all = server.requests();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, "/platform/auth/CheckPwdRule");
    EXPECT_EQ(all[1].path, "/api/register.ashx");
    // Compares the complete form, so an added field would fail as well. The auth_code is the 80001
    // of the default link, and the password goes out as its MD5 digest, not as typed.
    EXPECT_EQ(formOf(all[1]),
              std::string("user_role=3&login_name=") + kPhone +
                  "&uname=Wang&grade=0&gender=2&vericode=2468&auth_code=80001&password=" + md5(kPassword));

    // The next registration from the same form checks the rule again; the first box sends gender 1.
    ASSERT_NO_FATAL_FAILURE(tapNamed("top", "return2"));
    // Going back shows the earlier form with its fields still filled, so only the gender is
    // changed before it is sent again.
    ASSERT_NE(waitFor<CRegisterTeacherScene>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "CheckBox_check_1"));
    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_next"));
    ASSERT_NE(waitFor<CTeacherRegisterSuccessScene>(), nullptr);
    const auto again = server.requests();
    // The record goes on from the first round: requests 0 and 1 belong to that one, 2 and 3 to
    // this one.
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[2].path, "/platform/auth/CheckPwdRule");
    EXPECT_EQ(again[3].formValue("gender"), "1");

    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_login"));
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), 1) << "the result page goes back to the root";
}

TEST_F(TeacherRoad, ARefusedPasswordShowsTheServersTextAndIsCheckedAgainNextTime) {
    // Takes the place of the accepting reply from SetUp; here result 3 stands for a refusal.
    server.on("POST", "/platform/auth/CheckPwdRule", json(R"({"result":3,"msg":"Too simple"})"));
    ASSERT_NE(openForm(), nullptr);
    ASSERT_NO_FATAL_FAILURE(fill(kPhone, "2468", "Wang", kPassword, kPassword));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_next"));
        ASSERT_NO_FATAL_FAILURE(settle());
        // The count must grow with every attempt, 1 and then 2, which shows that a refusal is not
        // remembered for the same password.
        EXPECT_EQ(to("/platform/auth/CheckPwdRule").size(), static_cast<size_t>(attempt));
    }
    EXPECT_TRUE(to("/api/register.ashx").empty());
    EXPECT_NE(dynamic_cast<CRegisterTeacherScene*>(running()), nullptr);
}

TEST_F(TeacherRoad, AnEmptyInvitationCodeTakesNoSubmitAndTheCodeButtonAsksForARegistrationCode) {
    CRegisterTeacherScene* form = openForm();
    ASSERT_NE(form, nullptr);
    // A link without a code opens no form, so the code is emptied in the open form's own
    // invitation data.
    form->GetInviteInfo()->invitecode.clear();
    ASSERT_NO_FATAL_FAILURE(fill(kPhone, "2468", "Wang", kPassword, kPassword));
    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_next"));
    harness.typeText("\n");
    harness.step();
    // Neither the button nor Enter has any effect: no box explains it and no request leaves,
    // although the fields themselves are valid.
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(server.requests().empty());

    // Asking for a confirmation code does not depend on the invitation code, so this request goes
    // out even now.
    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_captcha"));
    ASSERT_TRUE(waitForRequestsTo("/api/sendvericode1.ashx"));
    const vqtest::RecordedRequest sent = to("/api/sendvericode1.ashx")[0];
    EXPECT_EQ(sent.formValue("phone"), kPhone);
    EXPECT_EQ(sent.formValue("check_phoneno"), "2");
    EXPECT_EQ(sent.formValue("op"), "register");
    ASSERT_NO_FATAL_FAILURE(settle());
    auto* button = dynamic_cast<cocos2d::ui::Button*>(form->GetWidget(nullptr, "Button_captcha"));
    EXPECT_FALSE(button->isTouchEnabled()) << "the button waits out its countdown";
}

// The class screen of an invitation to the school, opened over the road's first scene.
class TeacherClassChoice : public TeacherRoad {
protected:
    // Returns once the waiting display is gone, so the grades and classes of the replies are
    // already laid out. The invitation is a member and therefore outlives the screen's opening.
    CSelectionClassScene* open() {
        invite.school = kSchool;
        invite.province = 440000;
        CSelectionClassScene::Open(&invite);
        harness.step();
        auto* screen = waitFor<CSelectionClassScene>();
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.step();
        return screen;
    }
    // Builds a reply with count classes, numbered from 1 with ids from 610: classesOf(40) ends
    // with "Class 40" under id 649, the id the tests expect for button 39.
    static std::string classesOf(int count) {
        std::string data;
        for (int i = 0; i < count; ++i)
            data += (i ? "," : "") + std::string(R"({"zone_id":)") + std::to_string(610 + i) +
                    R"(,"zone_name":"Class )" + std::to_string(i + 1) + "\"}";
        return R"({"result":0,"data":[)" + data + "]}";
    }
    CTeacherInviteInfo invite;
};

TEST_F(TeacherClassChoice, SizesThePanelsByTheRowsOfFiveAndKeepsASlotForTheAddButton) {
    // The add button takes the slot after the last class, and slots come in rows of five. Four
    // classes and the button fill 5 slots, one row; five classes make 6 slots, so the button
    // starts a second row. Without grades no classes are asked for, so the class prepared for that
    // case never shows and the button stands in slot 0.
    struct Case {
        const char* what;
        std::string grades;
        std::string classes;
        float gradeRows;  // 0: the panel is only its heading's space
        int classRows;
        int addSlot;  // where the add button stands
        bool classesAsked;
    } cases[] = {
        {"no grades", R"({"result":0,"data":[]})", classesOf(1), 0, 1, 0, false},
        {"four classes", R"({"result":0,"data":[{"grade_id":3,"grade_name":"P3","stages":1}]})", classesOf(4),
         1, 1, 4, true},
        {"five classes", R"({"result":0,"data":[{"grade_id":3,"grade_name":"P3","stages":1}]})", classesOf(5),
         1, 2, 5, true},
        {"no class yet", R"({"result":0,"data":[{"grade_id":3,"grade_name":"P3","stages":1}]})",
         R"({"result":101,"msg":"none"})", 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("POST", "/rest/zone/getGradeBySchId.ashx", json(c.grades));
        server.on("POST", "/rest/zone/getClsZoneInfByGrade.ashx", json(c.classes));
        // Requests of earlier cases stay in the record, so each case counts from here.
        const size_t before = to("/rest/zone/getClsZoneInfByGrade.ashx").size();
        dialogs.boxes.clear();
        CSelectionClassScene* screen = open();
        ASSERT_NE(screen, nullptr);
        const float bh = screen->GetAddClassButton()->getSize().height;
        const float bw = screen->GetAddClassButton()->getSize().width;
        EXPECT_FLOAT_EQ(screen->GetGradePanel()->getSize().height, c.gradeRows * (bh + 35) + 100);
        EXPECT_FLOAT_EQ(screen->GetClassPanel()->getSize().height, c.classRows * (bh + 35) + 100);
        EXPECT_EQ(to("/rest/zone/getClsZoneInfByGrade.ashx").size() - before, c.classesAsked ? 1u : 0u);
        const float height = screen->GetClassPanel()->getSize().height;
        const cocos2d::CCPoint add = screen->GetAddClassButton()->getPosition();
        // Slot 5 gives column 0 and row 1, so x is 22 and y lies one row height below that of slot
        // 0. Positions are cut to whole numbers, hence the casts; y counts from the panel's
        // bottom, hence the subtraction from its height.
        EXPECT_FLOAT_EQ(add.x, static_cast<int>((c.addSlot % 5) * (bw + 20) + 22));
        EXPECT_FLOAT_EQ(add.y, static_cast<int>(height - ((bh + 35) * (c.addSlot / 5) + 120)));
        EXPECT_TRUE(dialogs.boxes.empty()) << "101 is no failure: " << dialogs.boxes.back().text;
        // Returns to the root before the next case, as waitFor would otherwise accept the screen
        // of this case as the new one.
        harness.director().popToRootScene();
        harness.step();
    }
}

// Panels taller than the view show their top first; a drag on the background moves them, no further than
// their overflow, and a class brought into view that way is chosen by a tap.
TEST_F(TeacherClassChoice, TallPanelsShowTheirTopAndScrollByADragWithinTheirOverflow) {
    server.on("POST", "/rest/zone/getGradeBySchId.ashx",
              json(R"({"result":0,"data":[{"grade_id":3,"grade_name":"P3","stages":1}]})"));
    server.on("POST", "/rest/zone/getClsZoneInfByGrade.ashx", json(classesOf(40)));
    CSelectionClassScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetClassButtons().size(), 40u);
    const float view = screen->GetScroll()->getSize().height;
    const float panels = screen->GetTitlePanel()->getSize().height + screen->GetGradePanel()->getSize().height +
                         screen->GetClassPanel()->getSize().height;
    ASSERT_GT(panels, view);
    // The title is the topmost panel, so its top edge tells how far the panels are scrolled. It
    // equals the view's height when the top shows, and the summed height of the panels when their
    // lower end has reached the view's bottom.
    auto titleTop = [&] { return screen->GetTitlePanel()->getPositionY() + screen->GetTitlePanel()->getSize().height; };
    EXPECT_FLOAT_EQ(titleTop(), view) << "the title and the grades show";

    // Beside the buttons, on the panels' background.
    const cocos2d::CCPoint start = screen->GetScroll()->convertToWorldSpace(cocos2d::CCPoint(1065, view / 2));
    // Moves in two halves and lifts at the end point. A positive dy pushes the panels up and
    // brings lower rows into view.
    auto drag = [&](float dy) {
        harness.touchBegin(start);
        harness.touchMove(cocos2d::CCPoint(start.x, start.y + dy / 2));
        harness.touchMove(cocos2d::CCPoint(start.x, start.y + dy));
        harness.touchEnd(cocos2d::CCPoint(start.x, start.y + dy));
        harness.step();
    };
    drag(60);
    EXPECT_FLOAT_EQ(titleTop(), view + 60);
    drag(1000);
    EXPECT_FLOAT_EQ(titleTop(), panels) << "no further than the overflow";
    // Button 39 stands in the eighth row, which the drag to the end has brought into view; its
    // class has id 649.
    ASSERT_NO_FATAL_FAILURE(tap(screen->GetClassButtons()[39]));
    EXPECT_EQ(screen->GetChosenClass(), 649);
    drag(-2000);
    EXPECT_FLOAT_EQ(titleTop(), view);
}

// A drag that starts on a grade, a class or the add button moves the panels as one on their background does and
// chooses nothing there; a touch that wanders less than a drag stays a tap.
TEST_F(TeacherClassChoice, ADragThatStartsOnAButtonScrollsThePanelsAndATapStillChooses) {
    server.on("POST", "/rest/zone/getClsZoneInfByGrade.ashx", json(classesOf(40)));
    CSelectionClassScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetGradeButtons().size(), 2u);
    ASSERT_EQ(screen->GetClassButtons().size(), 40u);
    const float view = screen->GetScroll()->getSize().height;
    const float panels = screen->GetTitlePanel()->getSize().height + screen->GetGradePanel()->getSize().height +
                         screen->GetClassPanel()->getSize().height;
    auto titleTop = [&] { return screen->GetTitlePanel()->getPositionY() + screen->GetTitlePanel()->getSize().height; };
    // The start is worked out from the button's present place, since earlier drags have moved it.
    // Four equal moves make up the drag: a dy of 100 goes in steps of 25.
    auto dragFrom = [&](cocos2d::ui::Widget* button, float dy) {
        const cocos2d::CCSize& size = button->getContentSize();
        const cocos2d::CCPoint start = button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        harness.touchBegin(start);
        for (int step = 1; step <= 4; ++step)
            harness.touchMove(cocos2d::CCPoint(start.x, start.y + dy * step / 4));
        harness.touchEnd(cocos2d::CCPoint(start.x, start.y + dy));
        harness.step();
    };
    const size_t classesAsked = to("/rest/zone/getClsZoneInfByGrade.ashx").size();

    struct Case {
        const char* what;
        // A function, so that the button is looked up when its case runs and not when the table is
        // built.
        std::function<cocos2d::ui::Widget*()> button;
        float dy;
        float titleTop;
    } cases[] = {
        {"a grade", [&] { return screen->GetGradeButtons()[1]; }, 100, view + 100},
        {"a class", [&] { return screen->GetClassButtons()[5]; }, 3000, panels},
        {"the add button", [&] { return screen->GetAddClassButton(); }, -60, panels - 60},
    };
    // The cases build on each other: the first leaves the title at view + 100, the second is
    // stopped at the overflow, and the third comes back 60 from there. Changing or moving a case
    // changes the expected values after it.
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(dragFrom(c.button(), c.dy));
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_FLOAT_EQ(titleTop(), c.titleTop) << c.what;
        EXPECT_EQ(screen->GetChosenClass(), 0) << c.what;
        EXPECT_EQ(to("/rest/zone/getClsZoneInfByGrade.ashx").size(), classesAsked) << c.what << ": no grade chosen";
        EXPECT_EQ(screen->GetPopup(), nullptr) << c.what;
        // A chosen button is not bright, so the second grade being bright confirms that the drag
        // did not choose it.
        EXPECT_TRUE(screen->GetGradeButtons()[1]->isBright()) << c.what;
    }

    ASSERT_NO_FATAL_FAILURE(dragFrom(screen->GetClassButtons()[39], 8));
    EXPECT_FLOAT_EQ(titleTop(), panels - 60) << "a wander within a tap moves nothing";
    EXPECT_EQ(screen->GetChosenClass(), 649);
}

TEST_F(TeacherClassChoice, JoinsTheChosenClassOnlyWhenThePlatformAnswersOne) {
    // Result 0 means success in the other replies used here, but not for a join, where only 1
    // counts. The test starts with 0 to show the difference.
    server.on("POST", "/rest/clsinvitation/uinfo2codejoin.ashx", json(R"({"result":0})"));
    CSelectionClassScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_complete"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@msg_reg_teacher_addclass_select");

    ASSERT_EQ(screen->GetGradeButtons().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(tap(screen->GetGradeButtons()[1]));
    ASSERT_NO_FATAL_FAILURE(settle());
    // The second grade of SetUp's reply has id 7, so choosing it must ask for the classes of
    // school 501 with gid 7.
    EXPECT_EQ(to("/rest/zone/getClsZoneInfByGrade.ashx").back().form,
              (vqtest::NameValues{{"szid", "501"}, {"gid", "7"}}));
    ASSERT_EQ(screen->GetClassButtons().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(tap(screen->GetClassButtons()[0]));
    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_complete"));
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(to("/rest/clsinvitation/uinfo2codejoin.ashx").size(), 1u);
    EXPECT_EQ(to("/rest/clsinvitation/uinfo2codejoin.ashx")[0].form,
              (vqtest::NameValues{{"action", "teajoincls"}, {"sch", "501"}, {"cls", "601"}, {"par", "0"}}));
    EXPECT_EQ(running(), screen) << "result 0 is no join";

    // Only the reply changes. The class chosen before is still chosen, so a second tap on the
    // button is enough to join.
    server.on("POST", "/rest/clsinvitation/uinfo2codejoin.ashx", json(R"({"result":1})"));
    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_complete"));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getSceneStackCount() == 1; }));
}

TEST_F(TeacherClassChoice, AClassAddedHereEndsTheRoadWithoutAJoin) {
    CSelectionClassScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(screen->GetAddClassButton()));
    ASSERT_NE(screen->GetPopup(), nullptr);
    cocos2d::ui::Widget* box = screen->GetPopup()->getChildByName("Panel_box");
    // These pointers belong to the open pop-up, and they stay in use across the refused OK below
    // because the pop-up remains.
    auto* number = static_cast<cocos2d::ui::Label*>(box->getChildByName("Label_16"));
    EXPECT_STREQ(number->getStringValue(), "1");
    ASSERT_NO_FATAL_FAILURE(tap(box->getChildByName("Button-subtract")));
    EXPECT_STREQ(number->getStringValue(), "1") << "the number stays at 1 or above";
    ASSERT_NO_FATAL_FAILURE(tap(box->getChildByName("Button-add")));
    ASSERT_NO_FATAL_FAILURE(tap(box->getChildByName("Button-add")));
    EXPECT_STREQ(number->getStringValue(), "3");

    // An empty name of one's own is refused and the pop-up stays.
    ASSERT_NO_FATAL_FAILURE(tap(box->getChildByName("CheckBox-check2")));
    ASSERT_NO_FATAL_FAILURE(tap(box->getChildByName("Button_OK")));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@msg_reg_teacher_addclass_input");
    ASSERT_NE(screen->GetPopup(), nullptr);
    // Goes back from a name of one's own to the number, which still stands at 3 from the taps
    // above.
    ASSERT_NO_FATAL_FAILURE(tap(box->getChildByName("CheckBox-check1")));
    ASSERT_NO_FATAL_FAILURE(tap(box->getChildByName("Button_OK")));
    EXPECT_EQ(screen->GetPopup(), nullptr);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_EQ(to("/rest/zone/createClsZone.ashx").size(), 1u);
    // The two threes differ in origin: gid is the id of the first grade, which counts as chosen
    // without a tap, and szname is the number set in the pop-up.
    EXPECT_EQ(to("/rest/zone/createClsZone.ashx")[0].form,
              (vqtest::NameValues{{"szid", "501"}, {"gid", "3"}, {"szname", "3"}}));
    // Class 601 from the list and the created 650. The new one is appended and chosen at once, so
    // Button_complete needs no further choice.
    ASSERT_EQ(screen->GetClasses().size(), 2u);
    EXPECT_EQ(screen->GetChosenClass(), 650);
    EXPECT_FALSE(screen->GetClassButtons()[1]->isBright()) << "the new class is the chosen one";

    ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_complete"));
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
    // Creating the class has already settled the teacher's place in it as far as this screen goes,
    // so no join request follows.
    EXPECT_TRUE(to("/rest/clsinvitation/uinfo2codejoin.ashx").empty());
}

// The sign-in page signs the new teacher in and opens the class choice of the invitation's school. When it
// replaced someone's session, the road ends on the home page loaded for the teacher, not on the previous
// user's screens.
TEST_F(TeacherRoad, ASignInThatReplacedASessionEndsOnTheNewTeachersHomePage) {
    // The first road starts with nobody signed in; the second with the first road's teacher.
    struct Case {
        bool signedInBefore;
        int homePages;
    } cases[] = {{false, 0}, {true, 1}};
    // The order of the cases matters: the first leaves the teacher signed in, and that session is
    // the one the second replaces. The assertion on IsLoggedIn checks this before anything else is
    // done.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signedInBefore);
        ASSERT_EQ(app.IsLoggedIn(), c.signedInBefore);
        CTeacherInviteInfo invite{0, 440000, 440100, 440106, kSchool, "80001"};
        // One more scene above the root, so that returning to a stack of one takes more than
        // closing the road's own screens.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        CRegisterTeacherLoginScene* signIn = CRegisterTeacherLoginScene::create();
        ASSERT_NE(signIn, nullptr);
        signIn->SetInviteInfo(&invite);
        vqTeacherRoad::Push(signIn);
        harness.step();
        typeNamed("phone", kPhone);
        // On this page the field named "obtain" takes the password; on the registration form the
        // same name belongs to the confirmation code.
        typeNamed("obtain", kPassword);
        ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_next"));
        auto* classes = waitFor<CSelectionClassScene>();
        ASSERT_NE(classes, nullptr);
        EXPECT_EQ(to("/user/sso").back().formValue("uid"), kPhone);
        ASSERT_NO_FATAL_FAILURE(settle());
        ASSERT_NO_FATAL_FAILURE(tap(classes->GetClassButtons()[0]));
        // Counted just before the last tap, so that only pages loaded by finishing the road are
        // compared with the case.
        const int homePages = app.homePages;
        ASSERT_NO_FATAL_FAILURE(tapNamed(nullptr, "Button_complete"));
        // The two endings show in different ways: after a replaced session a new home page is
        // loaded, otherwise the stack shrinks to its root. Each case waits for its own sign.
        if (c.homePages)
            ASSERT_TRUE(harness.stepUntil([&] { return app.homePages > homePages; }));
        else
            ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getSceneStackCount() == 1; }));
        EXPECT_EQ(app.homePages - homePages, c.homePages);
        EXPECT_TRUE(app.IsLoggedIn());
    }
}

}  // namespace
