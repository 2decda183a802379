/*
 * Checks how lines, angles, triangles and quadrangles take shape from touches and how they behave
 * when reshaped. Most tests start a kind by its numeric code on the host, replay taps or drags,
 * and then compare state, labels or placed corner points with numbers worked out by hand. An
 * object stays in the creating state until it has enough points, then becomes created, or failed
 * if its kind cannot go on. Two triangle tests skip the touches and feed corner points straight to
 * the angle code. The letter counter for angle labels is shared between objects, so its test
 * resets it first.
 */
#include "base/vqEdition.h"
#include "engine/core/CCLabelTTF.h"
#include "features/teachtool/board/objects/CTTDrawObjectAngleNo.h"
#include "features/teachtool/board/objects/CTTDrawObjectTriangle.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCPoint;
using drawobjects_test::HostFixture;
using drawobjects_test::near;

namespace {

// Tags below the handles: the dot markers a line shows when idle.
int dots(CTTDrawObjectBase* object) {
    // The child array can be null on a node without children, which the loop condition covers. The
    // tag -1 is also what a CCNode carries when no tag was set, so an untagged child would count
    // as a dot.
    int count = 0;
    cocos2d::CCArray* children = object->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        count += static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))->getTag() == -1;
    }
    return count;
}

class DrawObjectKinds : public ::testing::Test, public HostFixture {};

TEST_F(DrawObjectKinds, LinesShowDotsAtTheirEndsOnlyWhenIdle) {
    struct Case {
        int code;
        int dots;
    };
    // The expected dots by kind: none for 100 and 103, one at each end for 101, and a single one
    // for 102.
    const Case cases[] = {{100, 0}, {101, 2}, {102, 1}, {103, 0}};
    for (const Case& c : cases) {
        CTTDrawObjectBase* line = host->Start(c.code);
        drag(CCPoint(100, 300), CCPoint(300, 400));
        ASSERT_EQ(line->state, CTTDrawObjectBase::kCreated) << c.code;
        EXPECT_EQ(dots(line), c.dots) << c.code;
        if (c.code == 102) {
            // The single dot sits where the drag began. Its position is relative to the line, so
            // it is converted to world space before it is compared with the touch point.
            auto* dot = line->getChildByTag(-1);
            ASSERT_NE(dot, nullptr);
            EXPECT_TRUE(near(line->convertToWorldSpace(dot->getPosition()), CCPoint(100, 300), 0.05f));
        }
        host->Select(line);
        EXPECT_EQ(dots(line), 0) << c.code;
        // Clearing the selection lets the next kind be drawn with nothing selected.
        host->Select(nullptr);
    }
}

TEST_F(DrawObjectKinds, TapsAndShortDragsMakeNoLine) {
    CTTDrawObjectBase* line = host->Start(100);
    // The extra reference keeps the line readable whatever the touches do to it; the release at
    // the end balances it.
    line->retain();
    harness.tap(CCPoint(100, 100));
    EXPECT_EQ(line->state, CTTDrawObjectBase::kCreating) << "one point: creation goes on";
    // Five units are too short for a second point, so the line goes on waiting instead of failing.
    drag(CCPoint(100, 100), CCPoint(105, 100));
    EXPECT_EQ(line->state, CTTDrawObjectBase::kCreating);
    line->release();
}

TEST_F(DrawObjectKinds, AnglesShowTheirCounterClockwiseSweep) {
    CTTDrawObjectBase* angle = host->Start(200);
    // The second drag begins where the first ended and adds the third point. The vertex is (400,
    // 500), with one arm pointing right at 0 degrees and the other up at 90. Counter-clockwise
    // from the upward arm to the right one is 270 degrees, not the 90 between them.
    drag(CCPoint(500, 500), CCPoint(400, 500));
    drag(CCPoint(400, 500), CCPoint(400, 600));
    ASSERT_EQ(angle->state, CTTDrawObjectBase::kCreated);
    host->Select(angle);
    EXPECT_EQ(drawobjects_test::labelsOf(angle), std::vector<std::string>{"270\xC2\xB0"});
}

