/*
 * Plays one whole touch on a fresh row per case, through a helper both tests share, and checks the
 * verdict at release in one and the panel's last position in the other.
 */
#include "ui/widgets/vqRowSwipe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cocos2d::CCPoint;
constexpr float kT = 50;
constexpr float kW = 340;

// A touch from (500, 500) through the given moves to its last point.
vqRowSwipe::End swipe(const std::vector<CCPoint>& path, float* panelX = nullptr) {
    vqRowSwipe row(kT, kW);
    row.began(CCPoint(500, 500));
    for (const CCPoint& at : path) {
        const float x = row.moved(at);
        if (panelX)
            *panelX = x;
    }
    return row.ended(path.empty() ? CCPoint(500, 500) : path.back());
}

TEST(RowSwipe, SidewaysPastAThirdOpensVerticalNeverDoes) {
    using End = vqRowSwipe::End;
    struct Case {
        const char* what;
        std::vector<CCPoint> path;
        End end;
    };
    // A third of W is about 113.3: the third case ends 114.3 to the left and opens, the fourth
    // 103.3 and closes. The fifth goes 200 to the left, yet its 500 down make it Back.
    const Case cases[] = {
        {"no move", {}, End::Tap},
        {"a wobble within T", {CCPoint(480, 510)}, End::Tap},
        {"just over a third of W", {CCPoint(400, 500), CCPoint(500 - kW / 3 - 1, 500)}, End::Open},
        {"just under a third of W past T", {CCPoint(440, 500), CCPoint(500 - kW / 3 + 10, 500)}, End::Close},
        {"ten T down with a sideways part", {CCPoint(300, 500 - 10 * kT)}, End::Back},
        {"to the right", {CCPoint(600, 500)}, End::Close},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swipe(c.path), c.end) << c.what;
}

TEST(RowSwipe, ThePanelFollowsTheFingerLeftwardsWithinItsLimit) {
    struct Case {
        float toX;
        float panelX;
    };
    // At 20 to the left, within T, the panel stays at 0; at 500 it stops at -390.
    const Case cases[] = {{480, 0}, {400, -100}, {600, 0}, {0, -kW - 50}};
    for (const Case& c : cases) {
        float x = 1;
        swipe({CCPoint(c.toX, 500)}, &x);
        EXPECT_FLOAT_EQ(x, c.panelX) << c.toX;
    }
}

}  // namespace
