#include "features/login/registration/vqRegisterSupplementScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakePickPeers.h"
#include "testing/RecordingLoginRoads.h"
#include "testing/ScopedService.h"
#include "tests/features/login/LoginScreenFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using logintest::json;

constexpr const char* kSubjectsPath = "/Platform/ExtendInfoManager/GetTeacherSubject";
constexpr const char* kChangePath = "/platform/userinfo/changeuserinfo";
constexpr const char* kTeacherSavePath = "/Platform/ExtendInfoManager/UpdateExtendInfoTeacher";

// A signed-in teacher's personal information over one fake platform.
class PersonalInfoSupplement : public logintest::LoginScreen {
protected:
    void SetUp() override {
        installTextTables(R"x({"RscStrings":{"btntxt_common_none":"None","btntxt_common_primary":"Primary",)x"
                          R"x("btntxt_common_junior":"Junior","reg_join_party_year":" (joined)"}})x");
        server.on("POST", "/platform/userinfo/getuserextinfo",
                  json(R"({"result":0,"data":{"user_info_ext":{"gender":2,"birth":"1980-2-3","sign":""}}})"));
        server.on(
            "POST", "/Platform/ExtendInfoManager/PostDictionaryList", [](const vqtest::RecordedRequest& r) {
                return json(
                    r.formValue("DictGroup") == "politicalstate"
                        ? R"({"result":0,"data":{"Items":[{"dict_value_number":1,"dict_key":"Member"}]}})"
                        : R"({"result":0,"data":{"Items":[{"dict_value_number":"x"},7]}})");
            });
        server.on(
            "POST", "/Platform/ExtendInfoManager/GetExtendInfoTeacher",
            json(
                R"({"result":0,"data":{"Items":[{"user_completeness":0.456,"user_teacher_subject":"202,101,",)"
                R"("user_political_state":1,"join_party_date":"2010","user_nation":9}]}})"));
        ASSERT_NO_FATAL_FAILURE(launch());
        signIn(app, vqtest::SessionUser::teacher(1001, "Wang Fang"));
        runScene();
        depth = harness.director().getSceneStackCount();
    }
    void open() {
        harness.director().pushScene(vqRegisterSupplementScene::scene(nullptr, "", "", 1001, true));
        harness.step();
        cocos2d::CCScene* running = harness.director().getRunningScene();
        screen = dynamic_cast<vqRegisterSupplementScene*>(static_cast<CEasyScene*>(running->getUserData()));
        ASSERT_NE(screen, nullptr);
    }
    std::string text(const char* row, const char* name = "time") {
        auto* control = dynamic_cast<CLCText*>(screen->GetRow(row)->FindByName(name));
        return control ? control->text : "(missing)";
    }
    void tapBox(const char* row, const char* box) {
        auto* scroll = dynamic_cast<CLCScrollView*>(screen->FindControl("ScrollView_46"));
        CLCBase* shown = screen->GetRow(row);
        const cocos2d::CCPoint middle = scroll->convertToNodeSpace(
            shown->convertToWorldSpace(cocos2d::CCPoint(0, shown->getContentSize().height / 2)));
        const cocos2d::CCPoint offset = scroll->scrollView->getContentOffset();
        scroll->SetContentOffset(
            cocos2d::CCPoint(offset.x, offset.y + scroll->getContentSize().height / 2 - middle.y), false);
        harness.step();
        CLCBase* target = shown->FindByName(box);
        ASSERT_NE(target, nullptr);
        const cocos2d::CCSize& size = target->getContentSize();
        harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    std::vector<vqtest::RecordedRequest> requestsTo(const char* path) {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    static bool hasField(const vqtest::RecordedRequest& request, const char* name) {
        for (const auto& field : request.form)
            if (field.first == name)
                return true;
        return false;
    }
    bool popped() { return harness.director().getSceneStackCount() == depth; }
    void chooseInAvatarMenu(const char* button) {
        ASSERT_NO_FATAL_FAILURE(tapNode(screen->FindControl("Button_68")));
        ASSERT_NE(screen->GetAvatarMenu(), nullptr);
        ASSERT_NO_FATAL_FAILURE(tapNode(screen->GetAvatarMenu()->FindByName(button)));
    }
    void tapNode(cocos2d::CCNode* target) {
        ASSERT_NE(target, nullptr);
        const cocos2d::CCSize& size = target->getContentSize();
        harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // The role's record and the basic information come in two replies, in either order; a leave sends
    // what both filled in.
    bool loaded() { return text("Panel_32", "time_0") == "2010 (joined)" && text("Panel_48") == "1980-2-3"; }

    vqRegisterSupplementScene* screen = nullptr;
    int depth = 0;
};

// The subject list failing once (whether before or after the teacher's record) is asked for again, and the
// record's subjects then show by stage; ids no dictionary knows show the none text.
TEST_F(PersonalInfoSupplement, TheSubjectsOfARecordThatCameFirstShowOnceTheListArrives) {
    std::atomic<int> asked{0};
    server.on("GET", kSubjectsPath, [&](const vqtest::RecordedRequest&) {
        return json(++asked == 1
                        ? R"({"result":1})"
                        : R"({"result":0,"data":{"small_school_subject":{"Items":[)"
                          R"({"dict_value_number":101,"dict_key":"Maths"}]},"middle_school_subject":)"
                          R"({"Items":[{"dict_value_number":202,"dict_key":"Physics"}]}}})");
    });
    ASSERT_NO_FATAL_FAILURE(open());
    // The record, the basic information, the dictionaries and the subjects come in several replies, in any
    // order: the screen is read once all have arrived.
    struct Field {
        const char* row;
        const char* name;
        const char* value;
        const char* why;
    };
    const Field fields[] = {
        {"Panel_34", "time", "Primary:Maths,Junior:Physics", "the subjects by stage"},
        {"Panel_26", "Label_313", "45%", "the completeness"},
        {"Panel_32", "time", "Member", "the political state"},
        {"Panel_32", "time_0", "2010 (joined)", "the year of joining"},
        {"Panel_58", "time", "None", "a nation the list does not hold"},
        {"Panel_51", "time", "None", "an empty signature"},
    };
    harness.stepUntil([&] {
        return std::all_of(std::begin(fields), std::end(fields),
                           [&](const Field& f) { return text(f.row, f.name) == f.value; });
    });
    EXPECT_EQ(asked.load(), 2);
    for (const Field& f : fields)
        EXPECT_EQ(text(f.row, f.name), f.value) << f.why;
    EXPECT_FALSE(screen->GetRow("Panel_30")->isVisible()) << "a teacher has no post row";
}

// Leaving untouched sends the basic record alone; after an edit the teacher's record follows, and when the
// platform refused it, the next leave sends it again instead of losing the edit.
TEST_F(PersonalInfoSupplement, TheRoleRecordIsSentUntilThePlatformTookIt) {
    server.on("GET", kSubjectsPath, json(R"({"result":0,"data":{}})"));
    server.on("POST", kChangePath, json(R"({"result":0})"));
    std::atomic<int> saves{0};
    server.on("POST", kTeacherSavePath, [&](const vqtest::RecordedRequest&) {
        return json(++saves == 1 ? R"({"result":5,"msg":"busy"})" : R"({"result":0})");
    });
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(); }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    ASSERT_TRUE(screen->Save());
    ASSERT_TRUE(harness.stepUntil([&] { return popped(); }));
    ASSERT_EQ(requestsTo(kChangePath).size(), 1u);
    EXPECT_EQ(requestsTo(kChangePath)[0].formValue("gender"), "2");
    EXPECT_EQ(requestsTo(kChangePath)[0].formValue("birth"), "1980-2-3");
    EXPECT_EQ(requestsTo(kChangePath)[0].formValue("sign"), "None");
    EXPECT_TRUE(requestsTo(kTeacherSavePath).empty()) << "nothing was edited";

    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(); }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    ASSERT_NO_FATAL_FAILURE(tapBox("Panel_38", "CheckBox_83"));
    ASSERT_TRUE(screen->IsChanged());
    for (int leave = 1; leave <= 2; ++leave) {
        ASSERT_TRUE(screen->Save());
        ASSERT_TRUE(harness.stepUntil([&] { return requestsTo(kTeacherSavePath).size() == size_t(leave); }));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        if (leave == 1) {
            harness.step();
            EXPECT_FALSE(popped()) << "a refused role record keeps the screen";
        } else {
            EXPECT_TRUE(harness.stepUntil([&] { return popped(); })) << "the record the platform took closes it";
        }
    }
    EXPECT_EQ(requestsTo(kChangePath).size(), 3u) << "every leave sends the basic record";
    const vqtest::RecordedRequest sent = requestsTo(kTeacherSavePath).back();
    EXPECT_EQ(sent.formValue("join_party_date"), "2010");
    EXPECT_EQ(sent.formValue("UserSpecialGradeTeacher"), "1");
    EXPECT_EQ(sent.formValue("UserPoliticalState"), "1");
    EXPECT_FALSE(hasField(sent, "UserNation")) << "the nation shows the none text";
    EXPECT_FALSE(hasField(sent, "UserTeacherSubject")) << "no subject is chosen";
}

// A picked file that is no picture is refused with the failure box and does not become the avatar.
TEST_F(PersonalInfoSupplement, APickedFileThatIsNoPictureIsRefused) {
    server.on("GET", kSubjectsPath, json(R"({"result":0,"data":{}})"));
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string picked = harness.home().writeFile("picked.png", "not a picture").string();
    EXPECT_FALSE(screen->UploadAvatar(picked));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_savelogofailed");
    EXPECT_TRUE(screen->GetLocalAvatar().empty());
}

// The menu's camera and file entries ask for their permission first; a platform that cannot take or pick
// a picture says so instead of doing nothing.
TEST_F(PersonalInfoSupplement, TheAvatarMenuSaysWhenThePlatformCannotTakeOrPickAPicture) {
    server.on("GET", kSubjectsPath, json(R"({"result":0,"data":{}})"));
    struct Case {
        const char* button;
        bool granted;
        std::vector<std::string> permissions, calls, toasts;
    } cases[] = {
        {"Button_3", true, {"camera"}, {"camera"}, {"@error_unsupporttakephoto"}},
        {"Button_3", false, {"camera"}, {}, {}},
        {"Button_4", true, {"write_external_storage"}, {"pictures 1"}, {"@error_pickphoto"}},
    };
    // A button takes one click per 200 ms of the steady clock: each case comes a second later.
    static int64_t steadyMs = 0;
    struct SteadyClock {
        SteadyClock() { SetUiSteadyMsSource([] { return steadyMs; }); }
        ~SteadyClock() { SetUiSteadyMsSource(nullptr); }
    } clock;
    ASSERT_NO_FATAL_FAILURE(open());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.granted ? "" : " refused"));
        steadyMs += 1000;
        vqtest::FakePickPlatform platform;
        platform.answer = -1;
        platform.grantsPermissions = c.granted;
        dialogs.toasts.clear();
        ASSERT_NO_FATAL_FAILURE(chooseInAvatarMenu(c.button));
        EXPECT_EQ(platform.permissions, c.permissions);
        EXPECT_EQ(platform.calls, c.calls);
        EXPECT_EQ(dialogs.toastTexts(), c.toasts);
        EXPECT_EQ(screen->GetAvatarMenu(), nullptr) << "the menu closed";
    }
}

}  // namespace

