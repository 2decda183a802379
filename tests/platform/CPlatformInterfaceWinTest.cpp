#include "platform/win/CPlatformInterfaceWin.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "platform/win/vqPlatformLog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "os/DeviceInfo.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApiServerServices.h"
#include "testing/FakeAppLaunch.h"
#include "testing/FakeSettingsDocuments.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(PlatformPermissions, CheckAuthPermissionPostsTheGrantedAnswerUnderTheAuthorisationName) {
    struct Case {
        int authName;
        std::vector<std::string> keys;
        std::string expected;
    };
    const Case cases[] = {
        {3,
         {"camera"},
         R"({"authname":3,"permission":true,"detail":[{"permissionkey":"camera","result":true}]})"},
        {7, {}, R"({"authname":7,"permission":true})"},
        {2,
         {"mic", "speaker"},
         R"({"authname":2,"permission":true,"detail":[{"permissionkey":"mic","result":true},)"
         R"({"permissionkey":"speaker","result":true}]})"},
    };
    vqtest::RecordingReturnBufs<> app;
    vqtest::ScopedAppServices registered(&app);
    CPlatformInterfaceWin platform;
    for (const Case& c : cases) {
        app.clear();
        platform.CheckAuthPermission(c.authName, c.keys);
        const std::vector<vqtest::PostedReturnBuf> bufs = app.posted();
        ASSERT_EQ(1u, bufs.size());
        EXPECT_EQ(4000, bufs[0].type);
        EXPECT_EQ(c.authName, bufs[0].id);
        EXPECT_EQ(c.expected, bufs[0].data);
    }
}

TEST(PlatformPermissions, OddKeysStayValidJsonAndEveryNameIsGranted) {
    vqtest::RecordingReturnBufs<> app;
    vqtest::ScopedAppServices registered(&app);
    CPlatformInterfaceWin platform;
    const std::string odd = "a\"b\\c\n}";
    platform.CheckAuthPermissionKey(5, odd);
    const std::vector<vqtest::PostedReturnBuf> bufs = app.posted();
    ASSERT_EQ(1u, bufs.size());
    vqJson parsed;
    ASSERT_TRUE(parsed.parse(bufs[0].data.c_str())) << bufs[0].data;
    ASSERT_NE(nullptr, parsed.getArray("detail"));
    EXPECT_EQ(1u, parsed.getArray("detail")->size());

    const auto granted = platform.RequestPermissions({"camera", "storage"});
    EXPECT_EQ((std::map<std::string, bool>{{"camera", true}, {"storage", true}}), granted);
    EXPECT_TRUE(platform.RequestPermissions({}).empty());
}

TEST(PlatformIdleTime, IdleOnlyAfterMoreThanTheGivenSecondsWithoutInput) {
    int64_t now = 1'700'000'000;
    CPlatformInterfaceWin platform([&] { return now; });
    now += 60;
    EXPECT_FALSE(platform.IsIdleLongerThan(60));
    now += 1;
    EXPECT_TRUE(platform.IsIdleLongerThan(60));
    EXPECT_EQ(platform.ResetIdleTimer(), now);
    EXPECT_FALSE(platform.IsIdleLongerThan(60));
    now += 61;
    EXPECT_TRUE(platform.IsIdleLongerThan(60));
}

TEST(PlatformBusy, SetAndClearTheBusyFlag) {
    CPlatformInterfaceWin platform;
    EXPECT_FALSE(platform.IsBusy());
    platform.SetBusy();
    EXPECT_TRUE(platform.IsBusy());
    platform.ClearBusy();
    EXPECT_FALSE(platform.IsBusy());
}

class PlatformLogTest : public ::testing::Test {
protected:
    PlatformLogTest() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~PlatformLogTest() override { engine::setLogSink(nullptr); }

    CPlatformInterfaceWin platform;
    vqtest::ScopedService<CPlatformInterface> registered{&platform};
    std::vector<std::string> lines;
};

TEST_F(PlatformLogTest, WritesTagAndFormattedText) {
    PlatformLog("net", "%d of %s", 3, "five");
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("net: 3 of five")) << lines[0];
}

// Three-byte characters never fit the limit exactly: a byte cut would leave a broken character.
TEST_F(PlatformLogTest, LongLinesAreCutAtACharacterBoundary) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "\xE4\xB8\xAD";
    PlatformLog("ui", "%s", text.c_str());
    ASSERT_EQ(1u, lines.size());
    const std::string logged = lines[0].substr(lines[0].find("ui: ") + 4);
    const std::string expected = text.substr(0, 8190);
    EXPECT_EQ(expected.size(), logged.rfind("\xE4\xB8\xAD") + 3) << "whole characters up to the limit";
    EXPECT_EQ(0, logged.compare(0, expected.size(), expected));

    struct Case {
        std::string text;
        size_t max;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"ab\xC3\xA9", 3, "ab"},
        {"\xF0\x9F\x98\x80x", 4, "\xF0\x9F\x98\x80"},
        {"\xF0\x9F\x98\x80x", 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CutAtUtf8Boundary(c.text, c.max));
}

TEST(PlatformDeviceFacts, MacAndFingerprintAreStableBetweenCalls) {
    CPlatformInterfaceWin platform;
    const std::string mac = platform.GetMacAddress();
    EXPECT_TRUE(mac.size() == 17 || mac.size() == 23) << mac;
    EXPECT_EQ(mac, platform.GetMacAddress());
    EXPECT_EQ(platform.GetDiskSerial(), platform.GetDiskSerial());
    // The id the installations already stored as their device name: another would make each look new.
    EXPECT_EQ(platform.GetDiskSerial(), os::DeviceInfo::deviceId());
}