TEST(DrawTriangle, RoundedAnglesAddUpTo180) {
    struct Case {
        std::array<int, 3> rounded;
        std::array<int, 3> expected;
    };
    // Angles at p0 and p1 chosen exactly; p2 follows from them.
    auto triangle = [](float a, float b) {
        double ra = a * M_PI / 180, rb = b * M_PI / 180;
        CCPoint p0(0, 0), p1(100, 0);
        // Law of sines: the side from p0 to p1 is 100 and lies opposite p2, so t is the length
        // from p0 to p2, the side opposite the angle at p1.
        double t = 100 * std::sin(rb) / std::sin(M_PI - ra - rb);
        CCPoint p2(static_cast<float>(t * std::cos(ra)), static_cast<float>(t * std::sin(ra)));
        return CTTDrawObjectTriangle::RoundedAngles({p0, p1, p2});
    };
    // The true angles are 59.6, 59.6 and 60.8. Rounded one by one they would give 60, 60 and 61,
    // which is 181, so the last becomes 180 - 60 - 60 = 60.
    EXPECT_EQ(triangle(59.6f, 59.6f), (std::array<int, 3>{60, 60, 60}));
    // Here 44.4, 90.4 and 45.2 round to 44, 90 and 45, one short of 180. The right angle keeps its
    // 90 and the missing degree goes to p0.
    EXPECT_EQ(triangle(44.4f, 90.4f), (std::array<int, 3>{45, 90, 45})) << "90 at p1 raises the angle at p0";
    EXPECT_EQ(triangle(90, 44.6f), (std::array<int, 3>{90, 45, 45}));
    // Without a right angle the last corner takes the difference: 79.2 would round to 79, but 180
    // - 30 - 70 gives 80.
    EXPECT_EQ(triangle(30.4f, 70.4f), (std::array<int, 3>{30, 70, 80}));
}

// The parent program's triangle labels each corner with its own rounded angle and squares angles within
// one degree of 90; the student program's labels add up to 180 and square only within half a degree.
TEST_F(DrawObjectKinds, TheParentProgramsTriangleMarksItsOwnAngles) {
    auto cornersOf = [](float a, float b) {
        double ra = a * M_PI / 180, rb = b * M_PI / 180;
        double t = 100 * std::sin(rb) / std::sin(M_PI - ra - rb);
        return std::vector<CCPoint>{
            CCPoint(0, 0), CCPoint(100, 0),
            CCPoint(static_cast<float>(t * std::cos(ra)), static_cast<float>(t * std::sin(ra)))};
    };
    const std::string deg = "\xC2\xB0";
    // For 33.4, 33.4 and 113.2 the student labels end in 180 - 33 - 33 = 114, while the parent
    // ones round 113.2 to 113. An angle of 89.3 is 0.7 away from 90: the student program still
    // writes 89, and the parent program draws a square there, which leaves two text labels.
    const struct {
        Edition edition;
        float a, b;
        std::vector<std::string> labels;
    } cases[] = {
        {Edition::Student, 33.4f, 33.4f, {"33" + deg, "33" + deg, "114" + deg}},
        {Edition::Parent, 33.4f, 33.4f, {"33" + deg, "33" + deg, "113" + deg}},
        {Edition::Student, 89.3f, 45, {"89" + deg, "45" + deg, "46" + deg}},
        {Edition::Parent, 89.3f, 45, {"45" + deg, "46" + deg}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.edition)) + " " + std::to_string(c.a));
        // The edition holds for one pass of the loop and must be in force before the triangle is
        // created and its shape built.
        const vqEdition::ScopedForTest edition(c.edition);
        CTTDrawObjectTriangle* triangle = CTTDrawObjectTriangle::create();
        ASSERT_NE(triangle, nullptr);
        triangle->points = cornersOf(c.a, c.b);
        ASSERT_TRUE(triangle->BuildShape());
        EXPECT_EQ(drawobjects_test::labelsOf(triangle), c.labels);
    }
}

