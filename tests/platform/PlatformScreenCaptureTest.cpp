#include "platform/win/CPlatformInterfaceWin.h"

#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A pixel of a screen picture the platform hands to the application, whose width is the buffer's code.
uint32_t Pixel(const vqtest::PostedReturnBuf& picture, int x, int y) {
    uint32_t value = 0;
    std::memcpy(&value, picture.bytes() + (static_cast<size_t>(y) * picture.code + x) * 4, 4);
    return value;
}

class PlatformScreenCapture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        screen_ = std::make_unique<vqtest::X11TestScreen>();
        ASSERT_TRUE(screen_->ok());
    }

    vqtest::RecordingReturnBufs<vqtest::FakeApp> app_;
    vqtest::ScopedAppServices registration_{&app_};
    vqtest::EngineHarness engine_;
    std::unique_ptr<vqtest::X11TestScreen> screen_;
};

TEST_F(PlatformScreenCapture, AnIntervalOfZeroSendsThePrimaryMonitorOnceAndEnds) {
    if (!screen_->setMonitors({800, screen_->width() - 800}, 1))
        GTEST_SKIP() << "the X server cannot define monitors";
    screen_->paintPattern(3);
    CPlatformInterfaceWin platform;

    EXPECT_EQ(platform.StartScreenCapture(0), 0);
    ASSERT_TRUE(engine_.stepUntil([&] { return !app_.posted().empty() && app_.liveWorkers == 0; }));
    engine_.step();
    screen_->clearMonitors(2);

    const std::vector<vqtest::PostedReturnBuf> pictures = app_.posted();
    ASSERT_EQ(pictures.size(), 1u);
    const vqtest::PostedReturnBuf& picture = pictures[0];
    EXPECT_EQ(picture.type, 11000);
    EXPECT_EQ(picture.id, 0);
    ASSERT_EQ(picture.code, screen_->width() - 800) << "the second screen, which the server calls primary";
    ASSERT_EQ(picture.value, screen_->height());
    ASSERT_EQ(picture.data.size(), static_cast<size_t>(picture.code) * picture.value * 4);
    const struct {
        int x, y;
    } looks[] = {{0, 0}, {3, 4}, {picture.code - 1, picture.value - 1}};
    for (const auto& look : looks)
        EXPECT_EQ(Pixel(picture, look.x, look.y), vqtest::X11TestScreen::patternAt(800 + look.x, look.y, 3) | 0xFF000000u)
            << look.x << "," << look.y;
}

TEST_F(PlatformScreenCapture, StartingAgainKeepsOneThreadAndStoppingEndsIt) {
    screen_->paintPattern(1);
    CPlatformInterfaceWin platform;

    platform.StartScreenCapture(1);
    platform.StartScreenCapture(1);
    ASSERT_TRUE(engine_.stepUntil([&] { return app_.posted().size() >= 3 && app_.liveWorkers == 1; }));
    platform.StopScreenCapture();
    ASSERT_TRUE(engine_.stepUntil([&] { return app_.liveWorkers == 0; }));
    for (const vqtest::PostedReturnBuf& picture : app_.posted()) {
        EXPECT_EQ(picture.code, screen_->width());
        EXPECT_EQ(Pixel(picture, 10, 20), vqtest::X11TestScreen::patternAt(10, 20, 1) | 0xFF000000u);
    }
}

}  // namespace
