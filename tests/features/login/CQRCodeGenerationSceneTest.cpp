#include "features/login/qr/CQRCodeGenerationScene.h"
#include "features/login/qr/CQRRegistrationInfo.h"
#include "features/login/qr/CQRSelectionRegionScene.h"
#include "features/login/qr/CQRSelectionSchoolScene.h"
#include "features/login/teacher/CSelectionAreaTree.h"
#include "features/login/teacher/CSelectionLayout.h"
#include "features/login/teacher/CSelectionScene.h"

#include "app/public/CUserLoginInfo.h"
#include "engine/core/CCScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqEventIds.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/login/SideScreenFixture.h"
#include "ui/widgets/content/CLCCalendarNode.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2023-03-28 10:30 in the servers' zone.
int64_t HalfPastTen() {
    return vqtest::PinnedLocalTime::kTodayStart + 10 * 3600 + 1800;
}

std::string ValidTime(int64_t seconds) {
    return "/Date(" + std::to_string(seconds * 1000) + "+0800)/";
}

TEST(RegistrationCodeRecord, TheLinkAlwaysNamesNoNationAndHoursRoundUp) {
    CQRRegistrationInfo record;
    EXPECT_EQ(record.RegistrationLink(), "") << "no code, no link";
    record.authorizCode = 77;
    record.national = 5;
    record.province = 440000;
    record.city = 440100;
    record.county = 440106;
    record.school = 501;
    EXPECT_EQ(
        record.RegistrationLink(),
        "vqshell://"
        "TeacherRegister?invitecode=77&national=0&province=440000&city=440100&county=440106&school=501");
    struct Case {
        int64_t seconds;
        int32_t hours;
    } cases[] = {{37 * 3600 + 1800, 38}, {3600, 1}, {1, 1}, {0, 0}, {-50, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CQRRegistrationInfo::HoursUntil(1000 + c.seconds, 1000), c.hours) << c.seconds;
}

class RegistrationCodes : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        CQRRegistrationInfo::Instance() = CQRRegistrationInfo();
        codeReply(R"("authoriz_code":81234,"valid_time":")" + ValidTime(HalfPastTen() + 86400) + "\"");
        server.on("POST", "/rest/userinfo/trialapply.ashx",
                  json(R"({"result":0,"data":{"lg":"trial 7","pwd":"p&w=d"}})"));
        installTextTables(R"({"RscStrings":{"qrcodegeneration_invalid_data":"Valid until %04d-%02d-%02d"}})");
        ASSERT_NO_FATAL_FAILURE(launch());
        signIn({.id = 42});
    }
    void codeReply(const std::string& data, int result = 0) {
        const std::string body =
            R"({"result":)" + std::to_string(result) + R"(,"msg":"no codes","data":{)" + data + "}}";
        for (const char* path :
             {"/rest/authorizcode/getAuthorizCode.ashx", "/rest/authorizcode/refAuthorizCode.ashx"})
            server.on("POST", path, json(body));
    }
    CQRCodeGenerationScene* open() {
        CQRCodeGenerationScene* screen = CQRCodeGenerationScene::create();
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        push(vqSideScene::Wrap(screen));
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && !server.requests().empty(); }));
        harness.step();
        return screen;
    }
    std::vector<vqtest::RecordedRequest> to(const std::string& path) {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    CLCText* validity(CQRCodeGenerationScene* screen, bool registration) {
        return dynamic_cast<CLCText*>(screen->GetPanel(registration)->FindByName("Label_teme"));
    }

    vqtest::PinnedLocalTime clock{HalfPastTen};
};

