/*
 * Takes pictures through the platform's camera window on a virtual X display, fed by a generated
 * test pattern, and checks the record posted at the end. OpenWindow selects the pattern, opens the
 * camera and waits for the live picture; the tests then click the window's two buttons and wait
 * for new button texts or a posted record. The buttons change with the state: shoot and cancel
 * over the live picture, retry and confirm over a held shot.
 */
#include "platform/win/CPlatformInterfaceWin.h"

#include "base/vqJson.h"
#include "platform/win/devices/CCameraWin.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11Click.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The local settings the camera is chosen by, and the photos the platform posts (width and height as the
// code and value of their return buffers).
class CameraApp : public vqtest::RecordingReturnBufs<vqSettingsDocumentServices> {
public:
    // Hands out the fixture's own document, so the input must be written into it before the camera
    // is opened.
    vqJson* GetSettingsDocument() override { return &settings; }
    vqJson settings;
};

class PlatformCamera : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        // A connection of the test's own, so it is closed in TearDown. That also runs after a
        // skip, when the pointer is still null.
        x_ = XOpenDisplay(nullptr);
        ASSERT_NE(x_, nullptr);
    }
    void TearDown() override {
        if (x_)
            XCloseDisplay(x_);
    }

    void UseTestPattern() { ASSERT_TRUE(app_.settings.parse(R"({"camera":{"input":"testsrc"}})")); }

    // Sets id_ and window_, which the helpers below rely on, so it comes before any click. It
    // returns a value and therefore uses EXPECT, as gtest's ASSERT macros work only in void
    // functions.
    CCameraWin& OpenWindow() {
        UseTestPattern();
        id_ = platform_.OpenCamera();
        EXPECT_GT(id_, 0);
        CCameraWin* camera = platform_.CameraWindow();
        EXPECT_TRUE(camera && camera->IsOpen());
        window_ = camera->Window()->x11Window();
        // 320, 240 is the middle of the 640 x 480 picture, grey until a frame is drawn. Mapped()
        // is asked first because XGetImage raises an X error on a window that is not viewable.
        EXPECT_TRUE(engine_.stepUntil([&] { return Mapped() && !Grey(320, 240); })) << "the live picture shows";
        return *camera;
    }

    bool Mapped() {
        XWindowAttributes attributes{};
        XGetWindowAttributes(x_, window_, &attributes);
        return attributes.map_state == IsViewable;
    }
    bool Grey(int atX, int atY) {
        XImage* image = XGetImage(x_, window_, atX, atY, 1, 1, AllPlanes, ZPixmap);
        // A failed read counts as grey, so the wait for the picture goes on.
        if (!image)
            return true;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel == 0xC0C0C0;
    }
    void Click(int atX, int atY) { vqtest::clickWindow(x_, window_, atX, atY); }
    // The buttons' centres: 100 x 60, the second 20 from the right border, the first 20 to its left.
    void ClickFirst() { Click(640 - 20 - 100 - 20 - 50, 480 + 35); }
    // The centres work out as 570, 515 for the second button and 450, 515 for the first, in the
    // strip below the picture's 480 rows.
    void ClickSecond() { Click(640 - 20 - 50, 480 + 35); }
    bool Texts(const std::string& first, const std::string& second) {
        // The window may already have closed while a test is still polling, so each pointer is
        // checked before the texts are compared.
        CCameraWin* camera = platform_.CameraWindow();
        return camera && camera->Window() && camera->Window()->firstText() == first &&
               camera->Window()->secondText() == second;
    }

    CameraApp app_;
    vqtest::ScopedAppServices registration_{&app_};
    vqtest::EngineHarness engine_;
    CPlatformInterfaceWin platform_;
    Display* x_ = nullptr;
    unsigned long window_ = 0;
    int id_ = 0;
};

TEST_F(PlatformCamera, WithoutACameraNoWindowOpensAndNothingIsPosted) {
    if (std::filesystem::exists("/dev/video0"))
        GTEST_SKIP() << "this computer has a camera";
    EXPECT_EQ(platform_.OpenCamera(), -1);
    EXPECT_TRUE(app_.posted().empty());
}