namespace {

// The name rows open the settings' own screens; the login name only for pupils or when it is a mobile
// number. The home town opens the area picker, whose choice shows and is saved on leaving.
TEST_F(PersonalInfoSupplement, TheNameAndAreaRowsOpenTheSettingsScreensAndTheChosenAreaIsSaved) {
    vqtest::RecordingMySetup settings;
    vqtest::ScopedService<vqMySetupServices> settingsRegistered{settings};
    struct Case {
        int role;
        const char* loginName;
        std::vector<std::string> screens;  // after tapping the name and the login-name rows
    } cases[] = {
        {3, "13800001234", {"nickname", "phone"}},
        {3, "teacher.wang", {"nickname"}},
        {1, "pupil01", {"nickname", "login name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loginName);
        settings.screens.clear();
        app.GetLoginUserInfo()->m_nUserRole = c.role;
        app.GetLoginUserInfo()->m_strLoginName = c.loginName;
        ASSERT_NO_FATAL_FAILURE(open());
        // The row holds the login name, a phone number or not, so it is not called the phone.
        EXPECT_EQ(text("Panel_46", "iphone"), c.loginName);
        EXPECT_EQ(text("Panel_46", "Label_31"), "Account");
        for (const char* row : {"Panel_45", "Panel_46"}) {
            ASSERT_NO_FATAL_FAILURE(tapBox(row, "Label_31"));
            harness.steps(2);
            if (harness.director().getRunningScene() == settings.last) {
                harness.director().popScene();
                harness.steps(2);
            }
        }
        EXPECT_EQ(settings.screens, c.screens);
        harness.director().popToRootScene();
        harness.steps(2);
    }

    server.on("POST", kChangePath, json(R"({"result":0})"));
    server.on("POST", kTeacherSavePath, json(R"({"result":0})"));
    app.GetLoginUserInfo()->m_nUserRole = 3;
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(); }));
    ASSERT_NO_FATAL_FAILURE(tapBox("Panel_49", "Label_31"));
    harness.steps(2);
    ASSERT_NE(settings.areaSlot, nullptr);
    // The area list would hold the area; here the test does, until the end.
    std::unique_ptr<CAreaInfo, void (*)(CAreaInfo*)> tianhe(new CAreaInfo(), [](CAreaInfo* a) { a->release(); });
    tianhe->m_nId = 440106;
    tianhe->m_nLevel = 3;
    tianhe->m_nProvinceId = 440000;
    tianhe->m_nCityId = 440100;
    tianhe->m_strName = "Tianhe";
    *settings.areaSlot = tianhe.get();
    harness.director().popScene();
    harness.steps(2);
    EXPECT_EQ(text("Panel_49", "jiaxiang"), "Tianhe");
    screen->OnBackClicked(nullptr, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return !requestsTo(kChangePath).empty(); }));
    EXPECT_EQ(requestsTo(kChangePath).back().formValue("hometown"), "440106");
    EXPECT_TRUE(harness.stepUntil([&] { return popped(); }));
}

}  // namespace

