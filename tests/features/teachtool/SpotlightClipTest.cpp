#include "features/teachtool/focus/CRectClip.h"
#include "features/teachtool/focus/vqClipRectGrab.h"

#include "engine/core/CCSprite.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

// Presses grab the rectangle's corners, edges and middle within the margin around it, and nothing further.
TEST(SpotlightClip, PressesGrabTheZoneTheyLandIn) {
    const CCRect rect(200, 100, 400, 300);  // right 600, top 400
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        const float m = 20 * scale;
        const struct {
            CCPoint at;
            int zone;
        } cases[] = {
            {CCPoint(200 - 15 * scale, 250), 6},
            {CCPoint(200 - 25 * scale, 250), 10},
            {CCPoint(205, 395), 1},
            {CCPoint(595, 395), 2},
            {CCPoint(205, 105), 3},
            {CCPoint(595, 105), 4},
            {CCPoint(400, 395), 5},
            {CCPoint(595, 250), 7},
            {CCPoint(400, 105), 8},
            {CCPoint(400, 250), 9},
            {CCPoint(400, 400 + 25 * scale), 10},
        };
        for (const auto& c : cases)
            EXPECT_EQ(vqClipRectGrab::ZoneAt(rect, c.at, m), c.zone) << c.at.x << "," << c.at.y;
    }
}

// Edges follow the drag down to the smallest size and never leave the layer; a move keeps the size.
TEST(SpotlightClip, DragsStopAtTheSmallestSizeAndTheEdges) {
    const CCRect start(200, 100, 400, 300);
    const CCSize bounds(1000, 800);
    const CCSize least(100, 70);
    const struct {
        const char* name;
        int zone;
        float dx, dy;
        CCRect result;
    } cases[] = {
        {"right edge shrinks to the least width", 7, -390, 0, CCRect(200, 100, 100, 300)},
        {"right edge stops at the layer", 7, 900, 0, CCRect(200, 100, 800, 300)},
        {"left edge stops at zero", 6, -500, 0, CCRect(0, 100, 600, 300)},
        {"left edge keeps the least width", 6, 390, 0, CCRect(500, 100, 100, 300)},
        {"top left corner", 1, -50, 60, CCRect(150, 100, 450, 360)},
        {"bottom edge keeps the least height", 8, 0, 290, CCRect(200, 330, 400, 70)},
        {"top edge stops at the layer", 5, 0, 900, CCRect(200, 100, 400, 700)},
        {"move stops at the far edges", 9, 900, 900, CCRect(600, 500, 400, 300)},
        {"move stops at zero", 9, -900, -900, CCRect(0, 0, 400, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CCRect r = vqClipRectGrab::Drag(c.zone, start, c.dx, c.dy, bounds, least);
        EXPECT_FLOAT_EQ(r.origin.x, c.result.origin.x);
        EXPECT_FLOAT_EQ(r.origin.y, c.result.origin.y);
        EXPECT_FLOAT_EQ(r.size.width, c.result.size.width);
        EXPECT_FLOAT_EQ(r.size.height, c.result.size.height);
    }
}

// Zooming the picture keeps the rectangle's centre on the same point of it; the cut-out is the part of the
// unscaled picture under the rectangle.
TEST(SpotlightClip, ZoomKeepsTheCentreOfTheRectangle) {
    vqtest::EngineHarness engine;
    CRectClip* clip = CRectClip::create();
    cocos2d::CCSprite* picture = cocos2d::CCSprite::create();
    picture->setContentSize(CCSize(1000, 800));
    clip->SetPicture(picture);
    clip->SetRect(CCRect(200, 100, 400, 300));
    CCRect cut = clip->GetPictureRect();
    EXPECT_FLOAT_EQ(cut.origin.x, 200);
    EXPECT_FLOAT_EQ(cut.origin.y, 100);
    EXPECT_FLOAT_EQ(cut.size.width, 400);

    picture->setScale(2);
    clip->SetRect(clip->GetRect());
    cut = clip->GetPictureRect();
    EXPECT_FLOAT_EQ(cut.origin.x + cut.size.width / 2, 400) << "the centre stays";
    EXPECT_FLOAT_EQ(cut.origin.y + cut.size.height / 2, 250);
    EXPECT_FLOAT_EQ(cut.size.width, 200);
    EXPECT_FLOAT_EQ(cut.size.height, 150);

    cocos2d::CCSprite* enhanced = cocos2d::CCSprite::create();
    enhanced->setContentSize(CCSize(1000, 800));
    clip->SetPicture(enhanced);
    EXPECT_FLOAT_EQ(enhanced->getScaleX(), 2) << "a new picture keeps the zoom";
    EXPECT_EQ(picture->getParent(), nullptr);
}

}  // namespace
