#include "features/media/tools/vqCopyFromScreen.h"
#include "os/gtk/GtkClipboard.h"

#include "engine/core/CCFileUtils.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/features/media/ToolDisplayTest.h"
#include "testing/EngineHarness.h"
#include "testing/ScriptedFileDialog.h"
#include "testing/GtkTestInput.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// The colour of the root window's pattern at a point: 100-pixel blocks of their own colours.
uint32_t PatternAt(int x, int y) {
    const int bx = x / 100, by = y / 100;
    return static_cast<uint32_t>(((bx * 37 + by * 91) % 256) << 16 | ((bx * 13 + 60) % 256) << 8 |
                                 (by * 29 + 5) % 256);
}

uint32_t Pixel(const vqtest::PostedReturnBuf& result, int x, int y) {
    const uint8_t* p = result.bytes() + (static_cast<size_t>(y) * result.code + x) * 4;
    return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

// The screen copy on a 1920 x 1080 virtual display whose root window shows the pattern.
class CopyFromScreenOnDisplay : public ToolDisplayTest {
protected:
    void SetUp() override {
        ToolDisplayTest::SetUp();
        if (!Ready())
            return;
        PaintPattern();
        m_copy = std::make_unique<vqCopyFromScreen>(m_dialog);
    }
    void TearDown() override {
        m_copy.reset();
        if (m_client)
            XDestroyWindow(m_x, m_client);
        ToolDisplayTest::TearDown();
    }

    void PaintPattern() {
        const Window root = DefaultRootWindow(m_x);
        // A background pixmap, so that the server paints the pattern again wherever the overlay was.
        const Pixmap pattern = XCreatePixmap(m_x, root, 1920, 1080, 24);
        GC gc = XCreateGC(m_x, pattern, 0, nullptr);
        for (int by = 0; by < 11; ++by) {
            for (int bx = 0; bx < 20; ++bx) {
                XSetForeground(m_x, gc, PatternAt(bx * 100, by * 100));
                XFillRectangle(m_x, pattern, gc, bx * 100, by * 100, 100, 100);
            }
        }
        XFreeGC(m_x, gc);
        XSetWindowBackgroundPixmap(m_x, root, pattern);
        XClearWindow(m_x, root);
        XFreePixmap(m_x, pattern);
        XSync(m_x, False);
    }

    void ShowClient(int x, int y, int width, int height, unsigned long colour) {
        m_client = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), x, y, width, height, 0, 0, colour);
        XStoreName(m_x, m_client, "Pattern client");
        XSetWindowAttributes attributes;
        attributes.override_redirect = True;  // placed as asked, with no window manager either way
        XChangeWindowAttributes(m_x, m_client, CWOverrideRedirect, &attributes);
        XMapRaised(m_x, m_client);
        XSync(m_x, False);
    }

    bool StartShown(int requestId) {
        if (!m_copy->Start(requestId, nullptr))
            return false;
        return harness.stepUntil([this] {
            XWindowAttributes attributes;
            const Window overlay = m_copy->OverlayWindow();
            return overlay && XGetWindowAttributes(m_x, overlay, &attributes) &&
                   attributes.map_state == IsViewable;
        });
    }

    // Pointer and key input, each step waited for until the copy has taken it (GTK holds events back
    // while it paints a frame, and compresses motion).
    void MoveTo(int x, int y) {
        XTestFakeMotionEvent(m_x, -1, x, y, CurrentTime);
        Settle([&] { return m_copy->Cursor() == vqScreenCopyGeometry::Point{x, y}; });
    }
    void Button(int button, bool down) {
        const unsigned before = m_copy->InputCount();
        XTestFakeButtonEvent(m_x, static_cast<unsigned>(button), down ? True : False, CurrentTime);
        Settle([&] { return m_copy->InputCount() > before; });
    }
    void Click(int x, int y) {
        MoveTo(x, y);
        Button(1, true);
        Button(1, false);
    }
    void Drag(int fromX, int fromY, int toX, int toY) {
        MoveTo(fromX, fromY);
        Button(1, true);
        MoveTo((fromX + toX) / 2, (fromY + toY) / 2);
        MoveTo(toX, toY);
        Button(1, false);
    }
    void Key(unsigned long keysym) {
        const unsigned before = m_copy->InputCount();
        const KeyCode code = XKeysymToKeycode(m_x, keysym);
        XTestFakeKeyEvent(m_x, code, True, CurrentTime);
        XTestFakeKeyEvent(m_x, code, False, CurrentTime);
        Settle([&] { return m_copy->InputCount() > before; });
    }
    // Once the copy has ended its window takes nothing more: then only the server is waited for.
    void Settle(const std::function<bool()>& taken) {
        vqtest::settleGtkInput(m_x);
        harness.stepUntil([&] { return taken() || m_copy->OverlayWindow() == 0; });
        // What the input posted (tool commands) runs from the main loop.
        harness.step(0);
        vqtest::settleGtkInput(m_x);
    }

    std::vector<vqtest::PostedReturnBuf> WaitForResults(size_t count) {
        harness.stepUntil([this, count] { return m_results.posted().size() >= count; });
        return m_results.posted();
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingReturnBufs<> m_results;
    vqtest::ScopedService<vqReturnBufServices> m_registration{&m_results};
    vqtest::ScriptedFileDialog m_dialog;
    std::unique_ptr<vqCopyFromScreen> m_copy;
    Window m_client = 0;
};

