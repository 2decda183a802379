/*
 * Drives message boxes, promotion boxes and the QR scanner through the platform interface over a
 * real SDL window on a virtual X display, and tests the loading of animation frames without one.
 * Clicks go in through XTest, results come back through a recording service, and positions and
 * colours are read from the X server. The tests pump SDL and GTK themselves with Settle() and poll
 * with stepUntil, because the server and the window manager act in their own time. Expected
 * positions follow from a main window of 700 x 600 placed at 100, 50.
 */
#include "platform/win/CPlatformInterfaceWin.h"

#include "engine/core/image/ImageCodec.h"
#include "platform/win/CVQPromoteBox.h"
#include "platform/win/devices/CScanQRImageWin.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqResourcePlaceServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/FfmpegProgram.h"
#include "testing/ScopedAppServices.h"
#include "testing/TempHome.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCFileUtils.h"
#include "engine/sdl/SdlWindow.h"
#include "os/gtk/GtkSession.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class PostedResults : public vqtest::RecordingReturnBufs<vqResourcePlaceServices, vqAppFolderServices> {
public:
    // Server pictures "pic:<name>" come from the test's server into the cache folder.
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        // rfind with position 0 is a prefix test. An empty cacheDir turns down every reference,
        // which is the state of each test that sets up no server.
        if (reference.rfind("pic:", 0) != 0 || cacheDir.empty())
            return false;
        // The 4 skips "pic:", so "pic:banner.png" becomes <server>/banner.png and is stored as
        // <cacheDir>/banner.png.
        place->url = server + "/" + reference.substr(4);
        place->localPath = cacheDir + "/" + reference.substr(4);
        return true;
    }
    // Transfers keep their partial files below it.
    std::string GetUserTmpDir() override { return tmpDir; }
    std::string server, cacheDir, tmpDir;
};

// Native boxes over a real engine window on a virtual display, clicked through XTest.
class MessageBoxOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        auto window = engine::sdl::SdlWindow::create({"Main", 700, 600, true}, &why);
        if (!window)
            GTEST_SKIP() << why;
        // Taken before the view is moved away below. The pointer is borrowed and good until
        // TearDown drops the shared view.
        m_sdl = static_cast<SDL_Window*>(window->getNativeWindow());
        SDL_SetWindowPosition(m_sdl, 100, 50);
        window->attach(harness.director());
        cocos2d::CCEGLView::setSharedOpenGLView(std::move(window));
        const char* source = std::getenv("VQ_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
        // Even an empty description opens a box. It is shown here only to get GTK running, because
        // the next line needs GDK's default display.
        ASSERT_GT(platform.ShowMessageBox("{}"), 0) << "GTK starts with the first box";
        // This is GDK's own connection, borrowed, so TearDown does not close it.
        x = gdk_x11_display_get_xdisplay(gdk_display_get_default());
        // The box above took the latest id, which is one less than the next. Closing it lets each
        // test start without a box or a cover.
        platform.CloseMessageBox(platform.GetNextRequestId() - 1);
    }
    void TearDown() override {
        cocos2d::CCEGLView::setSharedOpenGLView(nullptr);
        vqtest::EngineHarness::purgeFileUtils();
    }

    // Handling an event in one toolkit can cause requests and events for the other, so both are
    // pumped in turn over several rounds. XSync waits for the server to process what was sent;
    // False keeps the queued events, which GTK still has to read.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            os::GtkSession::step();
            XSync(x, False);
        }
    }
    XWindowAttributes Place(unsigned long window) {
        XWindowAttributes attributes = {};
        Window child = 0;
        XGetWindowAttributes(x, window, &attributes);
        // The attributes give a position relative to the parent, which may be a window manager's
        // frame. Translating the window's own 0, 0 to the root replaces it with the place on
        // screen.
        XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &attributes.x, &attributes.y, &child);
        return attributes;
    }
    // A click at a point of the box, counted from its top left.
    void Click(unsigned long box, int atX, int atY) {
        // The place is looked up for each click, as the box may have moved with the main window.
        const XWindowAttributes place = Place(box);
        // The pointer is moved and settled before the press, so the box knows what lies under it.
        // CurrentTime is zero and serves here as the delay of the fake events: none.
        XTestFakeMotionEvent(x, -1, place.x + atX, place.y + atY, CurrentTime);
        Settle();
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        Settle();
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        Settle();
    }
    // The window manager maps a window when it gets to it.
    bool Shown(unsigned long window) {
        return harness.stepUntil([&] {
            Settle();
            return Place(window).map_state == IsViewable;
        });
    }
    // The display delivers a click whenever it gets to it: wait until that many results were posted.
    bool Posted(size_t count) {
        return harness.stepUntil([&] {
            Settle();
            // At least that many: a surplus result also ends the wait, so the tests check the
            // exact number afterwards where it matters.
            return app.posted().size() >= count;
        });
    }

    // The order matters: a registration is declared after the object it points to, so it is
    // destroyed, and the service withdrawn, before that object goes.
    vqtest::EngineHarness harness;
    PostedResults app;
    vqtest::ScopedAppServices appRegistration{&app};
    CPlatformInterfaceWin platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    SDL_Window* m_sdl = nullptr;
    Display* x = nullptr;
};

