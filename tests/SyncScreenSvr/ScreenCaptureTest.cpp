#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/input/vqBmpPicture.h"
#include "SyncScreenSvr/input/vqCaptureArea.h"
#include "SyncScreenSvr/input/vqCapturePacer.h"
#include "SyncScreenSvr/input/vqInputDeviceDescInfo.h"
#include "SyncScreenSvr/input/vqInputDeviceOptions.h"
#include "SyncScreenSvr/input/vqInputDeviceRegistry.h"
#include "SyncScreenSvr/input/vqScreenCaptureDevice.h"
#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

std::atomic<int64_t> gNow{1000000};
int64_t manualNow() { return gNow.load(); }

// The filter a device answers to: paused, with a clock on the test's time.
class OwnerFilter : public vqBaseFilter {
public:
    OwnerFilter() {
        setOwnClock(new vqReferenceClock);
        setState(kMediaPaused);
    }

protected:
    ~OwnerFilter() override = default;
};

// One device opened the way its source filter opens it.
struct OpenedDevice {
    vqRef<vqInputBaseDeviceObject> device;
    AVFormatContext* context = avformat_alloc_context();
    AVPacket* packet = av_packet_alloc();
    bool opened = false;
    int header = -1;

    OpenedDevice(vqBaseFilter* owner, const char* name, const char* params) {
        device = vqRef<vqInputBaseDeviceObject>(vqInputDeviceRegistry::find(name)->create());
        device->setOwner(owner);
        AVDictionary* options = nullptr;
        opened = device->open(params, &options);
        if (opened) {
            header = device->readHeader(context, &options);
        }
        av_dict_free(&options);
    }
    ~OpenedDevice() {
        av_packet_free(&packet);
        avformat_free_context(context);
    }
    vqScreenCaptureDevice* screen() const { return static_cast<vqScreenCaptureDevice*>(device.get()); }
    // Reads until a picture comes, stepping the clock a frame interval at a time.
    bool nextPicture(int64_t step = 100000) {
        for (int i = 0; i < 4; ++i) {
            av_packet_unref(packet);
            if (device->readPacket(packet) != 0) {
                return false;
            }
            if (packet->size > 0) {
                return true;
            }
            gNow += step;
        }
        return false;
    }
    uint32_t pixel(int x, int y) const {
        const AVStream* stream = context->streams[0];
        const uint8_t* at = packet->data + vqBmpPicture::kHeaderSize + (static_cast<size_t>(y) * stream->codecpar->width + x) * 4;
        return static_cast<uint32_t>(at[0] | at[1] << 8 | at[2] << 16 | at[3] << 24);
    }
};

uint32_t le32(const uint8_t* at) { return static_cast<uint32_t>(at[0] | at[1] << 8 | at[2] << 16 | at[3] << 24); }

TEST(CaptureArea, OptionsChooseTheAreaOfTheTarget) {
    constexpr int N = vqScreenCaptureOptions::kNotGiven;
    struct Case {
        int viewWidth, viewHeight, offsetX, offsetY;
        vqCaptureRect expected;
        int writtenWidth, writtenHeight;
    } cases[] = {
        {0, 0, N, N, {0, 0, 1920, 1080}, 0, 0},
        {200, 0, N, N, {0, 0, 200, 112}, 200, 112},
        {0, 540, N, N, {0, 0, 960, 540}, 960, 540},
        {200, 100, 3000, 50, {0, 50, 200, 150}, 200, 100},    // offset_x beyond the width counts as 0
        {500, 100, -100, 0, {0, 0, 400, 100}, 500, 100},
        {5000, 2000, N, N, {0, 0, 1920, 1080}, 5000, 2000},   // limited to the screen
        {300, 300, 1800, 1000, {1800, 1000, 1920, 1080}, 300, 300},
        {100, 100, -1920, -1080, {}, 100, 100},                 // nothing left on the screen
    };
    for (const Case& c : cases) {
        vqScreenCaptureOptions options{nullptr, nullptr, 12, 1, c.viewWidth, c.viewHeight, c.offsetX, c.offsetY};
        vqCaptureRect got = vqCaptureArea::choose(1920, 1080, &options);
        EXPECT_EQ(got.left, c.expected.left) << c.viewWidth << "x" << c.viewHeight << "+" << c.offsetX;
        EXPECT_EQ(got.top, c.expected.top) << c.viewWidth << "x" << c.viewHeight << "+" << c.offsetX;
        EXPECT_EQ(got.right, c.expected.right) << c.viewWidth << "x" << c.viewHeight << "+" << c.offsetX;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.viewWidth << "x" << c.viewHeight << "+" << c.offsetX;
        EXPECT_EQ(options.view_width, c.writtenWidth);
        EXPECT_EQ(options.view_height, c.writtenHeight);
    }
}