namespace {

// A long honour text takes more lines: its row grows by what the text needs, the title stays at the row's
// top and the rows below move down; an empty text shows the none text.
TEST_F(PersonalInfoSupplement, ALongFreeTextGrowsItsRowAndTheRowsBelowMakeRoom) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(harness.stepUntil([&] { return loaded(); }));
    CLCBase* row = screen->GetRow("Panel_52");
    auto* value = dynamic_cast<CLCText*>(row->FindByName("time"));
    CLCBase* title = row->FindByName("Label_31");
    ASSERT_TRUE(value && title);
    const std::vector<CLCBase*> shown = screen->GetShownRows();
    const auto at = std::find(shown.begin(), shown.end(), row);
    ASSERT_TRUE(at != shown.end() && at + 1 != shown.end());
    CLCBase* below = *(at + 1);
    const float height = row->getContentSize().height;
    const float titleFromTop = height - title->getPositionY();

    std::string honour;
    for (int i = 0; i < 40; ++i)
        honour += "Teacher of the year, ";
    screen->SetRowText(value, honour);
    const float grown = row->getContentSize().height - height;
    EXPECT_GT(grown, value->fontSize) << "several lines more";
    EXPECT_FLOAT_EQ(row->getContentSize().height - title->getPositionY(), titleFromTop);
    EXPECT_FLOAT_EQ(below->getPositionY() + below->getContentSize().height, row->getPositionY());

    screen->SetRowText(value, "");
    EXPECT_EQ(value->text, "None");
}

}  // namespace