TEST_F(DrawObjectKinds, SpecialTrianglesComeFromOneDragAndKeepTheirShape) {
    struct Case {
        int code;
        std::vector<CCPoint> expected;
    };
    // For 301 the right angle is at (100, 200), with both legs 100 long. For 302 the drag's end is
    // mirrored about the vertical through its start, 2 * 100 - 200 = 0, which gives the other base
    // corner. For 303 the drag vector (100, 100) is turned by 60 degrees, whose cosine is 0.5 and
    // sine 0.8660254, so p1 is near (63.4, 236.6).
    const Case cases[] = {
        {301, {{100, 100}, {100, 200}, {200, 200}}},
        {302, {{100, 100}, {0, 200}, {200, 200}}},
        {303,
         {{100, 100},
          {100 + 100 * 0.5f - 100 * 0.8660254f, 100 + 100 * 0.8660254f + 100 * 0.5f},
          {200, 200}}},
    };
    for (const Case& c : cases) {
        CTTDrawObjectBase* triangle = host->Start(c.code);
        drag(CCPoint(100, 100), CCPoint(200, 200));
        ASSERT_EQ(triangle->state, CTTDrawObjectBase::kCreated) << c.code;
        std::vector<CCPoint> placed = HostFixture::placed(triangle);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(near(placed[i], c.expected[i], 0.05f)) << c.code << " p" << i;
        }
    }
    // Index 1 is the 302 triangle, because the three were added to the host in table order and
    // remain there.
    CTTDrawObjectBase* isosceles = static_cast<CTTDrawObjectBase*>(host->getChildren()->objectAtIndex(1));
    host->Select(isosceles);
    // Moving the apex leaves both base corners alone, and the apex goes right to the touch point
    // at x 160 instead of staying above the base's middle at 100.
    drag(CCPoint(100, 100), CCPoint(160, 100));
    std::vector<CCPoint> placed = HostFixture::placed(isosceles);
    EXPECT_TRUE(near(placed[0], CCPoint(160, 100), 0.05f));
    EXPECT_TRUE(near(placed[1], CCPoint(0, 200), 0.05f)) << "the base stays";
    EXPECT_TRUE(near(placed[2], CCPoint(200, 200), 0.05f));
}

TEST_F(DrawObjectKinds, AngleLabelsTakeLettersInTurn) {
    CTTDrawObjectAngleNo::ResetLetterCounter();
    std::vector<char> letters;
    for (int i = 0; i < 27; ++i) {
        auto* label = static_cast<CTTDrawObjectAngleNo*>(host->Start(201));
        // Taps lie 10 apart, so the 27th label is at x = 100 + 26 * 10 = 360, the point hit-tested
        // below.
        harness.tap(CCPoint(100 + i * 10, 100));
        ASSERT_EQ(label->state, CTTDrawObjectBase::kCreated);
        letters.push_back(label->letter);
    }
    EXPECT_EQ(letters[0], 'A');
    EXPECT_EQ(letters[25], 'Z');
    EXPECT_EQ(letters[26], 'A');
    auto* last = static_cast<CTTDrawObjectBase*>(host->getChildren()->lastObject());
    EXPECT_EQ(drawobjects_test::labelsOf(last), std::vector<std::string>{"A"});
    EXPECT_TRUE(last->HitTest(CCPoint(360, 100)));
    auto* copy = static_cast<CTTDrawObjectAngleNo*>(CreateDrawObject(201));
    // A label takes its letter when it is created, so the reset comes after the copy exists and
    // makes A the next letter. CopyFrom then gives the copy the source's letter and steps the
    // counter back by one, wrapping from A to Z.
    CTTDrawObjectAngleNo::ResetLetterCounter();
    copy->CopyFrom(*last);
    EXPECT_EQ(copy->letter, 'A');
    EXPECT_EQ(static_cast<CTTDrawObjectAngleNo*>(CreateDrawObject(201))->letter, 'Z')
        << "the copy steps the counter back, from A to Z";
}

TEST_F(DrawObjectKinds, SpecialQuadranglesFromOneDrag) {
    struct Case {
        int code;
        CCPoint from, to;
        std::vector<CCPoint> expected;
    };
    // In each row p1 is the start of the drag. The 401 square takes its side from the vertical
    // distance, 140 - 100 = 40, and ignores the 60 across. The 404 row uses the vertical 100 as
    // both diagonals, so its side corners lie 50 either side of x 300 at y 250. Rows 405 to 407
    // share three corners and differ in the x of p0: 280, 300 and 290.
    const Case cases[] = {
        {401, {100, 100}, {160, 140}, {{100, 140}, {100, 100}, {60, 100}, {60, 140}}},
        {402, {100, 100}, {160, 140}, {{100, 140}, {100, 100}, {160, 100}, {160, 140}}},
        {403, {300, 300}, {330, 280}, {{285, 280}, {300, 300}, {345, 300}, {330, 280}}},
        {405, {300, 300}, {330, 280}, {{280, 280}, {300, 300}, {320, 300}, {330, 280}}},
        {406, {300, 300}, {330, 280}, {{300, 280}, {300, 300}, {320, 300}, {330, 280}}},
        {407, {300, 300}, {330, 280}, {{290, 280}, {300, 300}, {320, 300}, {330, 280}}},
        {404, {300, 300}, {310, 200}, {{250, 250}, {300, 300}, {350, 250}, {300, 200}}},
    };
    for (const Case& c : cases) {
        CTTDrawObjectBase* quadrangle = host->Start(c.code);
        drag(c.from, c.to);
        ASSERT_EQ(quadrangle->state, CTTDrawObjectBase::kCreated) << c.code;
        std::vector<CCPoint> placed = HostFixture::placed(quadrangle);
        ASSERT_EQ(placed.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(near(placed[i], c.expected[i], 0.05f))
                << c.code << " p" << i << " " << placed[i].x << "," << placed[i].y;
        }
    }
}