TEST(CapturePacer, PicturesComeOneFrameIntervalApart) {
    struct Case {
        int64_t at;
        bool due;
    } cases[] = {
        {1000000, false},  // the first read only starts the count
        {1050000, false}, {1083332, false}, {1083333, true}, {1100000, false},
        {1166666, true},   {1500000, true},  // a read far behind takes the picture at once
        {1520000, false},
        {1590000, true},   // a little late: stamped on the grid, one interval after the last
        {1670000, true},
    };
    vqCapturePacer pacer(12);
    EXPECT_EQ(pacer.interval(), 83333);
    int64_t previous = 0;
    EXPECT_EQ(pacer.untilDue(1000000), 0) << "nothing counted yet";
    for (const Case& c : cases) {
        EXPECT_EQ(pacer.due(c.at), c.due) << c.at;
        // A reader that waits as long as it is told is due then, not a microsecond sooner.
        int64_t wait = pacer.untilDue(c.at);
        EXPECT_GT(wait, 0) << c.at;
        vqCapturePacer early = pacer;
        vqCapturePacer onTime = pacer;
        EXPECT_FALSE(early.due(c.at + wait - 1)) << c.at;
        EXPECT_TRUE(onTime.due(c.at + wait)) << c.at;
        if (c.due) {
            EXPECT_EQ(pacer.stamp(), c.at <= 1500000 ? c.at + 83333 : previous + 83333) << c.at;
            EXPECT_GE(pacer.stamp() - previous, 83333);
            previous = pacer.stamp();
        }
    }
}

class ScreenCapture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
            GTEST_SKIP() << why;
        }
        screen_ = std::make_unique<vqtest::X11TestScreen>();
        ASSERT_TRUE(screen_->ok());
        if (screen_->width() != 1920) {
            GTEST_SKIP() << "the test's X server runs at another size";
        }
        vqSyncTime::setMonotonicSource(&manualNow);
        owner_ = vqRef<OwnerFilter>(new OwnerFilter);
    }
    void TearDown() override { vqSyncTime::setMonotonicSource(nullptr); }

    std::unique_ptr<vqtest::X11TestScreen> screen_;  // made once the server runs
    vqRef<OwnerFilter> owner_;
};

