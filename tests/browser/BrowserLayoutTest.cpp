#include "base/vqJson.h"
#include "browser/module/vqHostEdges.h"
#include "browser/vqBrowserLayout.h"
#include "runtime/vqTextTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A 1920 x 1080 screen whose work area leaves 40 pixels for a panel; the engine's window at (100, 50).
const vqBrowserLayout::Screen kScreen{1920, 1080, 1920, 1040, 100, 50, 720, 900};

TEST(BrowserLayout, PlacesHostWindowsByTheirOptions) {
    struct Case {
        const char* options;
        int x, y, width, height;
        int left, top, right, bottom;
    } cases[] = {
        // Embedded: over the engine's window, the caption inside.
        {R"({})", 100, 50, 720, 900, 1, 54, 719, 899},
        {R"({"header":false})", 100, 50, 720, 900, 0, 0, 720, 900},
        // A pop-up without width: eight ninths of the work area plus the caption, as wide as the screen's
        // ratio, centred.
        {R"({"pop":true})", 139, 51, 1642, 978, 1, 54, 1641, 977},
        // A width without height is screen-proportional as well.
        {R"({"pop":true,"width":800})", 139, 51, 1642, 978, 1, 54, 1641, 977},
        {R"({"pop":true,"width":800,"height":600,"header":false})", 560, 240, 800, 600, 1, 0, 799, 599},
        // A given place keeps the given size, inside the work area.
        {R"({"pop":true,"width":800,"height":600,"x":100,"y":40})", 100, 40, 800, 600, 1, 54, 799, 599},
        {R"({"pop":true,"width":800,"height":600,"x":5000,"y":-300})", 1120, 0, 800, 600, 1, 54, 799, 599},
        {R"({"pop":true,"width":99999,"height":-5,"x":3,"y":3})", 3, 3, 1642, 978, 1, 54, 1641, 977},
        {R"({"pop":true,"width":5000,"height":5000})", 0, 0, 1920, 1040, 1, 54, 1919, 1039},
        {R"({"pop":true,"fullscreen":true})", 0, 0, 1920, 1040, 1, 54, 1919, 1039},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        vqJson options;
        options.parse(c.options);
        const vqBrowserLayout layout = vqBrowserLayout::FromOptions(options, kScreen);
        EXPECT_EQ(layout.x, c.x);
        EXPECT_EQ(layout.y, c.y);
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.left, c.left);
        EXPECT_EQ(layout.top, c.top);
        EXPECT_EQ(layout.right, c.right);
        EXPECT_EQ(layout.bottom, c.bottom);
    }
}

// The caption's back label reaches the browser library in the client's language: the library itself has no
// text tables.
TEST(BrowserLayout, TheSpecCarriesTheBackLabelOfTheTextTables) {
    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(R"({"RscStrings":{"webview_back":"< Back"}})");
    vqSetTextTables(std::move(tables));
    vqJson options;
    options.parse("{}");
    const vqBrowserWindowSpec spec = vqBrowserLayout::FromOptions(options, kScreen).Spec("https://a.test/", 7);
    ASSERT_NE(spec.backLabel, nullptr);
    EXPECT_EQ(std::string(spec.backLabel), "< Back");
    vqSetTextTables(nullptr);
}

TEST(BrowserLayout, ReadsTheOptionsWithTheirDefaults) {
    vqJson none;
    none.parse("{}");
    const vqBrowserLayout defaults = vqBrowserLayout::FromOptions(none, kScreen);
    EXPECT_FALSE(defaults.popup);
    EXPECT_FALSE(defaults.resizable);
    EXPECT_TRUE(defaults.active);
    EXPECT_FALSE(defaults.nativeHeader);
    EXPECT_EQ(defaults.captionHeight, 54);
    EXPECT_EQ(defaults.Spec("u", 7).title, nullptr);

    vqJson given;
    given.parse(R"({"fixed":false,"active":false,"h5":false,"title":"课堂","appid":1166})");
    const vqBrowserLayout layout = vqBrowserLayout::FromOptions(given, kScreen);
    EXPECT_TRUE(layout.resizable);
    EXPECT_FALSE(layout.active);
    EXPECT_TRUE(layout.nativeHeader);
    EXPECT_STREQ(layout.Spec("u", 7).title, "课堂");
    EXPECT_EQ(layout.Spec("u", 7).appId, 1166);
    EXPECT_EQ(layout.Spec("u", 7).parentWindow, 7u);
}

}  // namespace

namespace {

// The strips along a resizable pop-up's edges, in the order they are tested.
TEST(BrowserLayout, EdgeStripsOfAResizablePopUpResizeItFromTheirSide) {
    using vqHostEdges::EdgeAt;
    const struct {
        int x, y;
        vqHostEdges::Edge edge;
    } cases[] = {
        {0, 0, vqHostEdges::kLeft},         {3, 300, vqHostEdges::kLeft},      {5, 1, vqHostEdges::kTopLeft},
        {400, 2, vqHostEdges::kTop},        {795, 0, vqHostEdges::kTopRight},  {799, 300, vqHostEdges::kRight},
        {794, 598, vqHostEdges::kBottomRight}, {400, 599, vqHostEdges::kBottom}, {6, 597, vqHostEdges::kBottomLeft},
        {400, 300, vqHostEdges::kNone},     {4, 4, vqHostEdges::kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdgeAt(800, 600, c.x, c.y, 4), c.edge) << c.x << "," << c.y;
}

}  // namespace
