#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqBaseMediaDeviceParam.h"
#include "SyncScreenSvr/media/vqOutputWindowLookup.h"
#include "SyncScreenSvr/media/vqSdlBmpOutDevice.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

std::atomic<int64_t> gMicros{5000000};

// Pictures painted on the test's X server, read back from the window; the roll is stepped by the test at
// the times it sets.
class SdlBmpDevice : public ::testing::Test {
protected:
    static constexpr int kTop = 24;

    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
            GTEST_SKIP() << why;
        }
        gMicros += 1000000;  // well past any earlier paint
        vqSyncTime::setMonotonicSource([] { return gMicros.load(); });
        screen_ = std::make_unique<vqtest::X11TestScreen>();
        window_ = screen_->titledWindow("testApp", 0, 0, 800, 600, kBackground, static_cast<uint32_t>(getpid()));
        device_ = vqRef<vqSdlBmpOutDevice>(new vqSdlBmpOutDevice);
        device_->setWindow(window_, kTop, 800, 600 - 44);
    }
    void TearDown() override {
        device_ = vqRef<vqSdlBmpOutDevice>();
        vqRollRegistry::step();  // the window's SDL side goes on the roll
        vqSyncTime::setMonotonicSource(nullptr);
    }

    // A picture of one colour (0xRRGGBB) with rows source stride bytes apart, as the render filter gives it.
    void write(vqSdlBmpOutDevice* device, int width, int height, int stride, uint32_t colour) {
        std::vector<uint8_t> bytes(static_cast<size_t>(stride) * static_cast<size_t>(height), 0xEE);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* pixel = bytes.data() + y * stride + x * 3;
                pixel[0] = colour & 0xFF;
                pixel[1] = (colour >> 8) & 0xFF;
                pixel[2] = (colour >> 16) & 0xFF;
            }
        }
        auto* param = static_cast<vqBaseVideoMediaDeviceParam*>(device->getDeviceParam());
        param->sourceWidth = width;
        param->sourceHeight = height;
        vqRef<vqBaseVideoMediaDeviceFrameData> frame(new vqBaseVideoMediaDeviceFrameData);
        uint8_t* planes[] = {bytes.data()};
        int strides[] = {stride};
        frame->planes = planes;
        frame->strides = strides;
        device->writeFrame(param, frame.get());
    }
    uint32_t pixel(int x, int y) {
        std::vector<uint32_t> one = screen_->pixels(window_, x, y, 1, 1);
        return one.empty() ? 0xFFFFFFFF : one[0];
    }

    static constexpr uint32_t kBackground = 0x336699;
    std::unique_ptr<vqtest::X11TestScreen> screen_;  // once the display runs
    uint32_t window_ = 0;
    vqRef<vqSdlBmpOutDevice> device_;
};

TEST_F(SdlBmpDevice, APictureIsPaintedUnscaledBelowTheTopStripAndCutAtTheArea) {
    struct Case {
        const char* what;
        int width, height, sourceStride;
        int stride;             // of the stored rows
        int paintedX, paintedY;  // a pixel inside the picture, in the window
        int outsideX, outsideY;  // a pixel of the area beyond the picture, or below the area
    } cases[] = {
        {"641 wide, padded source rows: copied row by row", 641, 100, 1984, 1924, 640, kTop + 99, 641, kTop},
        {"rows as stored: copied at once", 320, 50, 960, 960, 319, kTop + 49, 320, kTop + 50},
        {"larger than the area: cut at it", 1000, 700, 3000, 3000, 799, 600 - 44 + kTop - 1, 100, 600 - 10},
    };
    uint32_t colour = 0x10A020;
    for (const Case& c : cases) {
        gMicros += 100000;
        write(device_.get(), c.width, c.height, c.sourceStride, colour);
        EXPECT_EQ(device_->frameStride(), c.stride) << c.what;
        device_->onRollStep(0);
        EXPECT_EQ(pixel(0, kTop), colour) << c.what;
        EXPECT_EQ(pixel(c.paintedX, c.paintedY), colour) << c.what << ": the last pixel, not the padding";
        EXPECT_NE(pixel(c.outsideX, c.outsideY), colour) << c.what;
        EXPECT_EQ(pixel(10, kTop - 1), kBackground) << c.what << ": the strip above the area stays the host's";
        colour += 0x102030;
    }
}