TEST_F(CopyFromScreenOnDisplay, ADragWithARatioIsHandedBackAsThePicturesPart) {
    m_copy->SetSetting(2.0f);
    ASSERT_TRUE(StartShown(7));
    Drag(400, 600, 600, 130);  // 200 to the right and far up: 200 x 100 above the press
    EXPECT_TRUE(m_results.posted().empty()) << "the selection waits for the user";
    MoveTo(500, 550);
    Button(1, true);
    Button(1, false);
    Button(1, true);
    Button(1, false);  // a double click inside the selection: done
    const std::vector<vqtest::PostedReturnBuf> results = WaitForResults(1);
    ASSERT_EQ(results.size(), 1u);
    const vqtest::PostedReturnBuf& result = results[0];
    EXPECT_EQ(result.type, 15);
    EXPECT_EQ(result.id, 7);
    ASSERT_EQ(result.code, 200);
    ASSERT_EQ(result.value, 100);
    ASSERT_EQ(result.length, 200 * 100 * 4);
    for (int y = 0; y < 100; y += 7) {
        for (int x = 0; x < 200; x += 9) {
            ASSERT_EQ(Pixel(result, x, y), PatternAt(400 + x, 500 + y)) << x << "," << y;
            ASSERT_EQ(result.bytes()[(static_cast<size_t>(y) * 200 + x) * 4 + 3], 0xFF);
        }
    }
    EXPECT_EQ(m_copy->OverlayWindow(), 0ul);
}

TEST_F(CopyFromScreenOnDisplay, AHoveredWindowIsSelectedAndARectangleIsDrawnIn) {
    ShowClient(300, 200, 400, 300, 0x20A040);
    ASSERT_TRUE(StartShown(8));
    MoveTo(1500, 900);  // the empty desktop: a click there does nothing
    Click(1500, 900);
    Click(500, 350);
    // The drawing tools go under the selection, right-aligned: (700 - 262 - 5, 500 + 5).
    Click(433 + 14, 505 + 13);  // rectangle
    Drag(350, 250, 450, 350);
    Click(433 + 8 * 28 + 2 * 5 + 14, 505 + 13);  // done
    const std::vector<vqtest::PostedReturnBuf> results = WaitForResults(1);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].code, 400);
    ASSERT_EQ(results[0].value, 300);
    EXPECT_EQ(Pixel(results[0], 200, 200), 0x20A040u) << "the window's own colour";
    EXPECT_EQ(Pixel(results[0], 49, 100), 0xFE6553u) << "the left edge in the first colour, 2 pixels wide";
    EXPECT_EQ(Pixel(results[0], 100, 50), 0xFE6553u);
    EXPECT_EQ(Pixel(results[0], 100, 100), 0x20A040u) << "a rectangle is not filled";
}