constexpr const char* kDownloadBox =
    R"({"title":"下载","msg":"正在下载 <b>课件</b>","bPercent":true,"btns":[{"id":0,"text":"稍候"},{"id":1001,"text":"取消"}]})";

TEST_F(MessageBoxOnDisplay, APositiveButtonPostsItsIdAndClosesTheBoxAndAButtonOf0DoesNothing) {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    // A plain opaque colour fills the view, so that one pixel of the cover is enough to check the
    // dimming.
    scene->addChild(cocos2d::CCLayerColor::create(cocos2d::ccc4(40, 140, 220, 255)));
    harness.director().runWithScene(scene);
    harness.step();
    const int id = platform.ShowMessageBox(kDownloadBox);
    ASSERT_GT(id, 0);
    EXPECT_EQ(platform.SetMessageBoxPercent(id, 40), id);
    Settle();
    const unsigned long box = platform.MessageBoxes().BoxWindow(id);
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(Shown(box));
    const XWindowAttributes place = Place(box);
    EXPECT_EQ(place.width, 560);
    // 100 + (700 - 560) / 2 puts the left edge at 170.
    EXPECT_EQ(place.x, 100 + (700 - 560) / 2) << "centred on the main window";
    EXPECT_EQ(place.map_state, IsViewable);
    ASSERT_NE(platform.MessageBoxes().CoverWindow(), 0u);
    EXPECT_EQ(Place(platform.MessageBoxes().CoverWindow()).width, 700);
    // Without a compositor the cover shows the main view at 60 % of its brightness.
    unsigned long coverPixel = 0;
    harness.stepUntil([&] {
        Settle();
        XImage* covered = XGetImage(x, platform.MessageBoxes().CoverWindow(), 10, 10, 1, 1, AllPlanes, ZPixmap);
        // The mask drops the byte above the 24 colour bits. A failed read counts as black, which
        // does not match, so the wait goes on.
        coverPixel = covered ? XGetPixel(covered, 0, 0) & 0xFFFFFF : 0;
        if (covered)
            XDestroyImage(covered);
        // 60 % of the layer's 40, 140, 220 is 24, 84, 132, or 0x18, 0x54, 0x84.
        return coverPixel == (0x18u << 16 | 0x54u << 8 | 0x84u);
    });
    EXPECT_EQ(coverPixel, 0x18u << 16 | 0x54u << 8 | 0x84u);

    // The buttons stand in a row near the bottom edge: 100 lies on the first, of id 0, and 400 on
    // the second, of id 1001.
    Click(box, 100, place.height - 30);
    EXPECT_TRUE(app.posted().empty());
    EXPECT_TRUE(platform.MessageBoxes().IsOpen(id)) << "a button of id 0 never closes the box";

    Click(box, 400, place.height - 30);
    ASSERT_TRUE(Posted(1));
    const std::vector<vqtest::PostedReturnBuf> results = app.posted();
    // The result of the first click could still have been under way when the list was found empty.
    // Having exactly one result after the second click rules that out.
    ASSERT_EQ(results.size(), 1u) << "the button of id 0 posted nothing";
    EXPECT_EQ(results[0].type, 22);
    EXPECT_EQ(results[0].id, id);
    vqJson result;
    ASSERT_TRUE(result.parse(results[0].text().c_str()));
    EXPECT_EQ(result.getInt("btnid", 0), 1001);
    // The default "?" tells a missing key from an empty one: the key is there even though the box
    // has no edit field.
    EXPECT_STREQ(result.getString("editcontent", "?"), "");
    EXPECT_TRUE(results[0].countsItsZero()) << "its zero counted";
    EXPECT_FALSE(platform.MessageBoxes().IsOpen(id));
    EXPECT_EQ(platform.MessageBoxes().CoverWindow(), 0u);
}