TEST(PlatformDeviceFacts, FixedDeviceIdAndSerialAreSettingsWithTheSameDefaultEverywhere) {
    struct Case {
        const char* settings;  // null: no document loaded yet
        std::string id;
        std::string serial;
    } const cases[] = {
        {nullptr, "5a3c9e1f7b2d4068", "860427031592846"},
        {"{}", "5a3c9e1f7b2d4068", "860427031592846"},
        {R"({"device":{"androidid":"0123456789abcdef"}})", "0123456789abcdef", "860427031592846"},
        {R"({"device":{"imei":"351234567890123","androidid":""}})", "5a3c9e1f7b2d4068", "351234567890123"},
    };
    for (const Case& c : cases) {
        vqtest::FakeSettingsDocuments app;  // the settings document, as loaded at start
        app.loaded = c.settings != nullptr;
        if (c.settings) {
            ASSERT_TRUE(app.settings.parse(c.settings));
        }
        CPlatformInterfaceWin platform;
        EXPECT_EQ(c.id, platform.GetFixedDeviceId()) << (c.settings ? c.settings : "none");
        EXPECT_EQ(c.serial, platform.GetFixedDeviceSerial()) << (c.settings ? c.settings : "none");
    }
}

TEST(PlatformDeviceFacts, TheProgramFolderIsTheFolderOfThisExecutable) {
    char path[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", path, sizeof(path) - 1), 0);
    const std::string self(path);
    EXPECT_EQ(self.substr(0, self.rfind('/')), GetModuleDir());
    EXPECT_EQ(GetModuleDir(), CPlatformInterfaceWin().GetProgramDir());
}

// The screen facts come from the window's display; headless that is the frame.
TEST(PlatformDeviceFacts, ScreenSizeFillsOnlyTheOutputsGiven) {
    vqtest::EngineHarness harness(cocos2d::CCSize(1024, 768));
    CPlatformInterfaceWin platform;
    int width = -1, height = -1;
    platform.GetScreenSize(&width, nullptr);
    EXPECT_EQ(1024, width);
    platform.GetScreenSize(nullptr, &height);
    EXPECT_EQ(768, height);
    platform.GetScreenSize(nullptr, nullptr);
    EXPECT_EQ(cocos2d::CCSize(1024, 768), platform.GetWorkAreaSize());
}

// A view on a 1000 x 700 work area that records how it was asked to size its window.
class WorkAreaView : public cocos2d::CCEGLView {
public:
    cocos2d::CCSize getWorkAreaSize() const override { return cocos2d::CCSize(1000, 700); }
    void resizeWindow(int width, int height, bool full) override {
        asked.push_back(std::to_string(width) + "x" + std::to_string(height) + (full ? " full" : ""));
        CCEGLView::resizeWindow(width, height, full);
    }
    std::vector<std::string> asked;
};

TEST(PlatformDeviceFacts, ASizeReachingTheWorkAreaFillsIt) {
    vqtest::EngineHarness harness(cocos2d::CCSize(800, 600));
    auto owned = std::make_unique<WorkAreaView>();
    WorkAreaView* view = owned.get();
    view->setFrameSize(800, 600);
    cocos2d::CCEGLView::setSharedOpenGLView(std::move(owned));
    harness.director().setOpenGLView(view);
    CPlatformInterfaceWin platform;
    platform.ResizeGLView(false, 640, 480);
    EXPECT_FALSE(platform.IsViewFillingWorkArea());
    platform.ResizeGLView(false, 1000, 700);
    EXPECT_TRUE(platform.IsViewFillingWorkArea());
    platform.ResizeGLView(true, 900, 650);
    EXPECT_EQ((std::vector<std::string>{"640x480", "1000x700 full", "900x650 full"}), view->asked);
    EXPECT_EQ(cocos2d::CCSize(900, 650), view->getFrameSize());
    EXPECT_FALSE(platform.IsViewFillingWorkArea());
}

TEST(PlatformDeviceFacts, TheCompositionWindowGoesToThePointCountedFromTheTop) {
    vqtest::EngineHarness harness(cocos2d::CCSize(800, 600));
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    CPlatformInterfaceWin platform;
    EXPECT_TRUE(platform.SetImeCompositionPos(100, 150, true));
    EXPECT_EQ(cocos2d::CCRect(), view->getTextInputRect()) << "skip leaves the input method alone";
    EXPECT_TRUE(platform.SetImeCompositionPos(100, 150, false));
    EXPECT_EQ(cocos2d::CCPoint(100, 450), view->getTextInputRect().origin);
}

TEST(PlatformDeviceFacts, LocationAndLaunchParameterAreTheApplicationsAnswers) {
    // The position and the launch text belong to the application object.
    vqtest::FakeApiServerServices server;
    vqtest::FakeAppLaunch launch;
    launch.launchText = "vqstudent://lobby?action=login";
    CPlatformInterfaceWin platform;
    platform.SetNextRequestId(9);
    EXPECT_EQ(9, platform.RequestLocation(0));
    EXPECT_EQ(std::vector<int>{9}, server.gpsRequests);

    EXPECT_EQ("vqstudent://lobby?action=login", platform.GetLaunchParam());
    platform.ClearLaunchParam();
    EXPECT_EQ("", platform.GetLaunchParam());
}

}  // namespace
