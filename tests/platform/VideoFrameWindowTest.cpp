/*
 * Tests the window that shows video frames handed in as raw pixels, and the queue the frames wait
 * in. The queue test needs no display. The fixture opens the shared window through the platform
 * call on a virtual X display, feeds solid colours, and reads pixels back from the X server to
 * learn which frame is on screen. Clicks and keys arrive as real X input, and their outcome is
 * read from the posts in app_: code 1 with the path of a snapshot, code 2 for a cancel.
 */
#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/vqVideoFrameQueue.h"
#include "platform/win/vqVideoFrameWindow.h"
#include "runtime/vqAppFolderServices.h"
#include "testing/ScopedAppServices.h"

#include "base/vqEdition.h"
#include "engine/core/image/ImageCodec.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11Click.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Rows of width pixels of one colour (blue, green, red, unused), stride bytes apart.
std::vector<uint8_t> Solid(int width, int rows, int stride, uint32_t bgr) {
    // Padding and the unused fourth byte keep 0xEE, so a copy that mistakes the stride or picks up
    // the fourth byte brings in a value that belongs to no colour here. The lowest byte of bgr is
    // written first: 0x445566 becomes 66 55 44, which is blue 0x66.
    std::vector<uint8_t> bytes(static_cast<size_t>(stride) * rows, 0xEE);
    for (int row = 0; row < rows; ++row)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                bytes[static_cast<size_t>(row) * stride + x * 4 + c] = static_cast<uint8_t>(bgr >> (8 * c));
    return bytes;
}

TEST(VideoFrameQueue, FramesAreCopiedIntoTheOpenedSizeAndBadOnesAreDropped) {
    vqVideoFrameQueue queue;
    const std::vector<uint8_t> early = Solid(642, 4, 642 * 4, 0x112233);
    EXPECT_FALSE(queue.Append(642, 4, 642 * 4, early.data())) << "before the window opens";
    queue.Open(642, 4);
    // The opened width of 642 is brought down to 640, and the frames taken below have that width.
    EXPECT_EQ(queue.Width(), 640);
    // The second case is narrower and taller than the window, with padded rows, and is still
    // accepted. The others fail on a zero width, a negative row count, a zero stride, and a stride
    // of 2567 where 642 pixels need 2568.
    const struct {
        int rowWidth, rows, stride;
        bool queued;
    } cases[] = {{642, 4, 642 * 4, true},  {600, 6, 700 * 4, true}, {0, 4, 2568, false},
                 {642, -1, 2568, false},   {642, 4, 0, false},      {642, 4, 642 * 4 - 1, false}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = Solid(700, 6, 700 * 4, 0x445566);
        EXPECT_EQ(queue.Append(c.rowWidth, c.rows, c.stride, bytes.data()), c.queued)
            << c.rowWidth << " x " << c.rows << " / " << c.stride;
    }
    vqVideoFrameQueue::Frame frame;
    // Only the two accepted frames are waiting, and they come out in the order they went in. A
    // frame has 640 * 4 rows * 4 bytes, whatever size was handed in.
    ASSERT_TRUE(queue.TakeOldest(&frame));
    ASSERT_EQ(frame.pixels.size(), 640u * 4 * 4);
    EXPECT_EQ(frame.pixels[639 * 4], 0x66) << "each row copies 640 pixels";
    ASSERT_TRUE(queue.TakeOldest(&frame));
    EXPECT_EQ(frame.pixels[599 * 4], 0x66);
    EXPECT_EQ(frame.pixels[600 * 4], 0) << "a narrower row leaves the rest black";
    EXPECT_EQ(frame.pixels.size(), 640u * 4 * 4) << "a taller frame keeps the opened height";

    // Ten frames with nobody taking them: the queue has to drop some and keep between 1 and 4, or
    // a stalled window would pile up memory.
    for (int i = 0; i < 10; ++i)
        queue.Append(640, 4, 640 * 4, early.data());
    EXPECT_LE(queue.Waiting(), 4u);
    EXPECT_GE(queue.Waiting(), 1u);
    queue.Close();
    EXPECT_EQ(queue.Waiting(), 0u);
    EXPECT_FALSE(queue.Append(640, 4, 640 * 4, early.data())) << "after the window closed";
}

class VideoApp : public vqtest::RecordingReturnBufs<vqAppFolderServices> {
public:
    std::string GetUserTmpDir() override { return tmp; }
    std::string tmp;
};

class VideoFrameWindowOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        x_ = XOpenDisplay(nullptr);
        ASSERT_NE(x_, nullptr);
        // Snapshots are written to the user's temporary folder, so it has to be set before a test
        // presses the button.
        app_.tmp = engine_.home().root().string();
    }
    void TearDown() override {
        // Covers the posts of whichever test just ran; a post without data, such as a cancel may
        // be, is passed over.
        for (const vqtest::PostedReturnBuf& posted : app_.posted()) {
            if (posted.hasData) {
                EXPECT_TRUE(posted.countsItsZero()) << "the path with its end";
            }
        }
        // The window is shared by the whole process and would stay open into the next test. It is
        // closed here, while engine_ and app_ still exist.
        vqVideoFrameWindow::Shared().Close();
        if (x_)
            XCloseDisplay(x_);
    }
    // A first argument of 1 hands over a frame; the tests pass 0 to open the window. The pixels
    // are gone when this returns, so the window has to have copied them by then.
    void Feed(uint32_t bgr) {
        const std::vector<uint8_t> bytes = Solid(320, 240, 320 * 4, bgr);
        platform_.VideoFrameWindow(1, 0, 320, 240, 320 * 4, 0, 0, bytes.data());
    }
    unsigned long Window() { return vqVideoFrameWindow::Shared().Window()->x11Window(); }
    // Samples one pixel, at (100, 100), far from the button. The argument is written 0xRRGGBB, the
    // same form Feed takes, and the mask drops any bits above those 24.
    bool Shows(uint32_t rgb) {
        XImage* image = XGetImage(x_, Window(), 100, 100, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return (pixel & 0xFFFFFF) == rgb;
    }
    void Click(int atX, int atY) { vqtest::clickWindow(x_, Window(), atX, atY); }

    VideoApp app_;
    vqtest::ScopedAppServices registration_{&app_};
    vqtest::EngineHarness engine_{cocos2d::CCSize(640, 480)};
    CPlatformInterfaceWin platform_;
    Display* x_ = nullptr;
};