// A box asked for while the main window is hidden brings the window back first and then stands over it.
TEST_F(MessageBoxOnDisplay, ABoxOverAHiddenMainWindowBringsTheWindowBackFirst) {
    const unsigned long main = cocos2d::CCEGLView::sharedOpenGLView()->getNativeWindowId();
    ASSERT_NE(main, 0u);
    SDL_HideWindow(m_sdl);
    // Hiding takes effect only when the server has handled it. Without this wait the box could
    // still meet a visible main window and the test would prove nothing.
    ASSERT_TRUE(harness.stepUntil([&] {
        Settle();
        return Place(main).map_state != IsViewable;
    }));
    const int id = platform.ShowMessageBox(R"({"msg":"one","btns":[{"id":1,"text":"OK"}]})");
    ASSERT_GT(id, 0);
    EXPECT_TRUE(Shown(main)) << "the main window is back";
    EXPECT_TRUE(Shown(platform.MessageBoxes().BoxWindow(id)));
    EXPECT_TRUE(platform.CloseMessageBox(id));
}

TEST_F(MessageBoxOnDisplay, TwoBoxesShareOneCoverThatGoesWithTheSecondAndAllFollowTheMainWindow) {
    const int first = platform.ShowMessageBox(R"({"msg":"one"})");
    const int second = platform.ShowMessageBox(R"({"msg":"two","bEdit":true,"btns":[{"id":1,"text":"OK"}]})");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    Settle();
    const unsigned long cover = platform.MessageBoxes().CoverWindow();
    ASSERT_NE(cover, 0u);
    const XWindowAttributes before = Place(platform.MessageBoxes().BoxWindow(first));

    // The window goes from 100, 50 to 160, 90, hence the shift of 60 and 40 expected of the box.
    SDL_SetWindowPosition(m_sdl, 160, 90);
    // The boxes follow where the window manager put the main window, once it has.
    ASSERT_TRUE(harness.stepUntil([&] {
        Settle();
        // Repeated on every round, because a call made before the window manager has moved the
        // main window would still find the old place.
        platform.MessageBoxes().FollowMainWindow();
        Settle();
        return Place(cover).x == 160;
    }));
    const XWindowAttributes after = Place(platform.MessageBoxes().BoxWindow(first));
    EXPECT_EQ(after.x - before.x, 60);
    EXPECT_EQ(after.y - before.y, 40);
    EXPECT_EQ(Place(cover).x, 160);

    EXPECT_TRUE(platform.CloseMessageBox(first));
    EXPECT_EQ(platform.MessageBoxes().CoverWindow(), cover) << "the second box keeps the cover";
    // The return values do not tell whether a box exists: closing an unknown id succeeds, and
    // setting its percentage hands the id back.
    EXPECT_TRUE(platform.CloseMessageBox(4242)) << "an unknown id";
    EXPECT_EQ(platform.SetMessageBoxPercent(4242, 10), 4242);
    EXPECT_TRUE(platform.CloseMessageBox(second));
    EXPECT_EQ(platform.MessageBoxes().CoverWindow(), 0u);
    EXPECT_TRUE(app.posted().empty()) << "closing by id posts nothing";
}

TEST_F(MessageBoxOnDisplay, TheQRScannerCoversTheMainWindowFollowsItAndIsReplacedByTheNextOne) {
    const int first = platform.OpenQRScanner();
    ASSERT_NE(platform.QRScanner(), nullptr);
    const unsigned long scanner = platform.QRScanner()->Window()->x11Window();
    ASSERT_TRUE(harness.stepUntil([&] { Settle(); return Place(scanner).map_state == IsViewable; }));
    EXPECT_EQ(Place(scanner).x, 100);
    EXPECT_EQ(Place(scanner).y, 50);
    EXPECT_EQ(Place(scanner).width, 700);
    EXPECT_EQ(Place(scanner).height, 600);

    SDL_SetWindowPosition(m_sdl, 160, 90);
    // Unlike the boxes above, the scanner follows without a call from the test: pumping the events
    // is enough.
    ASSERT_TRUE(harness.stepUntil([&] { Settle(); return Place(scanner).x == 160 && Place(scanner).y == 90; }));

    // Opening again takes the next request id and gives a scanner with an X window of its own,
    // which is how the test tells the two apart.
    EXPECT_EQ(platform.OpenQRScanner(), first + 1);
    ASSERT_NE(platform.QRScanner(), nullptr);
    EXPECT_NE(platform.QRScanner()->Window()->x11Window(), scanner) << "the first scanner is gone";
}