TEST_F(RegistrationCodes, TheFirstCodeComesAtOnceAndItsValidityShowsInTheWarningColourOncePassed) {
    CQRCodeGenerationScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(to("/rest/authorizcode/getAuthorizCode.ashx").size(), 1u);
    EXPECT_TRUE(to("/rest/authorizcode/getAuthorizCode.ashx")[0].form.empty());
    EXPECT_EQ(screen->GetRegistrationCode()->GetText(),
              "vqshell://TeacherRegister?invitecode=81234&national=0&province=0&city=0&county=0&school=0");
    EXPECT_NE(validity(screen, true)->text.find("2023"), std::string::npos);

    struct Case {
        std::string data;
        int result;
        bool expired;
        bool codeKept;
    } cases[] = {
        {R"("authoriz_code":81235,"valid_time":")" + ValidTime(HalfPastTen() - 3600) + "\"", 0, true, false},
        {R"("authoriz_code":0,"valid_time":")" + ValidTime(HalfPastTen() + 3600) + "\"", 0, false, true},
        {R"("valid_time":"tomorrow")", 0, false, true},
        {R"("authoriz_code":81236,"valid_time":"not a date")", 0, false, false},
        {R"("authoriz_code":81237)", 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const std::string shown = screen->GetRegistrationCode()->GetText();
        codeReply(c.data, c.result);
        dialogs.boxes.clear();
        screen->RequestAuthCode(true);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        if (c.codeKept) {
            EXPECT_EQ(screen->GetRegistrationCode()->GetText(), shown);
            EXPECT_EQ(dialogs.boxes.size(), 1u) << "a failure is told";
            continue;
        }
        EXPECT_NE(screen->GetRegistrationCode()->GetText(), shown);
        const cocos2d::ccColor3B colour = validity(screen, true)->textColor;
        EXPECT_EQ(colour.r == 237 && colour.g == 46 && colour.b == 122, c.expired);
    }
}

TEST_F(RegistrationCodes, AnExpiryDayGivesTheHoursRoundedUpAndTodayOrEarlierSendsNothing) {
    CQRCodeGenerationScene* screen = open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        int day;            // of March 2023
        const char* addhh;  // null: nothing is sent
    } cases[] = {{28, nullptr}, {27, nullptr}, {30, "38"}, {29, "14"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        screen->ShowExpiryCalendar();
        ASSERT_NE(screen->GetCalendar(), nullptr);
        EXPECT_EQ(screen->GetCalendar()->selectedDay, 29) << "tomorrow is chosen first";
        screen->GetCalendar()->ShowMonth(2023, 3);
        dialogs.boxes.clear();
        const size_t before = to("/rest/authorizcode/refAuthorizCode.ashx").size();
        screen->OnExpiryPicked(c.day);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        const auto renewals = to("/rest/authorizcode/refAuthorizCode.ashx");
        if (!c.addhh) {
            EXPECT_EQ(renewals.size(), before);
            EXPECT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_NE(screen->GetCalendar(), nullptr) << "the calendar stays";
            continue;
        }
        ASSERT_EQ(renewals.size(), before + 1);
        EXPECT_EQ(renewals.back().form, (vqtest::NameValues{{"addhh", c.addhh}}));
        EXPECT_EQ(screen->GetCalendar(), nullptr);
    }

    // A reset goes back to any place and a day's validity.
    CQRRegistrationInfo::Instance().province = 440000;
    screen->OnReset();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_EQ(to("/rest/authorizcode/refAuthorizCode.ashx").back().form,
              (vqtest::NameValues{{"addhh", "24"}}));
    EXPECT_EQ(CQRRegistrationInfo::Instance().province, 0);
    EXPECT_EQ(dynamic_cast<CLCText*>(screen->FindControl("Label_12"))->text, "Any place");
}

TEST_F(RegistrationCodes, NoCodesForTheUserClosesTheScreenAfterTheMessage) {
    codeReply("", 101);
    CQRCodeGenerationScene* screen = CQRCodeGenerationScene::create();
    ASSERT_NE(screen, nullptr);
    push(vqSideScene::Wrap(screen));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "no codes");
    ASSERT_TRUE(dialogs.boxes.back().handled());
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_FALSE(isShown());
}