TEST_F(VideoFrameWindowOnDisplay, ASnapshotIsTheNextFrameDrawnAfterThePress) {
    // Blue, given while no window is open; it must not be queued for later.
    Feed(0x0000FF);
    platform_.VideoFrameWindow(0, 0, 320, 240, 0, 0, 0, nullptr);
    ASSERT_TRUE(vqVideoFrameWindow::Shared().IsOpen());
    Feed(0x00FF00);
    ASSERT_TRUE(engine_.stepUntil([&] { return Shows(0x00FF00); })) << "the frame given before the window is not shown";
    // The button sits 150 from the right and 90 from the bottom of the 640 x 480 view.
    Click(640 - 150 + 60, 480 - 90 + 30);
    // A frame is fed on each pass because the snapshot waits for one drawn after the press.
    // Feeding red while green is on screen tells the two apart in the file.
    ASSERT_TRUE(engine_.stepUntil([&] { Feed(0xFF0000); return !app_.posted().empty(); }));
    const std::vector<vqtest::PostedReturnBuf> posted = app_.posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, 10000);
    EXPECT_EQ(posted[0].code, 1);
    const std::filesystem::path path = posted[0].text();
    EXPECT_EQ(path.parent_path(), engine_.home().root());
    EXPECT_EQ(path.filename().string().rfind("img", 0), 0u);
    EXPECT_EQ(path.extension(), ".jpg");
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(in)), {});
    cocos2d::image::Pixels decoded;
    ASSERT_TRUE(cocos2d::image::decodeJpeg(jpeg.data(), jpeg.size(), decoded));
    // The snapshot has the size of the frame, 320, and not that of the 640 wide view.
    EXPECT_EQ(decoded.width, 320);
    // Red (blue, green, red bytes 00 00 FF) and not the green frame on screen at the press.
    EXPECT_GT(decoded.rgba[0], 200);
    EXPECT_LT(decoded.rgba[1], 50);
}

// The parent program's window shows the picture where the student program's button is, and a click
// there asks for no picture.
TEST_F(VideoFrameWindowOnDisplay, TheParentProgramsWindowHasNoCaptureButton) {
    // Set before the window opens and in force until the test body ends.
    const vqEdition::ScopedForTest parent(Edition::Parent);
    platform_.VideoFrameWindow(0, 0, 320, 240, 0, 0, 0, nullptr);
    ASSERT_TRUE(vqVideoFrameWindow::Shared().IsOpen());
    Feed(0x00FF00);
    const int buttonX = 640 - 150 + 60, buttonY = 480 - 90 + 30;
    // Samples the middle of the place where the student program has its button, at (550, 420):
    // green there means that nothing covers the picture.
    auto showsAtButton = [&] {
        XImage* image = XGetImage(x_, Window(), buttonX, buttonY, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return (pixel & 0xFFFFFF) == 0x00FF00;
    };
    ASSERT_TRUE(engine_.stepUntil([&] { return Shows(0x00FF00) && showsAtButton(); }));
    Click(buttonX, buttonY);
    // After a press on a real button the next frame drawn would be saved, so ten further frames
    // give a hidden button ample chance to post.
    for (int i = 0; i < 10; ++i) {
        Feed(0xFF0000);
        engine_.step();
    }
    EXPECT_TRUE(app_.posted().empty());
}

TEST_F(VideoFrameWindowOnDisplay, EscapeReportsTheCancelAndLaterFramesAreIgnored) {
    platform_.VideoFrameWindow(0, 0, 320, 240, 0, 0, 0, nullptr);
    Feed(0x00FF00);
    ASSERT_TRUE(engine_.stepUntil([&] { return Shows(0x00FF00); }));
    // Simulated keys go to the window that has the focus, so the focus is set first; XSync then
    // sends the requests and waits until the server has handled them.
    XSetInputFocus(x_, Window(), RevertToParent, CurrentTime);
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, XK_Escape), True, CurrentTime);
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, XK_Escape), False, CurrentTime);
    XSync(x_, False);
    ASSERT_TRUE(engine_.stepUntil([&] { return !app_.posted().empty(); }));
    const vqtest::PostedReturnBuf cancel = app_.posted()[0];
    EXPECT_EQ(cancel.type, 10000);
    EXPECT_EQ(cancel.code, 2);
    EXPECT_FALSE(vqVideoFrameWindow::Shared().IsOpen());
    // The window closed itself on Escape, so this frame has to be refused and not left waiting for
    // the next opening.
    Feed(0x0000FF);
    EXPECT_EQ(vqVideoFrameWindow::Shared().Queue().Waiting(), 0u);
}

}  // namespace