TEST_F(PlatformCamera, AShotConfirmedPostsItsRgbaPixelsTopRowFirst) {
    CCameraWin& camera = OpenWindow();
    ClickFirst();
    // The new texts alone are not enough: the shot must also be held before it is confirmed.
    ASSERT_TRUE(engine_.stepUntil([&] { return Texts("重试", "确定") && camera.IsShotHeld(); }));
    ClickSecond();
    ASSERT_TRUE(engine_.stepUntil([&] { return !app_.posted().empty(); }));
    EXPECT_FALSE(camera.IsOpen());
    const std::vector<vqtest::PostedReturnBuf> photos = app_.posted();
    ASSERT_EQ(photos.size(), 1u);
    const vqtest::PostedReturnBuf& photo = photos[0];
    EXPECT_EQ(photo.type, 3);
    EXPECT_EQ(photo.id, id_);
    ASSERT_EQ(photo.code, 640);
    ASSERT_EQ(photo.value, 480);
    ASSERT_EQ(photo.data.size(), 640u * 480 * 4);
    // Starts at the first alpha byte and checks every 4099th pixel, 75 in all. 4099 is no multiple
    // of 640, so the samples fall in different columns.
    for (size_t at = 3; at < photo.data.size(); at += 4099 * 4)
        ASSERT_EQ(photo.bytes()[at], 255);
    // The test pattern's left edge is black but for its moving colour strip 390 rows down (89 rows down
    // when turned over).
    const auto at = [&](int x, int y) { return photo.bytes() + (y * 640 + x) * 4; };
    EXPECT_LT(at(20, 10)[0] + at(20, 10)[1] + at(20, 10)[2], 60);
    // Row 89 is 479 - 390, where the strip would appear in a picture turned over. Dark here and
    // bright at row 390 together prove the row order.
    EXPECT_LT(at(20, 89)[0] + at(20, 89)[1] + at(20, 89)[2], 60);
    // The strip's colour changes with time, so it is enough that one channel is bright.
    EXPECT_GT(std::max({at(20, 390)[0], at(20, 390)[1], at(20, 390)[2]}), 200);
}

TEST_F(PlatformCamera, CancellingAfterARetryAndClosingPostTheEmptyRecord) {
    const struct {
        bool retry;
        bool close;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        // Drops the record of the case before, so that exactly one is expected each time.
        app_.clear();
        CCameraWin& camera = OpenWindow();
        if (c.retry) {
            ClickFirst();
            ASSERT_TRUE(engine_.stepUntil([&] { return Texts("重试", "确定"); }));
            ClickFirst();
            ASSERT_TRUE(engine_.stepUntil([&] { return Texts("拍摄", "取消"); }));
        }
        if (c.close) {
            // Builds the message by which a window manager asks a window to close: WM_PROTOCOLS in
            // format 32, with WM_DELETE_WINDOW as its first value.
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window_;
            event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            // With an empty event mask the server delivers the event to the client that created
            // the window. XSync then sees that it leaves the buffer.
            XSendEvent(x_, window_, False, NoEventMask, &event);
            XSync(x_, False);
        } else {
            // After the retry the window is live again, so the second button cancels instead of
            // confirming.
            ClickSecond();
        }
        ASSERT_TRUE(engine_.stepUntil([&] { return !app_.posted().empty(); }));
        EXPECT_FALSE(camera.IsOpen());
        const std::vector<vqtest::PostedReturnBuf> photos = app_.posted();
        ASSERT_EQ(photos.size(), 1u);
        EXPECT_EQ(photos[0].type, 3);
        EXPECT_EQ(photos[0].id, id_);
        // A width of 0 and no data mark the cancelled case, while the id still names the request
        // it answers.
        EXPECT_EQ(photos[0].code, 0);
        EXPECT_TRUE(photos[0].data.empty());
    }
}

}  // namespace
