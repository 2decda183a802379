/*
 * Checks the text a connectivity log builds, and how that text leaves it through the clipboard or
 * a file. The first fixture pins the clock, so time stamps can be compared literally. The second
 * signs a user in with a fake server and a recording platform, because saving needs that user's
 * folders and copying needs a clipboard to look into.
 */
#include "features/media/public/ConnectivityLog.h"

#include "app/public/vqAppFolders.h"
#include "app/start/CDirMng.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// 05:06:07 on the pinned day.
int64_t FixedNow() {
    // 5 * 3600 + 6 * 60 + 7 = 18367 seconds after the start of the day.
    return vqtest::PinnedLocalTime::kTodayStart + 5 * 3600 + 6 * 60 + 7;
}

class ConnectivityLogTest : public ::testing::Test {
protected:
    vqtest::PinnedLocalTime zone{&FixedNow};
    ConnectivityLog log;
};

// One leading break, \r\n or \n, is moved in front of the stamp as \r\n. A text that is only a
// break gives a blank line without a stamp, and an empty one writes nothing and returns false.
// Each case takes a new log, since text would otherwise pile up.
TEST_F(ConnectivityLogTest, LinesAreTimeStampedAndLeadingBreaksBecomeBlankLines) {
    struct Case {
        const char* text;
        bool written;
        const char* line;
    } cases[] = {
        {"Ping OK", true, "2023-03-28 05:06:07: Ping OK\r\n"},
        {"\r\nStep 2", true, "\r\n2023-03-28 05:06:07: Step 2\r\n"},
        {"\nStep 3", true, "\r\n2023-03-28 05:06:07: Step 3\r\n"},
        {"\r\n", true, "\r\n"},
        {"\n", true, "\r\n"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        ConnectivityLog one;
        EXPECT_EQ(one.Write(false, c.text), c.written) << c.text;
        EXPECT_EQ(one.Text(), c.line) << c.text;
    }
}

TEST_F(ConnectivityLogTest, TheHeaderComesFirstAndOnlyTheBodyIsEmptied) {
    log.Write(false, "body 1");
    // Written second yet expected first: the header is kept apart from the body, which is also why
    // emptying the body leaves it alone.
    log.Write(true, "header 1");
    EXPECT_EQ(log.Text(), "2023-03-28 05:06:07: header 1\r\n2023-03-28 05:06:07: body 1\r\n");
    log.ClearBody();
    log.Write(false, "body 2");
    EXPECT_EQ(log.Text(), "2023-03-28 05:06:07: header 1\r\n2023-03-28 05:06:07: body 2\r\n");
}

// The header tells support which device this is, in a fixed order.
TEST_F(ConnectivityLogTest, TheHeaderNamesTheDeviceInItsOrder) {
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> registered{platform};
    log.WriteHeader();
    std::istringstream lines(log.Text());
    std::string line;
    const char* expected[] = {"App Version: ",  "Platform: ",       "Type: PC", "Vendor: ",
                              "Model: Unknown", "Carrier: Unknown", "Mac: ",    "UUID: serial-1"};
    for (const char* start : expected) {
        ASSERT_TRUE(std::getline(lines, line));
        // The stamp "2023-03-28 05:06:07: " is 10 + 1 + 8 + 2 = 21 characters long and is skipped.
        // Only the start of the rest is compared, as some values depend on the machine.
        EXPECT_EQ(line.substr(21, std::string(start).size()), start) << line;
    }
}

// Members are destroyed in reverse order, so the platform has to stand before its registration to
// outlive it.
class ConnectivityLogFile : public vqtest::SignedInScreenFixture {
protected:
    vqtest::FakeHttpServer server;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::TestAppBase app;
};

// Copied or saved only when asked; the file beside the logs is the user's alone.
TEST_F(ConnectivityLogFile, IsCopiedAndSavedForTheUserAlone) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3201)));
    // The signed-in user's own folders inside this test's home.
    CDirMng* folders = app.GetDirMng();
    // Has to come before saving, and names the same user number as the session.
    ASSERT_TRUE(folders && folders->SetLoginFolder("vqstudent") && folders->SetUserId(3201));
    ConnectivityLog log;
    log.Write(true, "Mac: 00:11:22:33:44:55");
    log.Write(false, "Step 1 OK");
    ASSERT_TRUE(log.CopyToClipboard());
    ASSERT_EQ(platform.clipboard.size(), 1u);
    EXPECT_EQ(platform.clipboard[0], log.Text());

    ASSERT_FALSE(vqApp::GetUserTmpDir().empty());
    ASSERT_TRUE(log.SaveToFile()) << vqApp::GetUserTmpDir();
    const std::filesystem::path saved = std::filesystem::path(vqApp::GetUserTmpDir()) / "connectivity.log";
    // Binary mode, so the \r\n endings are compared byte for byte.
    std::ifstream in(saved, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), log.Text());
    struct stat info {};
    ASSERT_EQ(stat(saved.c_str(), &info), 0);
    // The mask removes the file type bits; 0600 lets the owner read and write and gives nobody
    // else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
