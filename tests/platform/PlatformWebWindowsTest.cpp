#include "platform/win/CPlatformInterfaceWin.h"

#include "runtime/vqAppFolderServices.h"
#include "testing/RecordingMediaTools.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One visible web window, whose host window the tools stay above.
class OneVisibleWindow : public vqBrowserWindowServices {
public:
    int64_t GetVisibleWebWindow() override { return visible; }
    // A host is known just for id 7, the default of visible; another id gets 0.
    unsigned long GetWebWindowHost(int64_t id) override { return id == 7 ? 0x1234u : 0; }
    int64_t visible = 7;
};

// The user's temporary folder, and the results the platform posts.
class PhotoApp : public vqtest::RecordingReturnBufs<vqAppFolderServices> {
public:
    std::string GetUserTmpDir() override { return tmp; }
    std::string tmp;
};

TEST(PlatformWebWindows, WithoutTheBrowserNoWindowOpensAndNoIdIsKnown) {
    CPlatformInterfaceWin platform;
    EXPECT_FALSE(platform.NotifyBrowserApp());
    // 0 is the answer for no window, both here and from GetVisibleWebWindow below.
    EXPECT_EQ(platform.CreateWebWindow("https://school.example.com/", "{}"), 0);
    EXPECT_FALSE(platform.ShowWebWindow(1));
    EXPECT_FALSE(platform.CallPageScript(1, "{}"));
    EXPECT_EQ(platform.GetVisibleWebWindow(), 0);
}

TEST(PlatformWebWindows, TheServicePageGetsTheUsersIdentityWithEachValueEncodedOnItsOwn) {
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> registration(&webViews);
    CPlatformInterfaceWin platform;

    ASSERT_TRUE(platform.OpenCustomerService(1207, "https://kf.example.com/chat", "https://img.example.com/u/1207.png",
                                             "客服", "王 小&u=1", "pupil01"));
    ASSERT_EQ(webViews.pages.size(), 1u);
    const vqWebPageRequest& page = webViews.pages[0];
    // In the name the space becomes "+", "&" becomes %26 and "=" becomes %3D, so "&u=1" inside it
    // cannot turn into a second u parameter. The picture address stands unescaped at the end, and
    // the title is passed beside the address, not in the query.
    EXPECT_EQ(page.url, "https://kf.example.com/chat?&u=1207&m=pupil01&n=%E7%8E%8B+%E5%B0%8F%26u%3D1"
                        "&l=https://img.example.com/u/1207.png");
    EXPECT_EQ(page.title, "客服");
    EXPECT_EQ(page.appId, 0);
    EXPECT_FALSE(page.h5Mode);
    EXPECT_TRUE(page.header);
    EXPECT_TRUE(page.openAlways);
    EXPECT_EQ(page.embedType, 0);
}

TEST(PlatformWebWindows, AServiceQueryOf1024EncodedBytesOrMoreOpensNothing) {
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> registration(&webViews);
    CPlatformInterfaceWin platform;
    // "&u=1&m=a&n=" and "&l=" take 14 bytes; each "%" of the name becomes three.
    const struct {
        std::string displayName;
        bool opens;
    } cases[] = {
        {std::string(1023 - 14, 'x'), true},
        {std::string(1024 - 14, 'x'), false},
        {std::string(340, '%'), false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count below belongs to this call alone.
        webViews.pages.clear();
        EXPECT_EQ(platform.OpenCustomerService(1, "https://kf.example.com/", "", "", c.displayName, "a"), c.opens)
            << c.displayName.size();
        EXPECT_EQ(webViews.pages.size(), c.opens ? 1u : 0u);
    }
}

class PlatformMathPhoto : public ::testing::Test {
protected:
    // The members are already built when this body runs. app.tmp has to be set first because
    // folder() is derived from it. The file old.jpg is there so that a test can see TakeMathPhoto
    // empty the folder.
    PlatformMathPhoto() {
        app.tmp = (home.dataRoot() / "tmp").string();
        std::filesystem::create_directories(folder());
        std::ofstream(folder() / "old.jpg") << "left from before";
    }
    std::filesystem::path folder() const { return std::filesystem::path(app.tmp) / "mathphoto"; }

    // Order matters: the registrations are declared after the objects they point to, so they are
    // destroyed before them, and platform, declared last, goes first of all.
    vqtest::TempHome home;
    PhotoApp app;
    OneVisibleWindow windows;
    vqtest::RecordingMediaTools tools;
    vqtest::ScopedAppServices appRegistration{&app};
    vqtest::ScopedService<vqBrowserWindowServices> windowsRegistration{&windows};
    vqtest::ScopedService<vqMediaToolsServices> toolsRegistration{&tools};
    CPlatformInterfaceWin platform;
};

TEST_F(PlatformMathPhoto, WithoutAVisibleWebWindowOnlyAnIdIsTaken) {
    windows.visible = 0;
    // The request id is used up even though no camera is shown: the next one handed out is id + 1.
    // Neither the tool nor the app hears of the call.
    const int id = platform.TakeMathPhoto();
    EXPECT_GT(id, 0);
    EXPECT_EQ(platform.GetNextRequestId(), id + 1);
    EXPECT_TRUE(tools.events.empty());
    EXPECT_TRUE(app.posted().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder())) << "the camera starts from an empty folder";
}

TEST_F(PlatformMathPhoto, TheCamerasPicturesOrItsOwnTextComeBackAsKind3000) {
    const int id = platform.TakeMathPhoto();
    ASSERT_NE(tools.lastTakeHomework, nullptr);
    // The tool has to learn the folder before it is shown, and the show carries the id that the
    // result comes back with.
    EXPECT_EQ(tools.events, (std::vector<std::string>{"homework folder " + folder().string(),
                                                      "homework show " + std::to_string(id)}));
    EXPECT_TRUE(std::filesystem::is_empty(folder()));
    // Three results for the same id cover the choices: paths alone become a JSON array with the
    // quotes escaped, a text of the camera's own wins over the paths, and neither gives "[]"
    // instead of an empty string.
    tools.lastTakeHomework->result(id, {"/tmp/a.jpg", "/tmp/照片 \"2\".jpg"}, "");
    tools.lastTakeHomework->result(id, {"/tmp/a.jpg"}, R"({"code":0,"list":[]})");
    tools.lastTakeHomework->result(id, {}, "");
    const std::vector<vqtest::PostedReturnBuf> posted = app.posted();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].type, 3000);
    EXPECT_EQ(posted[0].id, id);
    EXPECT_EQ(posted[0].text(), R"(["/tmp/a.jpg","/tmp/照片 \"2\".jpg"])");
    EXPECT_EQ(posted[1].text(), R"({"code":0,"list":[]})") << "passed through unchanged";
    EXPECT_EQ(posted[2].text(), "[]");
    for (const vqtest::PostedReturnBuf& text : posted)
        EXPECT_TRUE(text.countsItsZero());
}

}  // namespace
