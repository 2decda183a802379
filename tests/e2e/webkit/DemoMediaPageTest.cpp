#include "base/vqJson.h"
#include "browser/vqWebViews.h"
#include "engine/core/image/ImageCodec.h"
#include "platform/win/vqMediaToolsServices.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "tests/e2e/webkit/DemoPageRun.h"
#include "testing/BrowserWindowsPlatform.h"
#include "testing/ScriptedPlayers.h"
#include "testing/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A platform page in the real browser library opens the platform's GIF picture and sound, neither cached
// yet, through the client's modules: both are fetched from the platform first; the picture's frame is
// written as a PNG file, and the sound plays (in a scripted player: the client has no stream player yet),
// pauses and closes.
class DemoMediaPage : public vqtest::DemoPlatformSession {
protected:
    vqtest::BrowserWindowsPlatform windows;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistration{&webViews};
    vqtest::ScriptedPlayers players;
    vqtest::ScopedService<vqMediaToolsServices> playersRegistration{players};
};

TEST_F(DemoMediaPage, APlatformPageShowsAPicturesFrameAndPlaysASoundThroughTheClient) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    std::unique_ptr<vqJson> answers =
        vqtest::RunDemoPage(webViews, harness, platform.baseUrl() + "/webapps/gallery/index.html", "demo_media_done");
    ASSERT_NE(answers, nullptr);

    EXPECT_EQ(answers->getObjectPath("gif", "open", false)->getInt("code", -1), 0);
    EXPECT_EQ(answers->getObjectPath("gif", "getFrameCount", false)->getInt("count", 0), 3);
    vqJson* dimension = answers->getObjectPath("gif", "getGifDimension", false);
    EXPECT_EQ(dimension->getInt("width", 0), 48);
    EXPECT_EQ(dimension->getInt("height", 0), 32);
    vqJson* frame = answers->getObjectPath("gif", "getGifFrameImage", false);
    EXPECT_EQ(frame->getInt("duration", 0), 200);
    const std::string image = frame->getString("image", "");
    EXPECT_EQ(image.rfind(app.GetUserTmpDir(), 0), 0u) << image;
    std::ifstream file(image, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    cocos2d::image::Pixels pixels;
    ASSERT_TRUE(cocos2d::image::decodePng(bytes.data(), bytes.size(), pixels));
    EXPECT_EQ(pixels.width, 48);

    std::vector<std::string> statuses;
    for (vqJsonNode* node : *answers->getArray("sound"))
        statuses.push_back(node->text ? node->text : "");
    ASSERT_GE(statuses.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(statuses.begin(), statuses.begin() + 3),
              (std::vector<std::string>{"loading", "start", "playing"}));
    EXPECT_EQ(std::vector<std::string>(statuses.end() - 3, statuses.end()),
              (std::vector<std::string>{"pause", "getpos", "closed"}));
    ASSERT_EQ(players.events.size(), 1u);
    EXPECT_EQ(players.events[0].rfind("open ", 0), 0u);
    webViews.CloseWebView(0);
    // The picture's frames go with its web view.
    harness.step();
    EXPECT_FALSE(std::ifstream(image).good());
}

}  // namespace