TEST_F(RegistrationCodes, TheSignInTabAsksForATemporaryAccountOnceAndEncodesItInTheLink) {
    CQRCodeGenerationScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->SwitchTab(false);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !to("/rest/userinfo/trialapply.ashx").empty() && !dialogs.waitingShown; }));
    harness.step();
    EXPECT_EQ(screen->GetLoginCode()->GetText(), "vqshell://login?user=trial+7&pwd=p%26w%3Dd");
    EXPECT_EQ(dynamic_cast<CLCText*>(screen->GetPanel(false)->FindByName("Label_28"))->text, "trial 7");
    EXPECT_NE(validity(screen, false)->text.find("2023-03-29"), std::string::npos) << "valid until tomorrow";
    // The registration tab asks for its code again; the sign-in tab does not ask for another account.
    const size_t codes = to("/rest/authorizcode/getAuthorizCode.ashx").size();
    screen->SwitchTab(true);
    ASSERT_TRUE(harness.stepUntil([&] {
        return to("/rest/authorizcode/getAuthorizCode.ashx").size() > codes && !dialogs.waitingShown;
    }));
    screen->SwitchTab(false);
    harness.step();
    EXPECT_EQ(to("/rest/userinfo/trialapply.ashx").size(), 1u) << "once per user and run";

    server.on("POST", "/rest/userinfo/trialapply.ashx", json(R"({"result":0,"data":{"lg":"trial 8"}})"));
    dialogs.boxes.clear();
    screen->RequestLoginAccount();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }))
        << "an account without a password is no account";
    harness.step();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(screen->GetLoginCode()->GetText(), "vqshell://login?user=trial+7&pwd=p%26w%3Dd");
}

}  // namespace

namespace {

CEasyScene* Running(vqtest::EngineHarness& harness) {
    cocos2d::CCScene* scene = harness.director().getRunningScene();
    return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
}

void Click(CEasyScene* screen, const char* button) {
    auto* control = screen ? CLCBase::AsControl(screen->FindControl(button)) : nullptr;
    ASSERT_NE(control, nullptr) << button;
    control->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
}

// The code's place and school are chosen on the selection screens; back on the code screen the link
// invites to them, and "done" without a school only reminds.
TEST_F(RegistrationCodes, ThePlaceAndSchoolChosenOnTheSelectionScreensGoIntoTheCode) {
    CSelectionAreaTree::QRCode().Clear();
    server.on("POST", "/rest/area/areainfo.ashx",
              json(R"({"result":0,"data":[)"
                   R"({"area_id":440000,"area_name":"Guangdong","area_type":1,"province_id":440000,"city_id":0},)"
                   R"({"area_id":440100,"area_name":"Guangzhou","area_type":2,"province_id":440000,"city_id":440100},)"
                   R"({"area_id":440106,"area_name":"Tianhe","area_type":3,"province_id":440000,"city_id":440100},)"
                   R"({"area_id":110000,"area_name":"Beijing","area_type":1,"province_id":110000,"city_id":0}]})"));
    server.on("POST", "/rest/zone/getSchZoneRegister.ashx",
              json(R"({"result":0,"data":[{"zone_id":501,"zone_name":"Hill School"}]})"));
    CQRCodeGenerationScene* code = open();
    ASSERT_NE(code, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(code, "Button_compile"));
    harness.step();
    auto* region = dynamic_cast<CQRSelectionRegionScene*>(Running(harness));
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !CSelectionAreaTree::QRCode().IsEmpty(); }));
    harness.step();
    region->OpenAreaList(1);
    harness.step();
    auto* provinces = dynamic_cast<CSelectionScene*>(Running(harness));
    ASSERT_NE(provinces, nullptr);
    const std::string guangdong = "Guangdong";
    provinces->OnItemSelected(440000, &guangdong, nullptr);
    harness.step();
    const CQRRegistrationInfo& record = CQRRegistrationInfo::Instance();
    EXPECT_EQ(record.county, 440106);
    EXPECT_EQ(record.countyName, "Tianhe");

    ASSERT_NO_FATAL_FAILURE(Click(Running(harness), "Button_39"));
    harness.step();
    auto* schools = dynamic_cast<CQRSelectionSchoolScene*>(Running(harness));
    ASSERT_NE(schools, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_EQ(server.requests().back().formValue("aid"), "440106");
    dialogs.boxes.clear();
    ASSERT_NO_FATAL_FAILURE(Click(schools, "Button_Skip_Login"));
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "no school chosen yet";
    const std::string hill = "Hill School";
    schools->OnItemSelected(501, &hill, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(schools, "Button_Skip_Login"));
    harness.steps(2);
    ASSERT_EQ(Running(harness), code);
    EXPECT_EQ(code->GetRegistrationCode()->GetText(),
              "vqshell://TeacherRegister?invitecode=81234&national=0&province=440000&city=440100&county=440106"
              "&school=501");
    EXPECT_NE(dynamic_cast<CLCText*>(code->FindControl("Label_12"))->text.find("Hill School"), std::string::npos);
    CSelectionAreaTree::QRCode().Clear();
}

}  // namespace
