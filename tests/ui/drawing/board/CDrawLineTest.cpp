/*
 * Exercises a board stroke through its whole life: points are added or read from JSON, scaled,
 * walked segment by segment for drawing, tested against an eraser and written back. The text under
 * "pts" holds drawn coordinates together with the scale they were drawn at. Reading divides by
 * that scale to get raw coordinates, and the drawn place is raw x scale x load factor. Many of the
 * expected numbers below follow from that rule.
 */
#include "ui/drawing/board/CDrawLine.h"

#include "base/vqJson.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class DrawLine : public ::testing::Test {
protected:
    // A member of the fixture, so each test gets its own engine, built before its body runs and
    // destroyed after it.
    vqtest::EngineHarness engine;
};

// Returns the pointer it was given, so that parsing fits inside a call's argument list; the caller
// keeps ownership. It uses EXPECT because the ASSERT macros only work in functions returning void.
vqJson* Parsed(vqJson* json, const std::string& text) {
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

}  // namespace

// A point takes four fields (x, y, time, scale) in one form and three in the other, which implies
// scale 1. The last point is the one compared, because a wrong field count per point would shift
// it.
TEST_F(DrawLine, ReadsBothPointFormsAndEraserSizes) {
    struct Case {
        const char* json;
        unsigned points;
        CCPoint last;
        float lastTime;
        float lastScale;
        CCSize eraser;
    };
    // In the eraser rows, "e" gives a square (30 becomes 30 x 30), while "ew" and "eh" give the
    // two sides separately when "e" is 0 or absent.
    const Case cases[] = {
        {R"({"pts":"1.5,2.5,0,1.00,3.5,4.5,16,1.00"})", 2, {3.5f, 4.5f}, 16, 1, {0, 0}},
        {R"({"pts":"1.25,2.50,0,3.75,4.00,16"})", 2, {3.75f, 4.0f}, 16, 1, {0, 0}},
        // A point written at scale 2 keeps its drawn place and comes back with raw coordinates half of it.
        {R"({"pts":"10.0,20.0,5,2.00"})", 1, {10, 20}, 5, 2, {0, 0}},
        {R"({"e":30,"pts":"0.0,0.0,0,1.00"})", 1, {0, 0}, 0, 1, {30, 30}},
        {R"({"e":0,"ew":12,"eh":7,"pts":"0.0,0.0,0,1.00"})", 1, {0, 0}, 0, 1, {12, 7}},
        {R"({"ew":10000,"eh":10000,"pts":"0,0,0,1"})", 1, {0, 0}, 0, 1, {10000, 10000}},
    };
    for (const Case& c : cases) {
        vqJson json;
        CDrawLine* line = CDrawLine::create();
        ASSERT_TRUE(line->FromJson(1, 1, Parsed(&json, c.json))) << c.json;
        // Has to stop the test on a mismatch, since the next line indexes by this count.
        ASSERT_EQ(line->PointCount(), c.points) << c.json;
        const CDrawPoint* last = line->PointAt(c.points - 1);
        EXPECT_FLOAT_EQ(last->x, c.last.x) << c.json;
        EXPECT_FLOAT_EQ(last->y, c.last.y) << c.json;
        EXPECT_FLOAT_EQ(last->m_fTime, c.lastTime) << c.json;
        EXPECT_FLOAT_EQ(last->m_fScale, c.lastScale) << c.json;
        EXPECT_EQ(line->m_eraserSize, c.eraser) << c.json;
        EXPECT_EQ(line->m_nRenderCursor, 0);
    }
}

