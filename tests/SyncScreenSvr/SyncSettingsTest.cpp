#include "SyncScreenSvr/core/vqSyncSettings.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqSyncMediaSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "os/UserFolders.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class SyncSettings : public vqtest::TempHomeTest {
protected:
    void TearDown() override { unsetenv("VQSYNC_CONFIG"); }
};

TEST_F(SyncSettings, ReceiverQueueLimitComesFromTheFileOrIsTheDefault) {
    constexpr size_t kDefault = vqSyncSettings::kDefaultMaxReceiverQueueBytes;
    struct Case {
        const char* what;
        const char* text;  // null: no file
        size_t expected;
    } cases[] = {
        {"no file", nullptr, kDefault},
        {"a limit", R"({"max_receiver_queue_bytes": 1048576})", 1048576},
        {"a limit past 4 GiB", R"({"max_receiver_queue_bytes": 6000000000})", 6000000000u},
        {"a negative limit", R"({"max_receiver_queue_bytes": -5})", kDefault},
        {"a zero limit", R"({"max_receiver_queue_bytes": 0})", kDefault},
        {"a limit as text", R"({"max_receiver_queue_bytes": "1048576"})", kDefault},
        {"other keys only", R"({"media_log": true})", kDefault},
        {"a file that is not JSON", "max_receiver_queue_bytes=5", kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path file = home.root() / "settings" / "sync.json";
        std::filesystem::remove(file);
        if (c.text) {
            file = home.writeFile("settings/sync.json", c.text);
        }
        setenv("VQSYNC_CONFIG", file.c_str(), 1);
        EXPECT_EQ(vqSyncSettings::load().maxReceiverQueueBytes, c.expected);
    }
}

TEST_F(SyncSettings, CaptureAndEncoderSettingsComeFromTheFileWithinTheirRanges) {
    struct Case {
        const char* text;
        int frameRate, keyframeSeconds, maxrate;
        const char* speaker;
        const char* windowTitle;
    } cases[] = {
        {"{}", 12, 2, 8000, "", "testApp"},
        {R"({"frame_rate": 20, "keyframe_seconds": 1, "vbv_maxrate_kbps": 4000, "speaker": "out.monitor",
            "output_window_title": "Class view"})",
         20, 1, 4000, "out.monitor", "Class view"},
        {R"({"frame_rate": 9, "keyframe_seconds": 0, "vbv_maxrate_kbps": -1, "output_window_title": ""})", 12, 2, 8000,
         "", "testApp"},
        {R"({"frame_rate": 51, "keyframe_seconds": 61, "vbv_maxrate_kbps": "8000"})", 12, 2, 8000, "", "testApp"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = home.writeFile("settings/sync.json", c.text);
        setenv("VQSYNC_CONFIG", file.c_str(), 1);
        vqSyncSettings settings = vqSyncSettings::load();
        EXPECT_EQ(settings.frameRate, c.frameRate) << c.text;
        EXPECT_EQ(settings.keyframeSeconds, c.keyframeSeconds) << c.text;
        EXPECT_EQ(settings.vbvMaxrateKbps, c.maxrate) << c.text;
        EXPECT_EQ(settings.speaker, c.speaker) << c.text;
        EXPECT_EQ(settings.outputWindowTitle, c.windowTitle) << c.text;
    }
}

TEST_F(SyncSettings, WithoutTheVariableTheFileIsInTheUsersSettingsFolder) {
    unsetenv("VQSYNC_CONFIG");
    EXPECT_EQ(vqSyncSettings::path(), os::UserFolders::configRoot() / "syncscreen.json");
    std::filesystem::create_directories(os::UserFolders::configRoot());
    home.writeFile(std::filesystem::relative(vqSyncSettings::path(), home.root()).string(),
                   R"({"max_receiver_queue_bytes": 4096})");
    EXPECT_EQ(vqSyncSettings::load().maxReceiverQueueBytes, 4096u);
}

TEST_F(SyncSettings, MediaLogIsOffUnlessTheFileTurnsItOn) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {R"({"media_log": true})", true},
        {R"({"media_log": false})", false},
        {R"({"media_log": "yes"})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setenv("VQSYNC_CONFIG", home.writeFile("sync.json", c.text).c_str(), 1);
        EXPECT_EQ(vqSyncSettings::load().mediaLog, c.expected);
    }
}

TEST_F(SyncSettings, ManagerTakesTheRelayLimitAndTheMediaLogSwitchFromTheSettings) {
    std::filesystem::path file =
        home.writeFile("sync.json", R"({"max_receiver_queue_bytes": 65536, "media_log": true})");
    setenv("VQSYNC_CONFIG", file.c_str(), 1);
    ASSERT_TRUE(vqSyncScreenManager::init(true));
    {
        vqRef<vqSyncScreenManager> manager = vqSyncScreenManager::current();
        manager->setLogSink([](int, const char*, void*) {}, nullptr);
        ASSERT_TRUE(manager->startMediaServer(0));
        EXPECT_EQ(manager->mediaServer()->receiverQueueLimit(), 65536u);
        EXPECT_TRUE(vqMediaLog::isEnabled());
    }
    vqSyncScreenManager::deinit();
    vqMediaLog::setEnabled(false);
}

}  // namespace