TEST_F(ScreenCapture, MonitorPicturesAreBmpFilesOfTheScreen) {
    screen_->paintPattern();
    OpenedDevice opened(owner_.get(), "dxgi_capture", "monitor=0&view_width=200&offset_x=10&offset_y=20");
    ASSERT_TRUE(opened.opened);
    ASSERT_EQ(opened.header, 0);
    ASSERT_EQ(opened.context->nb_streams, 1u);
    const AVStream* stream = opened.context->streams[0];
    EXPECT_EQ(stream->time_base.num, 1);
    EXPECT_EQ(stream->time_base.den, 1000000);
    EXPECT_EQ(stream->avg_frame_rate.num, 1);
    EXPECT_EQ(stream->avg_frame_rate.den, 12);
    EXPECT_EQ(stream->codecpar->codec_id, AV_CODEC_ID_BMP);
    EXPECT_EQ(stream->codecpar->width, 200);
    EXPECT_EQ(stream->codecpar->height, 112);
    EXPECT_EQ(stream->codecpar->bit_rate, static_cast<int64_t>((54.0 + 200 * 112 * 4) * 12 * 8));

    ASSERT_EQ(opened.device->readPacket(opened.packet), 0);
    EXPECT_EQ(opened.packet->size, 0) << "the first read after opening yields no picture";
    ASSERT_TRUE(opened.nextPicture());
    const uint8_t* bmp = opened.packet->data;
    ASSERT_EQ(opened.packet->size, 54 + 200 * 112 * 4);
    EXPECT_EQ(std::memcmp(bmp, "BM", 2), 0);
    EXPECT_EQ(le32(bmp + 2), 54u + 200 * 112 * 4);
    EXPECT_EQ(le32(bmp + 10), 54u);
    EXPECT_EQ(le32(bmp + 14), 40u);
    EXPECT_EQ(static_cast<int32_t>(le32(bmp + 18)), 200);
    EXPECT_EQ(static_cast<int32_t>(le32(bmp + 22)), -112);
    EXPECT_EQ(bmp[26] | bmp[27] << 8, 1);
    EXPECT_EQ(bmp[28] | bmp[29] << 8, 32);
    EXPECT_EQ(le32(bmp + 30), 0u);
    int wrong = 0;
    for (int y = 0; y < 112; ++y) {
        for (int x = 0; x < 200; ++x) {
            wrong += opened.pixel(x, y) != (vqtest::X11TestScreen::patternAt(x + 10, y + 20) | 0xFF000000u);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ScreenCapture, AnUnchangedScreenStillYieldsAPictureEveryInterval) {
    screen_->paintPattern(3);
    OpenedDevice opened(owner_.get(), "dxgi_capture", "monitor=0&frame_rate=12&view_width=64&view_height=64");
    ASSERT_EQ(opened.header, 0);
    ASSERT_TRUE(opened.nextPicture(100000));
    int64_t last = opened.packet->pts;
    std::vector<uint8_t> first(opened.packet->data, opened.packet->data + opened.packet->size);
    for (int i = 0; i < 3; ++i) {
        gNow += 40000;
        av_packet_unref(opened.packet);
        ASSERT_EQ(opened.device->readPacket(opened.packet), 0);
        EXPECT_EQ(opened.packet->size, 0) << "reads inside the interval give no picture";
        gNow += 50000;
        ASSERT_EQ(opened.device->readPacket(opened.packet), 0);
        ASSERT_GT(opened.packet->size, 0);
        EXPECT_GE(opened.packet->pts - last, 83333);
        EXPECT_EQ(opened.packet->dts, opened.packet->pts);
        last = opened.packet->pts;
        EXPECT_EQ(std::vector<uint8_t>(opened.packet->data, opened.packet->data + opened.packet->size), first);
    }
}

TEST_F(ScreenCapture, AnIdleOwnerGetsNoPictures) {
    screen_->paintPattern();
    OpenedDevice opened(owner_.get(), "dxgi_capture", "monitor=0&view_width=64");
    ASSERT_EQ(opened.header, 0);
    owner_->setState(kMediaStarting);
    for (int i = 0; i < 3; ++i) {
        gNow += 100000;
        ASSERT_EQ(opened.device->readPacket(opened.packet), 0);
        EXPECT_EQ(opened.packet->size, 0);
    }
}

TEST_F(ScreenCapture, MonitorsThatDoNotExistFailOrFallBackToTheDesktop) {
    OpenedDevice dxgi(owner_.get(), "dxgi_capture", "monitor=5");
    EXPECT_TRUE(dxgi.opened);
    EXPECT_EQ(dxgi.header, -1);
    OpenedDevice gdi(owner_.get(), "gdi_capture", "monitor=5");
    ASSERT_EQ(gdi.header, 0);
    EXPECT_EQ(gdi.context->streams[0]->codecpar->width, 1920);
    EXPECT_EQ(gdi.context->streams[0]->codecpar->height, 1080);
}

TEST_F(ScreenCapture, WindowsAreFoundByTitleWithPrecedenceOverMonitors) {
    screen_->paintPattern();
    screen_->titledWindow("Lesson board \xE6\x9D\xBF", 300, 200, 800, 600, 0x336699);
    OpenedDevice opened(owner_.get(), "gdi_capture", "monitor=0&title=Lesson board \xE6\x9D\xBF&view_width=400&draw_cursor=0");
    ASSERT_TRUE(opened.opened);
    ASSERT_EQ(opened.header, 0);
    EXPECT_EQ(opened.context->streams[0]->codecpar->width, 400);
    EXPECT_EQ(opened.context->streams[0]->codecpar->height, 300);
    EXPECT_EQ(opened.screen()->captureRect().left, 300);
    EXPECT_EQ(opened.screen()->captureRect().top, 200);
    ASSERT_TRUE(opened.nextPicture());
    EXPECT_EQ(opened.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(opened.pixel(399, 299), 0xFF336699u);

    OpenedDevice missing(owner_.get(), "gdi_capture", "title=No such window&monitor=0");
    EXPECT_FALSE(missing.opened);
}

TEST_F(ScreenCapture, ThePointerIsDrawnOnlyWhereAskedAndOverTheArea) {
    screen_->paintPattern(5);
    struct Case {
        const char* params;
        int pointerX, pointerY;
        bool drawn;
    } cases[] = {
        {"desktop=1&view_width=300&view_height=300&draw_cursor=0", 100, 100, false},
        {"desktop=1&view_width=300&view_height=300&draw_cursor=1", 1000, 800, false},
        {"desktop=1&view_width=300&view_height=300&draw_cursor=1", 100, 100, true},
        {"dxgi_capture", 100, 100, false},  // the monitor device draws no pointer
    };
    for (const Case& c : cases) {
        screen_->movePointer(c.pointerX, c.pointerY);
        bool dxgi = std::strcmp(c.params, "dxgi_capture") == 0;
        OpenedDevice opened(owner_.get(), dxgi ? "dxgi_capture" : "gdi_capture",
                            dxgi ? "monitor=0&view_width=300&view_height=300" : c.params);
        ASSERT_EQ(opened.header, 0) << c.params;
        ASSERT_TRUE(opened.nextPicture()) << c.params;
        int changed = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 300; ++x) {
                changed += opened.pixel(x, y) != (vqtest::X11TestScreen::patternAt(x, y, 5) | 0xFF000000u);
            }
        }
        EXPECT_EQ(changed > 0, c.drawn) << c.params << " at " << c.pointerX << "," << c.pointerY;
    }
}

TEST_F(ScreenCapture, DevicesListTheirTargets) {
    vqInputDeviceDescList list;
    vqRef<vqInputBaseDeviceObject> dxgi(vqInputDeviceRegistry::find("dxgi_capture")->create());
    ASSERT_TRUE(dxgi->enumDevices(&list));
    ASSERT_GE(list.count(), 1);
    EXPECT_EQ(list.itemAt(0)->name, "monitor");
    EXPECT_EQ(list.itemAt(0)->width, 1920);
    EXPECT_EQ(list.itemAt(0)->usage.front(), '"');
    EXPECT_EQ(list.itemAt(list.count()), nullptr);
    vqRef<vqInputBaseDeviceObject> gdi(vqInputDeviceRegistry::find("gdi_capture")->create());
    ASSERT_TRUE(gdi->enumDevices(&list));
    ASSERT_GE(list.count(), 3);
    EXPECT_EQ(list.itemAt(list.count() - 2)->name, "window");
    EXPECT_EQ(list.itemAt(list.count() - 1)->name, "desktop");
    EXPECT_EQ(list.itemAt(list.count() - 1)->width, 1920);
}

TEST_F(ScreenCapture, MonitorsAreTheServersMonitorRectangles) {
    if (!screen_->setMonitors({1200, 720})) {
        GTEST_SKIP() << "the X server cannot define monitors";
    }
    screen_->paintPattern(9);
    OpenedDevice second(owner_.get(), "dxgi_capture", "monitor=1&view_width=100&view_height=50");
    OpenedDevice beyond(owner_.get(), "gdi_capture", "monitor=5");
    OpenedDevice first(owner_.get(), "gdi_capture", "monitor=0");
    screen_->clearMonitors(2);
    ASSERT_EQ(second.header, 0);
    EXPECT_EQ(second.screen()->captureRect().left, 1200);
    ASSERT_TRUE(second.nextPicture());
    EXPECT_EQ(second.pixel(3, 4), vqtest::X11TestScreen::patternAt(1203, 4, 9) | 0xFF000000u);
    ASSERT_EQ(beyond.header, 0);
    EXPECT_EQ(beyond.context->streams[0]->codecpar->width, 1920) << "a monitor that does not exist: the desktop";
    ASSERT_EQ(first.header, 0);
    EXPECT_EQ(first.context->streams[0]->codecpar->width, 1200);
}

TEST_F(ScreenCapture, PicturesKeepTheirSizeWhenTheScreenShrinksAndGrowsBack) {
    screen_->paintPattern(5);
    OpenedDevice desktop(owner_.get(), "gdi_capture", "desktop=1&draw_cursor=0");
    ASSERT_EQ(desktop.header, 0);
    ASSERT_TRUE(desktop.nextPicture());
    if (!screen_->setScreenSize(1280, 720)) {
        GTEST_SKIP() << "the X server cannot change its screen size";
    }
    screen_->paintPattern(5);  // the server keeps no pixels across the change
    struct Look {
        int x, y;
        bool onScreen;
    };
    const Look looks[] = {{100, 100, true}, {1279, 719, true}, {1280, 100, false}, {100, 720, false}, {1919, 1079, false}};
    ASSERT_TRUE(desktop.nextPicture()) << "a smaller screen still gives pictures";
    ASSERT_EQ(desktop.packet->size, 54 + 1920 * 1080 * 4) << "of the stream's size";
    for (const Look& look : looks) {
        uint32_t expected = look.onScreen ? vqtest::X11TestScreen::patternAt(look.x, look.y, 5) : 0;
        EXPECT_EQ(desktop.pixel(look.x, look.y) & 0xFFFFFFu, expected) << look.x << "," << look.y;
    }
    ASSERT_TRUE(screen_->setScreenSize(1920, 1080));
    screen_->paintPattern(6);
    ASSERT_TRUE(desktop.nextPicture());
    for (const Look& look : looks) {
        EXPECT_EQ(desktop.pixel(look.x, look.y) & 0xFFFFFFu, vqtest::X11TestScreen::patternAt(look.x, look.y, 6))
            << "the whole screen again at " << look.x << "," << look.y;
    }
}

}  // namespace