TEST_F(MessageBoxOnDisplay, ADescriptionThatIsNoJsonShowsNothingButUsesItsId) {
    const int next = platform.GetNextRequestId();
    // The failed box has used up its id all the same. An empty promotion box, tested further down,
    // does not.
    EXPECT_EQ(platform.ShowMessageBox("{\"msg\":"), -1);
    EXPECT_EQ(platform.GetNextRequestId(), next + 1);
    EXPECT_EQ(platform.MessageBoxes().CoverWindow(), 0u);
}

// A picture made by the test: the left half red, the right half blue, 200 x 100.
std::string WritePicture(const std::filesystem::path& folder) {
    // Every byte starts at 255, so the loop sets only red, green and blue and leaves the picture
    // opaque.
    cocos2d::image::Pixels pixels{200, 100, std::vector<uint8_t>(200 * 100 * 4, 255)};
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Rows run from the top with four bytes a pixel: x 150 in row 1 starts at (200 + 150)
            // * 4 = 1400.
            uint8_t* p = &pixels.rgba[static_cast<size_t>(y * 200 + x) * 4];
            p[0] = x < 100 ? 220 : 20;
            p[1] = 20;
            p[2] = x < 100 ? 20 : 220;
        }
    }
    std::vector<uint8_t> png;
    cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgba, png);
    const std::filesystem::path path = folder / "promotion.png";
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path.string();
}

TEST_F(MessageBoxOnDisplay, APromotionsActionAreaReportsItsActionAndClosesTheBoxUnlessToldNotTo) {
    vqtest::TempHome home;
    const std::string picture = WritePicture(home.dataRoot());
    // The action's rectangle is given in fractions of the picture: it starts at half the width, is
    // half as wide and has the full height, so it covers the right half.
    const std::string box =
        R"({"content":")" + picture +
        R"(","size":{"width":400,"height":200},"actions":[{"rect":[0.5,0,0.5,1],"action":"vqshell://app?id=9"}]})";
    const int id = platform.ShowPromoteBox(box);
    ASSERT_GT(id, 0);
    Settle();
    const CVQPromoteBox* promote = platform.MessageBoxes().Promote(id);
    ASSERT_NE(promote, nullptr);
    ASSERT_NE(platform.MessageBoxes().CoverWindow(), 0u) << "a floating box dims the main window";
    const unsigned long window = promote->X11Window();
    ASSERT_TRUE(Shown(window));
    const XWindowAttributes place = Place(window);
    // The window comes out 20 wider than the 400 asked for the picture, so its left edge is at 100
    // + (700 - 420) / 2 = 240.
    EXPECT_EQ(place.width, 420);
    EXPECT_EQ(place.x, 100 + (700 - 420) / 2);

    Click(window, 100, 100);
    EXPECT_TRUE(app.posted().empty()) << "the left half is no action";
    Click(window, 300, 100);
    ASSERT_TRUE(Posted(1));
    const std::vector<vqtest::PostedReturnBuf> results = app.posted();
    ASSERT_EQ(results.size(), 1u) << "the left half posted nothing";
    EXPECT_EQ(results[0].type, 4200);
    EXPECT_EQ(results[0].id, id);
    EXPECT_EQ(results[0].text(), "vqshell://app?id=9");
    EXPECT_FALSE(platform.MessageBoxes().IsOpen(id));
    EXPECT_EQ(platform.MessageBoxes().CoverWindow(), 0u);

    // Here the action belongs to the whole box rather than to an area, and clickClose false keeps
    // the box open after it has reported.
    const int staying =
        platform.ShowPromoteBox(R"({"clickClose":false,"action":"stay","content":")" + picture + R"("})");
    ASSERT_GT(staying, id);
    Settle();
    Click(platform.MessageBoxes().Promote(staying)->X11Window(), 160, 160);
    // The count includes the result of the first box, so the new one is at index 1.
    ASSERT_TRUE(Posted(2));
    EXPECT_EQ(app.posted()[1].text(), "stay");
    EXPECT_TRUE(platform.MessageBoxes().IsOpen(staying));
    const int next = platform.GetNextRequestId();
    EXPECT_EQ(platform.ShowPromoteBox(""), -1);
    EXPECT_EQ(platform.GetNextRequestId(), next) << "a box not shown takes no id";
}