TEST_F(CopyFromScreenOnDisplay, UnderAWindowManagerItsClientsAreOfferedWithTheirFrames) {
    ShowClient(300, 200, 400, 300, 0x20A040);
    // What a window manager announces: its client list, and the frame it drew round the client.
    const Atom list = XInternAtom(m_x, "_NET_CLIENT_LIST_STACKING", False);
    const Atom extents = XInternAtom(m_x, "_NET_FRAME_EXTENTS", False);
    const long frame[4] = {5, 5, 20, 5};  // left, right, top, bottom
    XChangeProperty(m_x, m_client, extents, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(frame), 4);
    XChangeProperty(m_x, DefaultRootWindow(m_x), list, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&m_client), 1);
    XSync(m_x, False);
    const bool shown = StartShown(15);
    XDeleteProperty(m_x, DefaultRootWindow(m_x), list);
    XSync(m_x, False);
    ASSERT_TRUE(shown);
    Click(500, 190);  // on the frame's title band, above the client itself
    ASSERT_NE(m_copy->Panel(), nullptr);
    EXPECT_EQ(m_copy->Panel()->Rect(), (os::ScreenRect{295, 180, 705, 505}));
    Key(XK_Escape);
    ASSERT_EQ(WaitForResults(1).size(), 1u);
}

TEST_F(CopyFromScreenOnDisplay, ATextBoxTakesTypingAndUndoingEveryShapeFreesThePanel) {
    ASSERT_TRUE(StartShown(14));
    Drag(400, 300, 800, 600);
    // The drawing tools go under the selection, right-aligned at 800 - 262 - 5.
    const int bar = 533, row = 605 + 13;
    Click(bar + 4 * 28 + 14, row);  // text
    Click(450, 350);                // a plain click: a default box at the click
    Key(XK_a);
    Key(XK_b);
    Key(XK_Return);
    Key(XK_c);
    Key(XK_BackSpace);
    Click(700, 550);  // elsewhere: the box is finished and nothing new starts
    ASSERT_NE(m_copy->Panel(), nullptr);
    ASSERT_EQ(m_copy->Panel()->Shapes().size(), 1u);
    const DrawerShape& box = m_copy->Panel()->Shapes()[0];
    EXPECT_EQ(box.text, "ab\n");
    EXPECT_EQ(box.points.front(), (DrawerShape::Point{50, 50}));
    EXPECT_GE(box.points.back().x, 150);
    EXPECT_FALSE(m_copy->Panel()->Typing());

    Click(bar + 4 * 28 + 14, row);      // the text tool off again
    Click(bar + 5 * 28 + 5 + 14, row);  // undo
    ASSERT_TRUE(m_copy->Panel()->Shapes().empty());
    EXPECT_FALSE(m_copy->Panel()->DrawingMode()) << "with no shape and no tool the panel moves again";
    Drag(600, 450, 700, 500);
    EXPECT_EQ(m_copy->Panel()->Rect(), (os::ScreenRect{500, 350, 900, 650}));
    Key(XK_Escape);
    ASSERT_EQ(WaitForResults(1).size(), 1u);
}

TEST_F(CopyFromScreenOnDisplay, APasteInsertsTheClipboardsTextCutToItsLimit) {
    ASSERT_TRUE(StartShown(15));
    Drag(400, 300, 800, 600);
    const int bar = 533, row = 605 + 13;
    Click(bar + 4 * 28 + 14, row);  // text
    Click(450, 350);
    os::GtkClipboard clipboard;
    ASSERT_TRUE(clipboard.setText("ok\n" + std::string(1 << 20, 'x')));
    const KeyCode control = XKeysymToKeycode(m_x, XK_Control_L);
    XTestFakeKeyEvent(m_x, control, True, CurrentTime);
    Key(XK_v);
    XTestFakeKeyEvent(m_x, control, False, CurrentTime);
    Click(700, 550);  // elsewhere: the box is finished
    ASSERT_NE(m_copy->Panel(), nullptr);
    ASSERT_EQ(m_copy->Panel()->Shapes().size(), 1u);
    const std::string& text = m_copy->Panel()->Shapes()[0].text;
    EXPECT_EQ(text.size(), DrawerShape::kMaxInsert) << "a megabyte is cut";
    EXPECT_EQ(text.substr(0, 4), "ok\nx");
    Key(XK_Escape);
    ASSERT_EQ(WaitForResults(1).size(), 1u);
}

