/*
 * Paints window elements into a cairo picture in memory and judges them by the pixels read back,
 * then drives a widget holding such elements with mouse calls. The painting tests share a fixture
 * that makes a white surface and a text object for each test; what an element drew is whatever is
 * no longer white. The widget tests paint nothing: their elements push a name into a list when
 * clicked, and that list is compared at the end.
 */
#include "features/media/tools/vqToolText.h"
#include "features/media/tools/CWindowBase.h"

#include "engine/core/CCFileUtils.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Elements painted into a 100 x 100 picture that starts white.
class WindowElementPaint : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture paths used below are relative to this folder.
        if (const char* source = std::getenv("VQ_SOURCE_DIR"))
            cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
        m_cr = cairo_create(m_surface);
        cairo_set_source_rgb(m_cr, 1, 1, 1);
        cairo_paint(m_cr);
    }
    void TearDown() override {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    // The flush makes cairo finish its drawing before the memory is read directly. Rows are found
    // by the stride, which counts bytes and may exceed the visible width. The mask drops the alpha
    // byte, so white reads as 0xFFFFFF.
    uint32_t At(int x, int y) {
        cairo_surface_flush(m_surface);
        const unsigned char* row =
            cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }

    // The smallest rectangle holding every pixel that is no longer white; empty for none.
    os::ScreenRect Ink() {
        // Starts inside out, so the first inked pixel sets all four sides. Right and bottom are
        // exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}. With no ink, left stays 100 and
        // right 0, which the return turns into an empty rectangle.
        os::ScreenRect ink{100, 100, 0, 0};
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (At(x, y) != 0xFFFFFFu)
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
            }
        }
        return ink.left < ink.right ? ink : os::ScreenRect{};
    }

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    vqToolText m_text{"Microsoft YaHei", 20};
};

TEST_F(WindowElementPaint, AlphaZeroDrawsNoFillAndRadiusZeroASquareBorder) {
    CWindowBase clear;
    clear.layout.rect = {10, 10, 50, 50};
    // Colours carry alpha in the top byte: this is red with alpha 0, so the centre has to stay
    // white.
    clear.fill = 0x00FF0000;
    clear.Paint(m_cr, m_text);
    EXPECT_EQ(At(30, 30), 0xFFFFFFu);
    CWindowBase boxed;
    boxed.layout.rect = {10, 10, 50, 50};
    boxed.fill = 0xFF0000FF;
    boxed.borderWidth = 2;
    boxed.borderColour = 0xFFFF0000;
    boxed.Paint(m_cr, m_text);
    EXPECT_EQ(At(30, 30), 0x0000FFu);
    EXPECT_EQ(At(10, 10), 0xFF0000u) << "a square corner";
    // The right edge, 50, is exclusive, so a border of 2 covers columns 48 and 49; this is its
    // inner column on the last row.
    EXPECT_EQ(At(48, 49), 0xFF0000u);
}