TEST_F(MessageBoxOnDisplay, AServerPictureShowsOnceFetchedAndAMissingOneLeavesTheBoxUsable) {
    vqtest::TempHome home;
    const std::string picture = WritePicture(home.dataRoot());
    std::ifstream in(picture, std::ios::binary);
    vqtest::CannedReply png;
    png.contentType = "image/png";
    // The empty braces stand for the end-of-stream iterator, so the whole file becomes the reply's
    // body.
    png.body.assign(std::istreambuf_iterator<char>(in), {});
    vqtest::FakeHttpServer server;
    server.on("GET", "/banner.png", png);
    // These are set before the box is asked for, because LocateDownload builds the address and the
    // cache path from them.
    app.server = server.baseUrl();
    app.cacheDir = (home.dataRoot() / "cache").string();
    app.tmpDir = (home.dataRoot() / "tmp").string() + "/";
    std::filesystem::create_directories(app.cacheDir);
    // The thread with the download cache has to run before a server picture is requested; it is
    // ended again at the bottom of the test.
    ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));

    const int id = platform.ShowPromoteBox(
        R"({"content":"pic:banner.png","size":{"width":400,"height":200},"action":"go"})");
    ASSERT_GT(id, 0);
    const unsigned long window = platform.MessageBoxes().Promote(id)->X11Window();
    const auto red = [&] {
        Settle();
        XImage* image = XGetImage(x, window, 60, 60, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) : 0;
        if (image)
            XDestroyImage(image);
        // The point lies in the picture's left half, painted 220, 20, 20. The limits leave room
        // for small colour differences, and a failed read gives 0, which is not red.
        return ((pixel >> 16) & 0xFF) > 180 && (pixel & 0xFF) < 80;
    };
    EXPECT_TRUE(harness.stepUntil(red)) << "the fetched picture's red half";
    EXPECT_TRUE(std::filesystem::exists(app.cacheDir + "/banner.png"));
    EXPECT_TRUE(platform.CloseMessageBox(id));

    const int missing = platform.ShowPromoteBox(R"({"content":"pic:gone.png","action":"still"})");
    ASSERT_GT(missing, id);
    // The first request was for the banner, so the second is the one for the missing picture. The
    // click comes only after the server has been asked for it.
    ASSERT_TRUE(server.waitForRequests(2));
    Settle();
    Click(platform.MessageBoxes().Promote(missing)->X11Window(), 50, 50);
    ASSERT_TRUE(Posted(1));
    EXPECT_EQ(app.posted().back().text(), "still") << "a picture that cannot be had leaves the box usable";
    CBackgroundThread::DestroyBackgroundThread();
}

// Needs no display, as it calls the frame loader directly, so it uses no fixture.
TEST(PromoteBoxPictures, AGifPlaysEveryFrameWithItsOwnDelayAndTooShortOnesAtTheUsualPace) {
    vqtest::TempHome home;
    const std::string slow = (home.dataRoot() / "slow.gif").string();
    const std::string fast = (home.dataRoot() / "fast.gif").string();
    ASSERT_TRUE(
        vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=20", "-frames:v", "4", slow}));
    ASSERT_TRUE(
        vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=100", "-frames:v", "3", fast}));
    const auto slowFrames = CVQPromoteBox::LoadFrames(slow);
    ASSERT_EQ(slowFrames.size(), 4u);
    EXPECT_EQ(slowFrames[0].width, 64);
    // 20 pictures a second give 50 ms a frame. The second file has 100 a second, or 10 ms, and is
    // slowed to the usual pace.
    EXPECT_EQ(slowFrames[1].delayMs, 50);
    const auto fastFrames = CVQPromoteBox::LoadFrames(fast);
    ASSERT_EQ(fastFrames.size(), 3u);
    EXPECT_EQ(fastFrames[1].delayMs, 100) << "10 ms plays at 100 ms";
    // The file has a valid signature and then breaks off. Like a path that does not exist, it
    // gives no frames.
    std::ofstream(home.dataRoot() / "broken.gif") << "GIF89a\x01";
    EXPECT_TRUE(CVQPromoteBox::LoadFrames((home.dataRoot() / "broken.gif").string()).empty());
    EXPECT_TRUE(CVQPromoteBox::LoadFrames("no/such/picture.png").empty());
}

}  // namespace