TEST_F(CopyFromScreenOnDisplay, EscDropsADragAndThenCancelsWithOneEmptyResult) {
    ASSERT_TRUE(StartShown(9));
    MoveTo(300, 300);
    Button(1, true);
    MoveTo(500, 500);
    Key(XK_Escape);
    Button(1, false);
    EXPECT_NE(m_copy->OverlayWindow(), 0ul) << "the drag went, the copy stays";
    EXPECT_TRUE(m_results.posted().empty());
    Key(XK_Escape);
    Key(XK_Escape);
    const std::vector<vqtest::PostedReturnBuf> results = WaitForResults(1);
    harness.steps(3);
    ASSERT_EQ(m_results.posted().size(), 1u) << "a held Esc ends the copy once";
    EXPECT_EQ(results[0].type, 15);
    EXPECT_EQ(results[0].code, 0);
    EXPECT_EQ(results[0].length, 0);
}

TEST_F(CopyFromScreenOnDisplay, TheRightButtonDropsADragAndWithoutOneCancels) {
    ASSERT_TRUE(StartShown(10));
    MoveTo(300, 300);
    Button(1, true);
    MoveTo(306, 305);  // ten pixels or less: no selection yet
    Button(1, false);
    EXPECT_EQ(m_copy->Panel(), nullptr) << "a short drag selects nothing";
    MoveTo(300, 300);
    Button(1, true);
    MoveTo(600, 500);
    Button(3, true);
    Button(3, false);
    Button(1, false);
    EXPECT_NE(m_copy->OverlayWindow(), 0ul) << "the drag went, the copy stays";
    EXPECT_EQ(m_copy->Panel(), nullptr);
    EXPECT_TRUE(m_results.posted().empty());
    Button(3, true);
    Button(3, false);
    const std::vector<vqtest::PostedReturnBuf> results = WaitForResults(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].type, 15);
    EXPECT_EQ(results[0].length, 0);
}

TEST_F(CopyFromScreenOnDisplay, RatiosThatMeanNothingLeaveTheDragFree) {
    const float ratios[] = {0.0f, -2.0f, 1e9f, std::nanf(""), 0.01f};
    for (const float ratio : ratios) {
        SCOPED_TRACE(ratio);
        m_copy = std::make_unique<vqCopyFromScreen>(m_dialog);
        m_copy->SetSetting(ratio);
        ASSERT_TRUE(StartShown(30));
        Drag(300, 300, 500, 420);
        ASSERT_NE(m_copy->Panel(), nullptr);
        EXPECT_EQ(m_copy->Panel()->Rect(), (os::ScreenRect{300, 300, 500, 420}));
        Key(XK_Escape);
        ASSERT_TRUE(harness.stepUntil([&] { return m_copy->Ended(); }));
    }
}

TEST_F(CopyFromScreenOnDisplay, TheOwnerGoesFirstAndComesBackWithTheAnswer) {
    std::string why;
    auto owner = engine::sdl::SdlWindow::create({"Main", 400, 300, true}, &why);
    if (!owner)
        GTEST_SKIP() << why;
    auto* sdl = static_cast<SDL_Window*>(owner->getNativeWindow());
    // Without a window manager nothing minimises it: the copy waits its second and goes on.
    ASSERT_TRUE(m_copy->Start(16, sdl));
    EXPECT_EQ(m_copy->OverlayWindow(), 0ul) << "nothing is captured while the owner may still show";
    ASSERT_TRUE(harness.stepUntil([this] { return m_copy->OverlayWindow() != 0; }));
    Key(XK_Escape);
    const std::vector<vqtest::PostedReturnBuf> results = WaitForResults(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, 16);
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED, 0u);
}

