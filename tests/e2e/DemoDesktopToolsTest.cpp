#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "features/media/vqMediaTools.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/vqBrowserWindowServices.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "testing/FakeSettingsDocuments.h"
#include "testing/GtkTestInput.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A demo-platform session whose pages reach the real media tools on a 1920 x 1080 virtual display with
// the program's pictures; x is the test's own connection for XTest.
class DesktopToolsSession : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24"))
            GTEST_SKIP() << why;
        vqtest::DemoPlatformSession::SetUp();
        if (const char* source = std::getenv("VQ_SOURCE_DIR"))
            cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override {
        if (x)
            XCloseDisplay(x);
    }

    vqMediaTools tools;
    vqtest::ScopedService<vqMediaToolsServices> toolsRegistered{tools};
    Display* x = nullptr;
};

// A signed-in pupil's page asks the real platform layer for a screen copy with a 2:1 ratio; the real
// media tools show it on a virtual display, the user drags and finishes it, and the page reads the
// picture from the application object's return buffers.
class DemoScreenCopy : public DesktopToolsSession {
protected:
    void Input(const std::function<void()>& send) {
        send();
        vqtest::settleGtkInput(x);
        harness.step(0);
    }
};

TEST_F(DemoScreenCopy, APagesScreenCopyComesBackAsItsPicture) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    CPlatformInterfaceWin platform;
    const int requestId = platform.StartScreenSnapshot(2.0f, false);
    ASSERT_GE(requestId, 0);
    Input([&] { XTestFakeMotionEvent(x, -1, 300, 700, CurrentTime); });
    Input([&] { XTestFakeButtonEvent(x, 1, True, CurrentTime); });
    Input([&] { XTestFakeMotionEvent(x, -1, 400, 650, CurrentTime); });
    Input([&] { XTestFakeMotionEvent(x, -1, 700, 200, CurrentTime); });
    Input([&] { XTestFakeButtonEvent(x, 1, False, CurrentTime); });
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
    ASSERT_EQ(record.data.size(), 400u * 200u * 4u);
    EXPECT_EQ(static_cast<unsigned char>(record.data[3]), 0xFF);
}

// The page the camera is asked from: one visible web window whose host is an X window of the test.
class OnePage : public vqBrowserWindowServices {
public:
    int64_t GetVisibleWebWindow() override { return 5; }
    unsigned long GetWebWindowHost(int64_t id) override { return id == 5 ? host : 0; }
    unsigned long host = 0;
};

// A signed-in pupil's homework page asks the real platform layer for a photo of written work; the real
// media tools open the camera window over the page with the synthetic camera the local settings choose,
// the pupil presses the shutter, and the page reads the photo's path from the return buffers.
class DemoHomeworkPhoto : public DesktopToolsSession {
protected:
    void SetUp() override {
        DesktopToolsSession::SetUp();
        if (!x || IsSkipped() || HasFatalFailure())
            return;
        page.host = XCreateSimpleWindow(x, DefaultRootWindow(x), 50, 50, 800, 600, 0, 0, 0x404040);
        XSetWindowAttributes attributes;
        attributes.override_redirect = True;
        XChangeWindowAttributes(x, page.host, CWOverrideRedirect, &attributes);
        XMapRaised(x, page.host);
        XSync(x, False);
        settings.loaded = true;
        ASSERT_TRUE(settings.settings.parse(R"({"camera":{"input":"testsrc"}})"));
    }
    void TearDown() override {
        if (x && page.host)
            XDestroyWindow(x, page.host);
        DesktopToolsSession::TearDown();
    }

    // A window of the client's shown over the page, 0 while there is none.
    unsigned long CameraWindow() {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        unsigned long found = 0;
        if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
            return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (children[i] != page.host && XGetWindowAttributes(x, children[i], &a) &&
                a.map_state == IsViewable && a.x == 50 && a.y == 50 && a.width == 800 && a.height == 600)
                found = children[i];
        }
        if (children)
            XFree(children);
        return found;
    }

    OnePage page;
    vqtest::ScopedService<vqBrowserWindowServices> pageRegistered{page};
    vqtest::FakeSettingsDocuments settings;
    vqtest::ScopedService<vqSettingsDocumentServices> settingsRegistered{settings};
};

TEST_F(DemoHomeworkPhoto, APhotoFromThePCsCameraComesBackToThePageAsItsPath) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    CPlatformInterfaceWin platform;
    const int requestId = platform.TakeMathPhoto();
    ASSERT_GT(requestId, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return CameraWindow() != 0; }));

    // The shutter sits in the middle of the bottom bar.
    XTestFakeMotionEvent(x, -1, 50 + 400, 50 + 532, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    vqtest::settleGtkInput(x);
    vqReturnRecord record;
    ASSERT_TRUE(
        harness.stepUntil([&] { return GetReturnBufServices().TakeReturnRecord(requestId, &record); }));
    EXPECT_EQ(record.type, 3000);
    ASSERT_NE(record.text(), nullptr);
    vqJson result;
    ASSERT_TRUE(result.parse(("{\"images\":" + std::string(record.text()) + "}").c_str())) << record.data;
    std::vector<const char*> paths;
    ASSERT_EQ(result.getStringVector("images", &paths), 1) << record.data;
    const std::filesystem::path photo = paths[0];
    EXPECT_EQ(photo.parent_path().filename(), "mathphoto");
    int width = 0, height = 0;
    ASSERT_NE(gdk_pixbuf_get_file_info(photo.c_str(), &width, &height), nullptr) << photo;
    EXPECT_EQ(width, 640) << "the whole camera picture";
    EXPECT_EQ(height, 480);
    EXPECT_TRUE(harness.stepUntil([&] { return CameraWindow() == 0; })) << "single mode closes on its photo";
}

}  // namespace
