/*
 * Takes a screen copy through the platform layer with real pointer events on a virtual X display.
 * The request returns an id; the events drag a frame and finish it, and the picture is then
 * collected under that id from the return buffers. Each event is settled and followed by a harness
 * step, so the next one meets the state the last one left.
 */
#include "engine/core/CCFileUtils.h"
#include "features/media/vqMediaTools.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "testing/GtkTestInput.h"
#include "testing/VirtualDisplay.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A signed-in pupil's page asks the real platform layer for a screen copy with a 2:1 ratio; the real
// media tools show it on a virtual display, the user drags and finishes it, and the page reads the
// picture from the application object's return buffers.
class DemoScreenCopy : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        std::string why;
        // Comes before the base set-up and skips the test where no display can be had. TearDown
        // still runs after a skip, which is why it checks x for null.
        if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24"))
            GTEST_SKIP() << why;
        vqtest::DemoPlatformSession::SetUp();
        if (const char* source = std::getenv("VQ_SOURCE_DIR"))
            cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
        // The test's own connection to the display, used to send the events and closed in
        // TearDown.
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override {
        if (x)
            XCloseDisplay(x);
    }

    void Input(const std::function<void()>& send) {
        send();
        // Lets the event arrive before stepping; the step of 0 handles it without advancing time.
        vqtest::settleGtkInput(x);
        harness.step(0);
    }

    vqMediaTools tools;
    // Declared after tools, so the registration ends before the object it refers to is destroyed.
    vqtest::ScopedService<vqMediaToolsServices> toolsRegistered{tools};
    Display* x = nullptr;
};

TEST_F(DemoScreenCopy, APagesScreenCopyComesBackAsItsPicture) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    CPlatformInterfaceWin platform;
    const int requestId = platform.StartScreenSnapshot(2.0f, false);
    // The id is needed again below to take the matching record.
    ASSERT_GE(requestId, 0);
    Input([&] { XTestFakeMotionEvent(x, -1, 300, 700, CurrentTime); });
    Input([&] { XTestFakeButtonEvent(x, 1, True, CurrentTime); });
    Input([&] { XTestFakeMotionEvent(x, -1, 400, 650, CurrentTime); });
    // From the press at (300, 700) the pointer goes 400 right and 500 up. The 2:1 ratio lets the
    // width decide: 400 / 2 = 200 high, so the frame spans y 500 to 700.
    Input([&] { XTestFakeMotionEvent(x, -1, 700, 200, CurrentTime); });
    Input([&] { XTestFakeButtonEvent(x, 1, False, CurrentTime); });
    // Moves into that frame, as (500, 600) is its centre; the two clicks that finish the copy land
    // there.
    Input([&] { XTestFakeMotionEvent(x, -1, 500, 600, CurrentTime); });
    for (int click = 0; click < 2; ++click) {
        Input([&] { XTestFakeButtonEvent(x, 1, True, CurrentTime); });
        Input([&] { XTestFakeButtonEvent(x, 1, False, CurrentTime); });
    }
    vqReturnRecord record;
    ASSERT_TRUE(
        harness.stepUntil([&] { return GetReturnBufServices().TakeReturnRecord(requestId, &record); }));
    EXPECT_EQ(record.type, 15);
    EXPECT_EQ(record.code, 400) << "400 to the right";
    EXPECT_EQ(record.value, 200) << "and half as high, above the press";
    // Four bytes per pixel make 320000. Asserting the size first also makes the index below valid.
    ASSERT_EQ(record.data.size(), 400u * 200u * 4u);
    // The fourth byte of the first pixel. The cast matters because a signed char would hold -1 and
    // not equal 0xFF.
    EXPECT_EQ(static_cast<unsigned char>(record.data[3]), 0xFF);
}

}  // namespace