TEST_F(CopyFromScreenOnDisplay, RightButtonInTheSecondStageAndAToolDestroyedWhileOpenAnswerOnce) {
    ASSERT_TRUE(StartShown(10));
    Drag(100, 100, 400, 300);
    Button(3, true);
    Button(3, false);
    ASSERT_EQ(WaitForResults(1).size(), 1u);
    EXPECT_EQ(m_results.posted()[0].id, 10);
    m_results.clear();

    ASSERT_TRUE(StartShown(11));
    m_copy.reset();  // a new request replaces the tool while it is open
    ASSERT_EQ(m_results.posted().size(), 1u);
    EXPECT_EQ(m_results.posted()[0].id, 11);
    EXPECT_EQ(m_results.posted()[0].length, 0);
}

TEST_F(CopyFromScreenOnDisplay, SaveAsAddsJpgAndAnswersAsCancelled) {
    const std::filesystem::path folder = harness.home().root() / "shots";
    std::filesystem::create_directories(folder);
    m_dialog.answers.push_back({(folder / "report").string()});
    ASSERT_TRUE(StartShown(12));
    Drag(1000, 200, 1300, 400);
    // The drawing tools go under the selection: save as is the seventh button after one separator.
    Click(1300 - 262 - 5 + 6 * 28 + 5 + 14, 400 + 5 + 13);
    const std::vector<vqtest::PostedReturnBuf> results = WaitForResults(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].length, 0) << "answered as cancelled";
    ASSERT_EQ(m_dialog.asked.size(), 1u);
    EXPECT_EQ(m_dialog.asked[0].suggestedName.size(), std::string("2027-01-01 03_00_00.jpg").size());
    GdkPixbuf* saved = gdk_pixbuf_new_from_file((folder / "report.jpg").c_str(), nullptr);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(saved), 300);
    EXPECT_EQ(gdk_pixbuf_get_height(saved), 200);
    const guchar* pixel = gdk_pixbuf_get_pixels(saved) + 50 * gdk_pixbuf_get_rowstride(saved) + 50 * 3;
    const uint32_t expected = PatternAt(1050, 250);
    EXPECT_NEAR(pixel[0], (expected >> 16) & 0xFF, 12) << "the JPEG holds the screen's part";
    EXPECT_NEAR(pixel[1], (expected >> 8) & 0xFF, 12);
    g_object_unref(saved);
    EXPECT_FALSE(std::filesystem::exists(folder / "report.jpg.part"));
}

TEST_F(CopyFromScreenOnDisplay, SaveAsKeepsTheUsersFiles) {
    const std::filesystem::path folder = harness.home().root() / "kept";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "report.jpg") << "the user's own";
    m_dialog.answers.push_back({(folder / "report").string()});
    m_dialog.answers.push_back({(folder / "missing" / "shot.jpg").string()});
    ASSERT_TRUE(StartShown(13));
    Drag(1000, 200, 1300, 400);
    const int saveX = 1300 - 262 - 5 + 6 * 28 + 5 + 14, saveY = 400 + 5 + 13;
    vqtest::respondToNextDialog(GTK_RESPONSE_NO);  // replace the completed name? No
    Click(saveX, saveY);
    harness.stepUntil([this] { return m_dialog.asked.size() == 1 && m_copy->OverlayWindow() != 0; });
    EXPECT_TRUE(m_results.posted().empty()) << "the copy goes on";
    std::ifstream kept(folder / "report.jpg");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own");

    harness.steps(2);
    vqtest::respondToNextDialog(GTK_RESPONSE_OK);  // the message that the save failed
    Click(saveX, saveY);
    const std::vector<vqtest::PostedReturnBuf> results = WaitForResults(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].length, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