TEST_F(WindowElementPaint, TextWrapsInItsContentCentredAndShowsOnlyWholeRows) {
    struct Case {
        const char* name;
        os::ScreenRect box;
        int padding;
        const char* text;
        bool drawn, wraps;
    };
    // The second box leaves 80 - 20 - 2 * 5 = 50 pixels of width for fourteen characters, too few
    // at text size 20. The third is 12 pixels high, less than one row.
    const Case cases[] = {
        {"one row centred", {0, 0, 100, 100}, 0, "ok", true, false},
        {"a long text wraps inside the padding", {20, 0, 80, 100}, 5, "aaaa bbbb cccc", true, true},
        {"a box lower than a row shows none", {0, 0, 100, 12}, 0, "ok", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one surface, so the ink of the previous case has to go before the next
        // is measured.
        cairo_set_source_rgb(m_cr, 1, 1, 1);
        cairo_paint(m_cr);
        CWindowBase element;
        element.layout.rect = c.box;
        element.layout.padding = {c.padding, c.padding, c.padding, c.padding};
        element.text = c.text;
        element.Paint(m_cr, m_text);
        const os::ScreenRect ink = Ink();
        ASSERT_EQ(!ink.isEmpty(), c.drawn);
        if (!c.drawn)
            continue;
        EXPECT_GE(ink.left, c.box.left + c.padding);
        EXPECT_LE(ink.right, c.box.right - c.padding);
        // Glyphs do not fill their row evenly, so the middle of the ink may miss the middle of the
        // box by a few pixels.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, (c.box.left + c.box.right) / 2.0, 4);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, (c.box.top + c.box.bottom) / 2.0, 6);
        EXPECT_EQ(ink.height() > 30, c.wraps) << ink.height();
    }
}

// The counter rises with each attempt to load, not with each success: the missing file still takes
// it from 2 to 3.
TEST_F(WindowElementPaint, AChangedPicturePathLoadsAgainTheSameDoesNot) {
    CWindowBase element;
    element.layout.rect = {0, 0, 60, 60};
    element.picture = "images/takehomework/back.png";
    element.Paint(m_cr, m_text);
    element.Paint(m_cr, m_text);
    EXPECT_EQ(element.pictureLoads, 1);
    element.picture = "images/takehomework/play.png";
    element.Paint(m_cr, m_text);
    EXPECT_EQ(element.pictureLoads, 2);
    element.picture = "images/takehomework/missing.png";
    element.Paint(m_cr, m_text);  // a picture that does not load is left out
    EXPECT_EQ(element.pictureLoads, 3);
}

// The callback runs long after this function returns, so it keeps its own copy of the name. It
// holds only a pointer to the list, which therefore has to outlive the element; the tests declare
// the list before the widget.
std::shared_ptr<CWindowBase> Box(os::ScreenRect rect, std::vector<std::string>* clicks, std::string name) {
    auto element = std::make_shared<CWindowBase>();
    element->layout.rect = rect;
    element->onClick = [clicks, name](CWindowBase&, int, int) { clicks->push_back(name); };
    return element;
}

TEST(WindowWidget, TheLastVisibleChildTakesTheMouseAndClicksNeedPressAndReleaseOnIt) {
    std::vector<std::string> clicks;
    CWindowWidget widget;
    widget.children = {Box({0, 0, 200, 200}, &clicks, "back"), Box({50, 50, 100, 100}, &clicks, "front"),
                       Box({60, 60, 90, 90}, &clicks, "hidden")};
    widget.children[2]->visible = false;
    // The point lies in all three boxes. The hidden one is last but is passed over, so the one
    // before it wins.
    EXPECT_EQ(widget.HitTest(70, 70), widget.children[1].get());
    widget.MouseDown(70, 70);
    widget.MouseUp(150, 150);  // released outside: no click
    widget.MouseDown(70, 70);
    widget.MouseUp(120, 120);
    // The release at (120, 120) already ended the press, so coming back inside without a new press
    // is no click.
    widget.MouseUp(80, 80);
    widget.MouseDown(70, 70);
    widget.MouseUp(80, 80);  // released back inside
    widget.MouseDown(10, 10);
    widget.MouseUp(10, 10);
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
}

TEST(WindowWidget, TheCaptionBandDragsInsteadOfClicking) {
    std::vector<std::string> clicks;
    CWindowWidget widget;
    widget.captionHeight = 40;
    widget.children = {Box({0, 0, 200, 200}, &clicks, "element")};
    // The element covers this point too, but y = 10 is within the 40 pixel band, so the press is
    // not taken and the release gives no click. At y = 50 the same element is clicked.
    EXPECT_FALSE(widget.MouseDown(100, 10));
    widget.MouseUp(100, 10);
    EXPECT_TRUE(widget.MouseDown(100, 50));
    widget.MouseUp(100, 50);
    EXPECT_EQ(clicks, std::vector<std::string>{"element"});
}

}  // namespace