TEST_F(DrawObjectKinds, QuadrangleCreationEndsAndFailures) {
    CTTDrawObjectBase* square = host->Start(401);
    // The failed square is taken off the host, so the test needs its own reference to read the
    // state afterwards.
    square->retain();
    harness.tap(CCPoint(100, 100));
    EXPECT_EQ(square->state, CTTDrawObjectBase::kFailed) << "a tap makes no square";
    EXPECT_EQ(square->getParent(), nullptr);
    EXPECT_EQ(host->events.back(), CTTDrawObjectBase::kEventFailed);
    square->release();

    CTTDrawObjectBase* rectangle = host->Start(402);
    harness.touchBegin(CCPoint(100, 100));
    harness.touchMove(CCPoint(200, 200));
    // The finger ends 5 below the level where it could make a usable side: from y 100 to 105 is
    // too short, so the fourth point is held back even though the touch has ended.
    harness.touchMove(CCPoint(200, 105));
    harness.touchEnd(CCPoint(200, 105));
    EXPECT_EQ(rectangle->points.size(), 3u) << "the short last side waits for the next touch";
    EXPECT_EQ(rectangle->state, CTTDrawObjectBase::kCreating);
    drag(CCPoint(200, 200), CCPoint(200, 220));
    EXPECT_EQ(rectangle->state, CTTDrawObjectBase::kCreated);
    EXPECT_EQ(rectangle->points.size(), 4u);

    CTTDrawObjectBase* general = host->Start(400);
    // The first drag gives two points and each later one adds a point, so the general quadrangle
    // is complete after the third.
    drag(CCPoint(500, 500), CCPoint(600, 500));
    drag(CCPoint(600, 500), CCPoint(600, 600));
    EXPECT_EQ(general->state, CTTDrawObjectBase::kCreating);
    drag(CCPoint(600, 600), CCPoint(500, 600));
    EXPECT_EQ(general->state, CTTDrawObjectBase::kCreated);
    EXPECT_TRUE(general->HitTest(CCPoint(550, 550))) << "inside the outline";
}

TEST_F(DrawObjectKinds, DraggedCornersKeepTheKindsShape) {
    CTTDrawObjectBase* rhombus = host->Start(404);
    drag(CCPoint(300, 300), CCPoint(300, 200));
    host->Select(rhombus);
    harness.step();
    // The centre is (300, 250). The touch ends 70 to its left, so the diagonal becomes 2 * 70 =
    // 140, and the other diagonal follows to keep them equal.
    drag(CCPoint(250, 250), CCPoint(230, 270));
    std::vector<CCPoint> p = HostFixture::placed(rhombus);
    float horizontal = std::fabs(p[2].x - p[0].x), vertical = std::fabs(p[1].y - p[3].y);
    EXPECT_NEAR(horizontal, vertical, 0.05f);
    EXPECT_NEAR(horizontal, 140, 0.05f);

    CTTDrawObjectBase* square = host->Start(401);
    drag(CCPoint(600, 600), CCPoint(700, 500));
    host->Select(square);
    harness.step();
    std::vector<CCPoint> before = HostFixture::placed(square);
    // The unequal move of 30 and -10 would make a rectangle if followed exactly. The sides next to
    // the fixed corner 1 are compared to show that the square stays square.
    drag(before[3], CCPoint(before[3].x + 30, before[3].y - 10));
    std::vector<CCPoint> after = HostFixture::placed(square);
    EXPECT_TRUE(near(after[1], before[1], 0.05f)) << "the opposite corner stays";
    EXPECT_NEAR(std::fabs(after[2].x - after[1].x), std::fabs(after[0].y - after[1].y), 0.05f);
}

}  // namespace
