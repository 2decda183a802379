/*
 * Checks a colour palette of fifteen swatches: how they are laid out for a given width, and which
 * one is framed as picked. The fixture sets the gaps and caption size first, then calls
 * InitSelectColor and Build, because the layout is worked out from those values. The picked swatch
 * is recognised by the colour of its layer, which serves as the frame.
 */
#include "ui/widgets/controls/CLCSelectColor.h"

#include "engine/core/CCLayerColor.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

using cocos2d::ccColor3B;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class SelectColorTest : public UiSceneTest {
protected:
    // Swatch size from caption size 30, the given gap and content width.
    CLCSelectColor* Palette(float width, float gapSize, ccColor3B initial) {
        CLCSelectColor* control = CLCSelectColor::create();
        control->lrBorderGap = control->tbBorderGap = control->borderGap = 0;
        // The swatch size follows from this: 30 gives swatches of 90 x 45.
        control->captionFontSize = 30;
        control->gap = gapSize;
        control->InitSelectColor(initial, width);
        scene->addChild(control);
        EXPECT_TRUE(control->Build());
        return control;
    }
    static ccColor3B FrameOf(cocos2d::CCNode* swatch) { return static_cast<cocos2d::CCLayerColor*>(swatch)->getColor(); }

    vqtest::FakeScreenApp app;
};

TEST_F(SelectColorTest, LaysTheSwatchesOutInAsManyColumnsAsFit) {
    // At 600 wide, four swatches of 90 fit with gaps of at least 40; a fifth would need more. The
    // left-over 240 is shared by five gaps of 48. Fifteen swatches make four rows, so the height
    // is 4 * 45 + 3 * 48 = 324.
    struct Case {
        float width;
        float gap;
        float spacing;
        int columns;
        float height;
    } cases[] = {
        {600, 40, 48, 4, 324},
        // Narrower than one swatch and its gap: one column of fifteen.
        {100, 40, 5, 1, 14 * 5 + 15 * 45},
        {1000, 0, (1000 - 11 * 90) / 12.0f, 11, (1000 - 11 * 90) / 12.0f + 2 * 45},
    };
    for (const auto& c : cases) {
        CLCSelectColor* control = Palette(c.width, c.gap, {0, 0, 0});
        const auto& swatches = control->GetSwatches();
        ASSERT_EQ(swatches.size(), 15u);
        EXPECT_EQ(swatches[0]->getContentSize(), CCSize(90, 45)) << c.width;
        EXPECT_FLOAT_EQ(control->contentNode->getContentSize().height, c.height) << c.width;
        EXPECT_FLOAT_EQ(swatches[0]->getPositionX(), c.spacing) << c.width;
        // The y axis points up, so the top row sits at the height less one swatch: 324 - 45 = 279,
        // and the second row at 279 - 93 = 186.
        EXPECT_FLOAT_EQ(swatches[0]->getPositionY(), c.height - 45) << c.width;
        // The first swatch of the second row sits one spacing below the first row.
        const auto& nextRow = swatches[static_cast<size_t>(c.columns)];
        EXPECT_FLOAT_EQ(nextRow->getPositionX(), c.spacing) << c.width;
        EXPECT_FLOAT_EQ(nextRow->getPositionY(), c.height - 45 - (c.spacing + 45)) << c.width;
        // All cases share one scene, so each palette is taken out before the next is added.
        control->removeFromParent();
    }
}

TEST_F(SelectColorTest, ATapPicksTheSwatchAndFramesOnlyIt) {
    CLCSelectColor* control = Palette(600, 40, {0, 0, 0});
    const auto& swatches = control->GetSwatches();
    // Black is the first swatch, so it is framed from the start and has to lose its frame to the
    // tapped one.
    EXPECT_EQ(FrameOf(swatches[0]), CLCSelectColor::kPickedFrame);
    harness.tap(swatches[1]->convertToWorldSpace(CCPoint(45, 22)));
    harness.step();
    EXPECT_EQ(control->currentColor, (ccColor3B{255, 0, 0}));
    // A tap changes only currentColor; initialColor keeps the value given at the start.
    EXPECT_EQ(control->initialColor, (ccColor3B{0, 0, 0}));
    for (size_t i = 0; i < swatches.size(); ++i)
        EXPECT_EQ(FrameOf(swatches[i]), i == 1 ? CLCSelectColor::kPickedFrame : CLCSelectColor::kPlainFrame) << i;
}

TEST_F(SelectColorTest, AColourOutsideThePaletteFramesNothing) {
    CLCSelectColor* control = Palette(600, 40, {1, 2, 3});
    for (cocos2d::CCNode* swatch : control->GetSwatches())
        EXPECT_EQ(FrameOf(swatch), CLCSelectColor::kPlainFrame);
    // A colour that no swatch has is kept as it is, not replaced by a near one.
    EXPECT_EQ(control->currentColor, (ccColor3B{1, 2, 3}));
    // A rebuild keeps the picked colour.
    control->SetSelectedColor({80, 80, 80});
    ASSERT_TRUE(control->Build());
    // The swatches are fetched again after the rebuild; {80, 80, 80} is the one at index 13.
    EXPECT_EQ(FrameOf(control->GetSwatches()[13]), CLCSelectColor::kPickedFrame);
}

}  // namespace
