/*
 * Draws solid bodies by simulated drags and checks the primitives they are built from. edges()
 * gathers an object's line primitives and hasEdge() looks for one of them by its ends and dash
 * style, so the tests don't depend on the order in which lines are added. Curved parts are polygon
 * primitives and are read directly. The last test runs the whole range of solid codes through a
 * tap and a drag.
 */
#include "features/teachtool/board/objects/CTTDrawInfoBase.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using cocos2d::CCPoint;
using drawobjects_test::HostFixture;
using drawobjects_test::near;

namespace {

struct Edge {
    CCPoint from, to;
    bool dashed;
};

// The line primitives in host coordinates.
std::vector<Edge> edges(CTTDrawObjectBase* object) {
    std::vector<Edge> out;
    for (unsigned i = 0; i < object->primitives->count(); ++i) {
        if (auto* line = dynamic_cast<CTTDrawLineInfo*>(object->primitives->objectAtIndex(i))) {
            out.push_back({object->convertToWorldSpace(line->from), object->convertToWorldSpace(line->to),
                           line->dashed});
        }
    }
    return out;
}

// The ends may come in either order, each within 0.05, but the dash style must match: a solid line
// in the right place does not count as a dashed one.
bool hasEdge(const std::vector<Edge>& all, CCPoint a, CCPoint b, bool dashed) {
    return std::any_of(all.begin(), all.end(), [&](const Edge& e) {
        bool same = (near(e.from, a, 0.05f) && near(e.to, b, 0.05f)) ||
                    (near(e.from, b, 0.05f) && near(e.to, a, 0.05f));
        return same && e.dashed == dashed;
    });
}

class DrawObjectSolids : public ::testing::Test, public HostFixture {};

TEST_F(DrawObjectSolids, CuboidsDrawTheirFacesWithTheBackEdgesDashed) {
    CTTDrawObjectBase* cuboid = host->Start(701);
    drag(CCPoint(200, 300), CCPoint(320, 200));
    ASSERT_EQ(cuboid->state, CTTDrawObjectBase::kCreated);
    std::vector<Edge> all = edges(cuboid);
    // Front face (0, 0)-(90, 75) and back face (30, 25)-(120, 100), offset by the drag's corner (200, 200).
    EXPECT_TRUE(hasEdge(all, CCPoint(200, 200), CCPoint(200, 275), false));
    // The drag is 120 by 100 and the front face takes three quarters of it, so its right side is
    // at 200 + 90 and its top at 200 + 75.
    EXPECT_TRUE(hasEdge(all, CCPoint(290, 275), CCPoint(290, 200), false));
    EXPECT_TRUE(hasEdge(all, CCPoint(230, 300), CCPoint(320, 300), false));
    // The back face's lower left corner, a quarter of the drag in from (200, 200), is where the
    // three hidden edges meet.
    CCPoint hiddenCorner(230, 225);
    EXPECT_TRUE(hasEdge(all, CCPoint(200, 200), hiddenCorner, true));
    EXPECT_TRUE(hasEdge(all, hiddenCorner, CCPoint(320, 225), true));
    EXPECT_TRUE(hasEdge(all, hiddenCorner, CCPoint(230, 300), true));
    // The count rules out further dashed edges, which the lookups above would not notice.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Edge& e) { return e.dashed; }), 3);

    CTTDrawObjectBase* upward = host->Start(701);
    drag(CCPoint(500, 200), CCPoint(620, 300));
    std::vector<Edge> mirrored = edges(upward);
    // Dragging upward mirrors the depth: the front corner is at the top, y = 300, and the back
    // corner is 25 lower and still 30 to the right.
    EXPECT_TRUE(hasEdge(mirrored, CCPoint(500, 300), CCPoint(530, 275), true)) << "the back face lies below";

    CTTDrawObjectBase* cube = host->Start(700);
    drag(CCPoint(800, 200), CCPoint(860, 300));
    std::vector<CCPoint> corners = HostFixture::placed(cube);
    CCPoint p0 = corners[0];
    float h = corners[1].y - corners[0].y;
    std::vector<Edge> turned = edges(cube);
    // The height h keeps its sign. Being negative here, it moves the back corner left and down
    // from p0; with h = -60 that is 15 each way.
    EXPECT_TRUE(hasEdge(turned, p0, CCPoint(p0.x + 0.25f * h, p0.y + 0.25f * h), true))
        << "an upward cube is turned by half a turn";
    EXPECT_LT(h, 0);
}

TEST_F(DrawObjectSolids, CylindersSetTheirEllipsesInsideTheEnds) {
    CTTDrawObjectBase* cylinder = host->Start(702);
    drag(CCPoint(100, 520), CCPoint(160, 400));
    ASSERT_EQ(cylinder->state, CTTDrawObjectBase::kCreated);
    std::vector<Edge> all = edges(cylinder);
    // The sides stop 10 short of the dragged ends at 400 and 520, which leaves room for the
    // ellipses' half height.
    EXPECT_TRUE(hasEdge(all, CCPoint(100, 410), CCPoint(100, 510), false));
    EXPECT_TRUE(hasEdge(all, CCPoint(160, 410), CCPoint(160, 510), false));
    // Start values far outside the drag make both checks below fail if no curve is found.
    float lowest = 1e9f, highest = -1e9f;
    for (unsigned i = 0; i < cylinder->primitives->count(); ++i) {
        if (auto* curve = dynamic_cast<CTTDrawPolygonInfo*>(cylinder->primitives->objectAtIndex(i))) {
            for (const CCPoint& p : curve->outline) {
                float y = cylinder->convertToWorldSpace(p).y;
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
        }
    }
    EXPECT_NEAR(lowest, 400, 0.1);
    EXPECT_NEAR(highest, 520, 0.1);
}

TEST_F(DrawObjectSolids, SolidsNeedADragAndHaveNoFill) {
    for (int code : {700, 701, 702, 703, 704, 705, 706, 707, 708}) {
        CTTDrawObjectBase* solid = host->Start(code);
        ASSERT_NE(solid, nullptr) << code;
        EXPECT_EQ(solid->flags & CTTDrawObjectBase::kFillItem, 0) << code;
        // The tap gives no size, so the host drops the solid; the extra reference keeps the
        // pointer valid for the parent check.
        solid->retain();
        harness.tap(CCPoint(300, 300));
        EXPECT_EQ(solid->getParent(), nullptr) << code;
        solid->release();

        solid = host->Start(code);
        // The flag is forced on to show that a solid's polygons stay unfilled even then.
        solid->filled = true;
        drag(CCPoint(300, 300), CCPoint(420, 400));
        ASSERT_EQ(solid->state, CTTDrawObjectBase::kCreated) << code;
        host->Select(solid);
        for (unsigned i = 0; i < solid->primitives->count(); ++i) {
            auto* polygon = dynamic_cast<CTTDrawPolygonInfo*>(solid->primitives->objectAtIndex(i));
            EXPECT_TRUE(polygon == nullptr || !polygon->filled) << code;
        }
        EXPECT_EQ(solid->getChildByTag(-1), nullptr) << code;
        host->Select(nullptr);
    }
}

}  // namespace