// A read stroke decodes most of its points on first use: they must come out as an eager read gives them,
// after the record is gone, and before points added or a scale applied in the meantime.
TEST_F(DrawLine, PointsReadLaterComeOutAsReadAndBeforeLaterChanges) {
    const char* const text = "1.5,2.5,0,1.00,3.5,4.5,16,1.00";
    // Read at factors 2 and 2, so (1.5, 2.5) is drawn at (3, 5) and (3.5, 4.5) at (7, 9). The
    // added point is not multiplied by the load factors and stays (9, 9), while Scale(2) also
    // reaches the points not decoded yet.
    const struct {
        const char* name;
        const char* text;
        std::function<void(CDrawLine*)> change;
        std::vector<CCPoint> expected;
    } cases[] = {
        {"nothing", text, [](CDrawLine*) {}, {{3, 5}, {7, 9}}},
        {"a point added", text, [](CDrawLine* line) { line->AddPoint(9, 9, 48); }, {{3, 5}, {7, 9}, {9, 9}}},
        {"scaled", text, [](CDrawLine* line) { line->Scale(2); }, {{6, 10}, {14, 18}}},
        // The first field that cannot be read ends the points.
        {"a bad field", "1.5,2.5,0,1.00,bad,3.5,4.5,16,1.00", [](CDrawLine*) {}, {{3, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawLine* line = CDrawLine::create();
        {
            // The record lives only inside this block. A stroke that kept a pointer into its text
            // instead of a copy would read freed memory further down.
            auto json = std::make_unique<vqJson>();
            json->setString("pts", c.text);
            ASSERT_TRUE(line->FromJson(2, 2, json.get()));
        }
        // Runs before anything asks for a point, so the change meets a stroke whose points may
        // still be waiting to be decoded.
        c.change(line);
        ASSERT_EQ(line->PointCount(), c.expected.size());
        for (unsigned i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(line->PointAt(i)->x, c.expected[i].x) << i;
            EXPECT_FLOAT_EQ(line->PointAt(i)->y, c.expected[i].y) << i;
        }
    }
    // Without a bad field every point comes, in order, and writes back as an eager read would.
    vqJson json;
    json.setString("pts", "1.5,2.5,0,1.00,3.5,4.5,16,1.00,5.5,6.5,32,2.00");
    CDrawLine* line = CDrawLine::create();
    ASSERT_TRUE(line->FromJson(1, 1, &json));
    vqJson saved;
    // Nothing has asked for a point yet, so writing must itself bring out those still waiting, or
    // the text would come back short.
    ASSERT_TRUE(line->ToJson(&saved));
    EXPECT_STREQ(saved.getString("pts", nullptr), "1.5,2.5,0,1.00,3.5,4.5,16,1.00,5.5,6.5,32,2.00");
    ASSERT_EQ(line->PointCount(), 3u);
    EXPECT_FLOAT_EQ(line->PointAt(2)->m_fTime, 32);
}

// Follows one stroke out and back. Scale(2) draws the raw (10, 20) at (20, 40), and the text
// stores that drawn place with 2.00 as its fourth field.
TEST_F(DrawLine, RoundTripsThroughJsonAtAnyScale) {
    CDrawLine* line = CDrawLine::create(cocos2d::ccc3(10, 20, 30), 0.5f, CCSize(0, 0));
    line->AddPoint(10, 20, 0);
    line->AddPoint(30.5f, 40, 16);
    line->Scale(2);
    vqJson saved;
    ASSERT_TRUE(line->ToJson(&saved));
    EXPECT_STREQ(saved.getString("pts", nullptr), "20.0,40.0,0,2.00,61.0,80.0,16,2.00");
    // The colour is stored by channel: "g" is the middle value of (10, 20, 30).
    EXPECT_EQ(saved.getInt("g", -1), 20);
    EXPECT_FLOAT_EQ(saved.getFloat("s", 0), 0.5f);

    CDrawLine* loaded = CDrawLine::create();
    ASSERT_TRUE(loaded->FromJson(1, 1, &saved));
    ASSERT_EQ(loaded->PointCount(), 2u);
    EXPECT_FLOAT_EQ(loaded->PointAt(1)->x, 61);  // not scaled a second time
    // Recovered as 61 / 2; the stored scale is divided out once and kept as the point's own scale.
    EXPECT_FLOAT_EQ(loaded->PointAt(1)->m_fRawX, 30.5f);
    EXPECT_EQ(loaded->m_colour, cocos2d::ccc3(10, 20, 30));

    // Load factors apply to the raw coordinates.
    ASSERT_TRUE(loaded->FromJson(0.5f, 2, &saved));
    // Raw 30.5 x stored scale 2 x factor 0.5 gives 30.5, and raw 40 x 2 x 2 gives 160. The second
    // read replaces the first one's points; appending would leave 61 here.
    EXPECT_FLOAT_EQ(loaded->PointAt(1)->x, 30.5f);
    EXPECT_FLOAT_EQ(loaded->PointAt(1)->y, 160);
}

// Read at other factors, an area eraser clears a rectangle scaled as its points are; a pen's eraser size
// stays empty and a stroke eraser keeps its mark.
TEST_F(DrawLine, AnAreaErasersRectangleScalesWithItsPointsWhenRead) {
    // An area of 40 x 80 read at factors 0.5 and 2 becomes 20 x 160, each side by its own axis.
    // The stroke eraser's size is a mark and not a measure, so scaling it would lose what tells it
    // apart.
    struct Case {
        CCSize eraser;
        CCSize read;
    } cases[] = {
        {CCSize(40, 80), CCSize(20, 160)},
        {CCSize(0, 0), CCSize(0, 0)},
        {CCSize(CDrawLine::kStrokeEraserWidth, CDrawLine::kStrokeEraserWidth),
         CCSize(CDrawLine::kStrokeEraserWidth, CDrawLine::kStrokeEraserWidth)},
    };
    for (const Case& c : cases) {
        CDrawLine* line = CDrawLine::create(cocos2d::ccc3(0, 0, 0), 0.5f, c.eraser);
        line->AddPoint(10, 20, 0);
        vqJson saved;
        ASSERT_TRUE(line->ToJson(&saved));
        CDrawLine* loaded = CDrawLine::create();
        ASSERT_TRUE(loaded->FromJson(0.5f, 2, &saved));
        EXPECT_FLOAT_EQ(c.read.width, loaded->m_eraserSize.width) << c.eraser.width;
        EXPECT_FLOAT_EQ(c.read.height, loaded->m_eraserSize.height) << c.eraser.width;
    }
}

// A highlighter's stroke keeps its opacity through its file; strokes written before, or opaque ones, have
// none.
TEST_F(DrawLine, KeepsATranslucentPensOpacityInItsFile) {
    CDrawLine* opaque = CDrawLine::create(cocos2d::ccc3(1, 2, 3), 0.5f, CCSize(0, 0));
    opaque->AddPoint(1, 2, 0);
    vqJson saved;
    ASSERT_TRUE(opaque->ToJson(&saved));
    // -1 is the fallback passed in, so getting it back shows that the key was not written at all.
    EXPECT_EQ(saved.getInt("a", -1), -1) << "opaque strokes are written as before";
    opaque->m_opacity = 200;
    ASSERT_TRUE(opaque->ToJson(&saved));
    EXPECT_EQ(saved.getInt("a", -1), 200);

    // A missing "a" means opaque, and stored values are held to 0..255: 900 reads as 255 and -5 as
    // 0.
    struct Case {
        const char* json;
        int opacity;
    } cases[] = {
        {R"({"pts":"1.0,2.0,0,1.00"})", 255},
        {R"({"a":200,"pts":"1.0,2.0,0,1.00"})", 200},
        {R"({"a":900,"pts":"1.0,2.0,0,1.00"})", 255},
        {R"({"a":-5,"pts":"1.0,2.0,0,1.00"})", 0},
    };
    for (const Case& c : cases) {
        vqJson stored;
        ASSERT_TRUE(stored.parse(c.json)) << c.json;
        CDrawLine* loaded = CDrawLine::create();
        ASSERT_TRUE(loaded->FromJson(1, 1, &stored)) << c.json;
        EXPECT_EQ(loaded->m_opacity, c.opacity) << c.json;
    }
}

TEST_F(DrawLine, WritesEachFieldAsTheFileFormRoundsIt) {
    // Coordinates are multiplied by the scale and then rounded to one decimal, the scale itself to
    // two. So 3 x 0.375 = 1.125 is written as 1.1 and the scale as 0.38. A half is exact only if
    // binary can hold it: 0.25 goes to the even 0.2, but 0.05 as a float lies slightly above the
    // half and goes to 0.1.
    struct Case {
        float x, y;
        int time;
        float scale;
        const char* pts;
    };
    // Exact halves round to even, small negatives keep their sign, as files written so far do.
    const Case cases[] = {
        {0.25f, 0.75f, 0, 1, "0.2,0.8,0,1.00"},
        {-0.04f, -2.25f, 16, 1, "-0.0,-2.2,16,1.00"},
        {1234567.5f, 0.05f, 1234567, 1, "1234567.5,0.1,1234567,1.00"},
        {8, 16, 3, 0.125f, "1.0,2.0,3,0.12"},
        {100, 3, 0, 0.375f, "37.5,1.1,0,0.38"},
    };
    for (const Case& c : cases) {
        CDrawLine* line = CDrawLine::create();
        line->AddPoint(c.x, c.y, c.time);
        line->Scale(c.scale);
        vqJson saved;
        ASSERT_TRUE(line->ToJson(&saved));
        EXPECT_STREQ(saved.getString("pts", nullptr), c.pts);
    }
    // Every quarter and tenth step from -300 to 300, and large coordinates, against printf itself.
    for (int step = -12000; step <= 12000; ++step) {
        // The first value passes through exact quarters, the second lands near the middle between
        // two tenths, where rounding is touchiest, and the third reaches about 14.8 million.
        for (float x : {step / 40.0f, step / 10.0f + 0.05f, step * 1234.567f}) {
            CDrawLine* line = CDrawLine::create();
            // The negated y covers the sign for every value, including negative zero, which printf
            // writes as -0.0.
            line->AddPoint(x, -x, 0);
            line->Scale(0.125f);
            vqJson saved;
            ASSERT_TRUE(line->ToJson(&saved));
            char expected[128];
            // Built from the stroke's own scaled floats, so that only the formatting is compared
            // and not the multiplication.
            std::snprintf(expected, sizeof expected, "%.1f,%.1f,0,%.2f", line->PointAt(0)->x,
                          line->PointAt(0)->y, line->PointAt(0)->m_fScale);
            // ASSERT ends the test at the first mismatch; otherwise one rounding error could be
            // reported for a great many of the 72003 values.
            ASSERT_STREQ(saved.getString("pts", nullptr), expected) << x;
        }
    }
}

TEST_F(DrawLine, ReadsEveryNumberFormTheLibraryReads) {
    const char* fields[] = {"0.1",
                            "123456.7",
                            "-0.5",
                            ".5",
                            "5.",
                            "+3",
                            "0x10",
                            "1e2",
                            "-2.5E-1",
                            " 7",
                            "007.50",
                            "-0",
                            "1234567.8901234567890123",
                            "0.000000000000000000000001234",
                            "9999999.9999999"};
    for (const char* field : fields) {
        vqJson json;
        // The field under test stands between good ones. If reading it stopped too early or ran
        // too far, the time of 7 after it would come out wrong as well.
        json.setStdString("pts", std::string("0.0,") + field + ",7,1.00");
        CDrawLine* line = CDrawLine::create();
        const double expected = std::strtod(field, nullptr);
        ASSERT_TRUE(line->FromJson(1, 1, &json)) << field;
        // Exact equality on purpose: the result must be what strtod gives, narrowed to float, with
        // no tolerance for a reader that is merely close.
        EXPECT_EQ(line->PointAt(0)->y, static_cast<float>(expected)) << field;
        EXPECT_FLOAT_EQ(line->PointAt(0)->m_fTime, 7) << field;
    }
}

TEST_F(DrawLine, RefusesPointTextsThatHoldNoDrawablePoint) {
    // These fail for different reasons: no number at all, values that are not finite (1e400
    // overflows a double to infinity), a point cut short, and a scale of zero or less, by which no
    // raw coordinate could be worked out.
    const char* texts[] = {"", "abc", ",,,", "nan,1,0,1.00", "1,inf,0,1.00", "1.0,2.0", "1.0,2.0,x,1.0",
                           "5.0,5.0,0,0.00", "5.0,5.0,0,-1.00", "1e400,1,0,1.0"};
    for (const char* text : texts) {
        vqJson json;
        json.setString("pts", text);
        CDrawLine* line = CDrawLine::create();
        // Puts a point in first, to show that a refused read also empties the stroke instead of
        // leaving its old content.
        line->AddPoint(1, 1, 0);
        EXPECT_FALSE(line->FromJson(1, 1, &json)) << text;
        EXPECT_EQ(line->PointCount(), 0u) << text;
    }
    vqJson huge;
    // Finite but enormous coordinates are accepted and pulled in to at most 1e7 either way, unlike
    // the infinities above.
    huge.setString("pts", "1e30,-1e30,99999999999,1.00");
    CDrawLine* line = CDrawLine::create();
    ASSERT_TRUE(line->FromJson(1, 1, &huge));
    EXPECT_LE(line->PointAt(0)->x, 1e7f);
    EXPECT_GE(line->PointAt(0)->y, -1e7f);
}

TEST_F(DrawLine, StopsReadingAtThePointLimit) {
    // Ten complete points more than allowed: the surplus is dropped, and the read still succeeds
    // with what fitted.
    std::string text;
    for (unsigned i = 0; i < CDrawLine::kMaxPoints + 10; ++i)
        text += "1.0,2.0,0,1.00,";
    vqJson json;
    json.setStdString("pts", text);
    CDrawLine* line = CDrawLine::create();
    ASSERT_TRUE(line->FromJson(1, 1, &json));
    EXPECT_EQ(line->PointCount(), CDrawLine::kMaxPoints);
}

TEST_F(DrawLine, WalksSegmentsOnceAndResumesWhenPointsAreAdded) {
    CDrawLine* line = CDrawLine::create();
    CDrawPoint previous, current;
    // A segment needs two points, so an empty stroke and a stroke of one point both have none to
    // give.
    EXPECT_FALSE(line->NextSegment(&previous, &current));
    line->AddPoint(1, 1, 0);
    EXPECT_FALSE(line->NextSegment(&previous, &current));
    line->AddPoint(2, 2, 10);
    line->AddPoint(3, 3, 20);
    ASSERT_TRUE(line->NextSegment(&previous, &current));
    EXPECT_EQ(CCPoint(previous), CCPoint(1, 1));
    EXPECT_EQ(CCPoint(current), CCPoint(2, 2));
    ASSERT_TRUE(line->NextSegment(&previous, &current));
    EXPECT_EQ(CCPoint(current), CCPoint(3, 3));
    EXPECT_FLOAT_EQ(current.m_fTime, 20);
    EXPECT_FALSE(line->NextSegment(&previous, &current));
    // Asked twice at the end, because a refusal must not move the cursor; if it did, the segment
    // to the point added next would be lost.
    EXPECT_FALSE(line->NextSegment(&previous, &current));
    line->AddPoint(4, 4, 30);
    ASSERT_TRUE(line->NextSegment(&previous, &current));
    // The walk resumes from the last point already given, so the drawn stroke has no gap between
    // (3, 3) and (4, 4).
    EXPECT_EQ(CCPoint(previous), CCPoint(3, 3));
    EXPECT_EQ(CCPoint(current), CCPoint(4, 4));
}

TEST_F(DrawLine, ScalesPointsErasedStrokesAndOnlyAreaEraserSizes) {
    CDrawLine* pen = CDrawLine::create();
    pen->AddPoint(3, 4, 0);
    CDrawLine* strokeEraser = CDrawLine::create(cocos2d::ccc3(0, 0, 0), 1, CCSize(10000, 10000));
    strokeEraser->AddPoint(1, 1, 0);
    // Scaling an eraser stroke passes on to the strokes it erased: the pen is never scaled
    // directly, yet its point moves from (3, 4) to (6, 8).
    strokeEraser->ErasedStrokes()->addObject(pen);
    strokeEraser->Scale(2);
    EXPECT_EQ(strokeEraser->m_eraserSize, CCSize(10000, 10000));
    EXPECT_EQ(CCPoint(*strokeEraser->PointAt(0)), CCPoint(2, 2));
    EXPECT_EQ(CCPoint(*pen->PointAt(0)), CCPoint(6, 8));
    // Scaling changes the drawn place only; the raw coordinate stays 3.
    EXPECT_FLOAT_EQ(pen->PointAt(0)->m_fRawX, 3);

    CDrawLine* area = CDrawLine::create(cocos2d::ccc3(0, 0, 0), 1, CCSize(30, 20));
    area->Scale(0.5f);
    EXPECT_EQ(area->m_eraserSize, CCSize(15, 10));
}

TEST_F(DrawLine, HitsEraserSegmentsThatCrossOrPassNearby) {
    // The reach is the stroke's width x 30: width 1 reaches 30, so an eraser 25 away hits and one
    // 31 away misses, while width 0.1 reaches only 3. The nearly collinear eraser crosses the
    // stroke's line at x = 250, far beyond its end at 100, and must not count as a crossing.
    struct Case {
        const char* what;
        float width;
        CCPoint a, b;
        bool hit;
    };
    // The stroke runs from (0, 0) to (100, 0).
    const Case cases[] = {
        {"crossing", 0.1f, {50, -10}, {50, 10}, true},
        {"touching at an end", 0.1f, {100, 0}, {100, 50}, true},
        {"passing within width x 30", 1, {0, 25}, {100, 25}, true},
        {"passing just beyond width x 30", 1, {0, 31}, {100, 31}, false},
        {"collinear overlapping", 0.1f, {50, 0}, {150, 0}, true},
        {"collinear beyond the end", 0.1f, {200, 0}, {300, 0}, false},
        {"nearly collinear within truncation", 0.1f, {200, 0.001f}, {300, -0.001f}, false},
        {"a still eraser on the stroke", 0.1f, {40, 0.5f}, {40, 0.5f}, true},
        {"a still eraser far away", 0.1f, {40, 50}, {40, 50}, false},
        {"far away", 0.5f, {0, 100}, {100, 100}, false},
        {"beyond the end within width x 30", 1, {120, -20}, {120, 20}, true},
    };
    CDrawLine* line = CDrawLine::create();
    line->AddPoint(0, 0, 0);
    line->AddPoint(100, 0, 10);
    for (const Case& c : cases) {
        // The same stroke serves every case, so the width has to be taken into account on each
        // call.
        line->m_fWidth = c.width;
        EXPECT_EQ(line->IntersectsSegment(c.a, c.b), c.hit) << c.what;
    }
    CDrawLine* single = CDrawLine::create();
    single->AddPoint(0, 0, 0);
    // The eraser passes straight over the only point, but a stroke of one point has no segment to
    // hit.
    EXPECT_FALSE(single->IntersectsSegment(CCPoint(-10, 0), CCPoint(10, 0)));
}
