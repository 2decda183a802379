#include "features/media/tools/CLayout.h"

#include <gtest/gtest.h>

namespace {

CLayout Window(int width, int height) {
    CLayout window;
    window.SetSize(width, height);
    return window;
}

TEST(WidgetLayout, FractionsPlaceAnElementInItsAnchorWhateverTheAnchorsSize) {
    struct Case {
        CLayout::Align align;
        int anchorWidth, anchorHeight;
        os::ScreenRect expected;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.5f}, 400, 300, {150, 125, 250, 175}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 1000, 100, {450, 25, 550, 75}},
        {{1, 0.5f, 0, 0.5f}, 400, 300, {300, 125, 400, 175}},  // right edge, vertically centred
        {{0, 0, 1, 1}, 400, 300, {0, 0, 100, 50}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 60, 30, {0, 0, 60, 30}},  // no free space: the anchor's rectangle
    };
    for (const Case& c : cases) {
        const CLayout anchor = Window(c.anchorWidth, c.anchorHeight);
        CLayout element;
        element.SetSize(100, 50);
        element.anchor = &anchor;
        element.align = c.align;
        EXPECT_EQ(element.GetFrameRect(), c.expected) << c.anchorWidth << "x" << c.anchorHeight;
    }
}

TEST(WidgetLayout, OffsetsCountFromTheOppositeEdgeWhenNegative) {
    const CLayout anchor = Window(400, 300);
    CLayout element;
    element.anchor = &anchor;
    element.mode = CLayout::kOffsets;
    element.align = {-45, 10, 0, 20};  // 45 wide at the right edge
    EXPECT_EQ(element.GetFrameRect(), (os::ScreenRect{355, 10, 400, 280}));
    element.align = {0, -135, 0, 0};  // a bar along the bottom
    EXPECT_EQ(element.GetFrameRect(), (os::ScreenRect{0, 165, 400, 300}));
    element.margin = {5, 5, 5, 5};
    element.padding = {2, 3, 2, 3};
    EXPECT_EQ(element.GetContentRect(), (os::ScreenRect{7, 173, 393, 292}));
}

TEST(WidgetLayout, AlignInTakesEdgesCentreAndNegatives) {
    struct Case {
        float fx, fy;
        CLayout::Align expected;
    } cases[] = {
        {0, 0, {0, 0, 1, 1}},
        {0.5f, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}},
        {1, 0.5f, {1, 0.5f, 0, 0.5f}},
        {-0.25f, -1, {0.75f, 0, 0.25f, 1}},
    };
    const CLayout anchor = Window(10, 10);
    for (const Case& c : cases) {
        CLayout element;
        element.mode = CLayout::kOffsets;
        element.AlignIn(c.fx, c.fy, &anchor);
        EXPECT_EQ(element.mode, CLayout::kFractions);
        EXPECT_EQ(element.anchor, &anchor);
        EXPECT_FLOAT_EQ(element.align.left, c.expected.left) << c.fx;
        EXPECT_FLOAT_EQ(element.align.top, c.expected.top) << c.fy;
        EXPECT_FLOAT_EQ(element.align.right, c.expected.right) << c.fx;
        EXPECT_FLOAT_EQ(element.align.bottom, c.expected.bottom) << c.fy;
    }
}

}  // namespace