TEST_F(SdlBmpDevice, PaintsAreThirtyMillisecondsApartForAllDevicesAndASizeChangeRebuildsThePicture) {
    vqRef<vqSdlBmpOutDevice> second(new vqSdlBmpOutDevice);
    uint32_t secondWindow = screen_->titledWindow("other", 900, 0, 400, 300, kBackground);
    second->setWindow(secondWindow, kTop, 400, 300 - 44);
    struct Step {
        const char* what;
        int64_t atMs;
        uint32_t write;  // a picture of this colour is stored first, 0: none
        int width;
        vqSdlBmpOutDevice* device;
        uint32_t shown;  // at (0, kTop) of the first window
    } steps[] = {
        {"the first picture", 0, 0xAA0000, 200, device_.get(), 0xAA0000},
        {"a second one 10 ms later: stored", 10, 0x00AA00, 200, device_.get(), 0xAA0000},
        {"another device within the 30 ms", 20, 0, 200, second.get(), 0xAA0000},
        {"30 ms after the first paint", 30, 0, 200, device_.get(), 0x00AA00},
        {"a picture of another size", 70, 0x0000AA, 120, device_.get(), 0x0000AA},
    };
    int64_t start = gMicros.load() + 1000000;
    write(second.get(), 100, 100, 300, 0x777777);
    for (const Step& step : steps) {
        gMicros = start + step.atMs * 1000;
        if (step.write) {
            write(device_.get(), step.width, 80, step.width * 3, step.write);
        }
        step.device->onRollStep(0);
        EXPECT_EQ(pixel(0, kTop), step.shown) << step.what;
    }
    EXPECT_EQ(pixel(119, kTop + 79), 0x0000AA) << "the smaller picture fills its own size";
    EXPECT_EQ(pixel(150, kTop + 40), 0x00AA00) << "and leaves the rest of the area as it was";
    EXPECT_EQ(screen_->pixels(secondWindow, 0, kTop, 1, 1), std::vector<uint32_t>{kBackground})
        << "the second device's turn had not come";
}

TEST_F(SdlBmpDevice, APictureThatStaysIsPaintedAgainOnceASecondNotAtEveryTurn) {
    write(device_.get(), 100, 100, 300, 0xAA0000);
    device_->onRollStep(0);
    ASSERT_EQ(pixel(0, kTop), 0xAA0000u);
    // A window laid over the area and taken away leaves the host's background there.
    screen_->destroyWindow(screen_->titledWindow("cover", 0, 0, 200, 200, 0x000000));
    ASSERT_EQ(pixel(0, kTop), kBackground);
    struct Step {
        const char* what;
        int64_t afterMs;  // since the paint
        uint32_t shown;
    } steps[] = {
        {"no new picture: not painted at the next turns", 100, kBackground},
        {"still not, just under a second", 999, kBackground},
        {"a second after: painted again", 1000, 0xAA0000},
    };
    int64_t paintedAt = gMicros.load();
    for (const Step& step : steps) {
        gMicros = paintedAt + step.afterMs * 1000;
        device_->onRollStep(0);
        EXPECT_EQ(pixel(0, kTop), step.shown) << step.what;
    }
}

TEST_F(SdlBmpDevice, AWindowThatWentAwayIsNoLongerPaintedAndPicturesAreStillTaken) {
    write(device_.get(), 64, 64, 192, 0x445566);
    device_->onRollStep(0);
    ASSERT_EQ(pixel(0, kTop), 0x445566u);
    screen_->destroyWindow(window_);
    for (int i = 1; i <= 3; ++i) {
        gMicros += 40000;
        write(device_.get(), 64, 64, 192, 0x445566 + static_cast<uint32_t>(i));
        device_->onRollStep(0);
    }
    EXPECT_EQ(device_->frameStride(), 192) << "the device lives on";
}

TEST(OutputWindowLookup, TheProcessesOwnWindowOfTheTitleComesFirst) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
        GTEST_SKIP() << why;
    }
    vqtest::X11TestScreen screen;
    auto own = static_cast<uint32_t>(getpid());
    struct Case {
        const char* title;
        uint32_t firstPid, secondPid;
        int expected;  // 0 none, 1 the first window, 2 the second
    } cases[] = {
        {"Lesson A", own + 1, own, 2},  // another host's window on top of ours
        {"Lesson B", own, own + 1, 1},
        {"Lesson C", own + 1, 0, 2},    // none of ours: the topmost
        {"Lesson D", 0, 0, 2},
    };
    for (const Case& c : cases) {
        uint32_t first = screen.titledWindow(c.title, 0, 0, 300, 200, 0, c.firstPid);
        uint32_t second = screen.titledWindow(c.title, 10, 10, 320, 240, 0, c.secondPid);
        vqOutputWindowLookup lookup;
        vqOutputWindowLookup::Window found;
        ASSERT_TRUE(lookup.find(c.title, &found)) << c.title;
        EXPECT_EQ(found.id, c.expected == 1 ? first : second) << c.title;
        EXPECT_EQ(found.width, c.expected == 1 ? 300 : 320) << c.title;
        EXPECT_TRUE(lookup.exists(found.id));
        screen.destroyWindow(first);
        screen.destroyWindow(second);
        EXPECT_FALSE(lookup.exists(found.id)) << c.title;
        EXPECT_FALSE(lookup.find(c.title, &found)) << c.title << ": gone";
    }
}

}  // namespace
