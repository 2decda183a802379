#include "platform/win/CPlatformInterfaceWin.h"

#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The screen pictures the platform hands to the application.
class CaptureApp : public vqtest::FakeApp {
public:
    struct Picture {
        int type, id, width, height;
        std::vector<uint8_t> pixels;
        uint32_t pixel(int x, int y) const {
            uint32_t value = 0;
            std::memcpy(&value, pixels.data() + (static_cast<size_t>(y) * width + x) * 4, 4);
            return value;
        }
    };
    void PostReturnBuf(int type, int id, int width, int height, int length, const void* data) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        pictures.push_back({type, id, width, height, std::vector<uint8_t>(bytes, bytes + length)});
    }
    std::vector<Picture> pictures;
};

class PlatformScreenCapture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        screen_ = std::make_unique<vqtest::X11TestScreen>();
        ASSERT_TRUE(screen_->ok());
    }

    CaptureApp app_;
    vqtest::ScopedService<vqAppServices> registration_{&app_};
    vqtest::EngineHarness engine_;
    std::unique_ptr<vqtest::X11TestScreen> screen_;
};

TEST_F(PlatformScreenCapture, AnIntervalOfZeroSendsThePrimaryMonitorOnceAndEnds) {
    if (!screen_->setMonitors({800, screen_->width() - 800}, 1))
        GTEST_SKIP() << "the X server cannot define monitors";
    screen_->paintPattern(3);
    CPlatformInterfaceWin platform;

    EXPECT_EQ(platform.StartScreenCapture(0), 0);
    ASSERT_TRUE(engine_.stepUntil([&] { return !app_.pictures.empty() && app_.liveWorkers == 0; }));
    engine_.step();
    screen_->clearMonitors(2);

    ASSERT_EQ(app_.pictures.size(), 1u);
    const CaptureApp::Picture& picture = app_.pictures[0];
    EXPECT_EQ(picture.type, 11000);
    EXPECT_EQ(picture.id, 0);
    ASSERT_EQ(picture.width, screen_->width() - 800) << "the second screen, which the server calls primary";
    ASSERT_EQ(picture.height, screen_->height());
    ASSERT_EQ(picture.pixels.size(), static_cast<size_t>(picture.width) * picture.height * 4);
    const struct {
        int x, y;
    } looks[] = {{0, 0}, {3, 4}, {picture.width - 1, picture.height - 1}};
    for (const auto& look : looks)
        EXPECT_EQ(picture.pixel(look.x, look.y), vqtest::X11TestScreen::patternAt(800 + look.x, look.y, 3) | 0xFF000000u)
            << look.x << "," << look.y;
}

TEST_F(PlatformScreenCapture, StartingAgainKeepsOneThreadAndStoppingEndsIt) {
    screen_->paintPattern(1);
    CPlatformInterfaceWin platform;

    platform.StartScreenCapture(1);
    platform.StartScreenCapture(1);
    ASSERT_TRUE(engine_.stepUntil([&] { return app_.pictures.size() >= 3 && app_.liveWorkers == 1; }));
    platform.StopScreenCapture();
    ASSERT_TRUE(engine_.stepUntil([&] { return app_.liveWorkers == 0; }));
    for (const CaptureApp::Picture& picture : app_.pictures) {
        EXPECT_EQ(picture.width, screen_->width());
        EXPECT_EQ(picture.pixel(10, 20), vqtest::X11TestScreen::patternAt(10, 20, 1) | 0xFF000000u);
    }
}

}  // namespace
