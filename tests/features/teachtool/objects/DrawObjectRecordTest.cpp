/*
 * Checks the JSON form of drawing objects: what is written, what is read back and which records
 * are refused. A helper builds record text for a kind, read() turns it into an object or null, and
 * written() turns an object back into text, so a round trip can be compared as strings. Other
 * tests cover the factory behind the numeric codes, copying, fitting an object's frame to its
 * points, and putting off rebuilds to a later frame.
 */
#include "base/vqJson.h"
#include "features/teachtool/board/objects/CTTDrawObjectAngleNo.h"
#include "features/teachtool/board/objects/CTTDrawObjectLine.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using drawobjects_test::HostFixture;
using drawobjects_test::near;

namespace {

// A record of the kind with n points spread over a 100 x 60 box.
std::string record(int code, int n, const std::string& extra = "") {
    // Integer division spreads x from 0 to 100 and y alternates between 0 and 60: for n = 4 the
    // points are (0,0), (33,60), (66,0) and (100,60). The max keeps n = 1 from dividing by zero.
    std::string pts;
    for (int i = 0; i < n; ++i) {
        pts += (i ? "," : "") + std::to_string(i * 100 / std::max(1, n - 1)) + "," +
               std::to_string((i % 2) * 60);
    }
    // The extra text goes in just before the closing brace, so it must bring its own leading
    // comma.
    return "{\"type\":" + std::to_string(code) + ",\"pts\":[" + pts +
           "],\"ax\":50,\"ay\":30,\"w\":100,\"h\":60,\"bl\":1,\"lc\":5004,\"f\":1,\"fc\":6003,\"ro\":30.5" +
           extra + "}";
}

std::string written(CTTDrawObjectBase* object) {
    vqJson json;
    std::string text;
    if (!object->WriteJson(&json, nullptr) || !json.toString(&text)) {
        return "";
    }
    return text;
}

// Null means either text that does not parse or a record that was refused. The JSON object ends
// with this call, so the returned object cannot depend on it.
CTTDrawObjectBase* read(const std::string& text, float sx = 1, float sy = 1) {
    vqJson json;
    if (!json.parse(text.c_str())) {
        return nullptr;
    }
    return ReadDrawObject(&json, sx, sy);
}

struct Kind {
    int code;
    int points;
    // Further members of the record as JSON text, starting with a comma because record() appends
    // them as they are.
    const char* members;
};
const Kind kKinds[] = {
    {100, 2, ""},
    {101, 2, ""},
    {102, 2, ""},
    {103, 2, ""},
    {200, 3, ""},
    {201, 4, ""},
    {300, 3, ""},
    {301, 3, ""},
    {302, 3, ""},
    {303, 3, ""},
    {400, 4, ""},
    {401, 4, ""},
    {402, 4, ""},
    {403, 4, ""},
    {404, 4, ""},
    {405, 4, ""},
    {406, 4, ""},
    {407, 4, ""},
    {500, 5, ""},
    {501, 5, R"(,"firstx":0,"firsty":30,"lastx":100,"lasty":30,"ox":50,"oy":30,"r":50,"side":5)"},
    {600, 2, R"(,"ox":50,"oy":30,"r":30.5)"},
    {601, 2, R"(,"ox":50,"oy":30)"},
    {602, 2, R"(,"ox":50,"oy":0,"r":50)"},
    {603, 3, R"(,"ox":0,"oy":0,"r":100,"lbx":0,"lby":0,"rtx":100,"rty":100)"},
    {700, 4, ""},
    {701, 4, ""},
    {702, 4, ""},
    {703, 4, ""},
    {704, 4, ""},
    {705, 2, R"(,"ox":50,"oy":30,"r":30)"},
    {706, 4, ""},
    {707, 4, ""},
    {708, 4, ""},
    {900, 4, R"(,"list":[{"type":101,"pts":[0,0,40,0],"w":40,"h":0,"x":5,"y":6}])"},
    {604, 3, R"(,"ox":0,"oy":0,"r":100,"lbx":0,"lby":0,"rtx":100,"rty":100)"},
    {800, 4,
     R"(,"UnitPos":-2,"UnitValue":0.1,"ShowScale":1,"ox":50,"oy":30,"func":[{"cr":"248,111,117","exp":"x^2"}])"},
};

class DrawObjectRecord : public ::testing::Test, public HostFixture {};

TEST_F(DrawObjectRecord, EveryKindReadsBackWhatItWrote) {
    for (const Kind& kind : kKinds) {
        int code = kind.code;
        CTTDrawObjectBase* first = read(record(code, kind.points, kind.members));
        ASSERT_NE(first, nullptr) << code;
        // The comparison is between the first and second written texts, not with the input,
        // because writing may format numbers differently or add members the input left out.
        std::string text = written(first);
        CTTDrawObjectBase* second = read(text);
        ASSERT_NE(second, nullptr) << code;
        EXPECT_EQ(written(second), text) << code;
        EXPECT_EQ(second->type, code);
        EXPECT_EQ(second->state, CTTDrawObjectBase::kCreated);
        EXPECT_TRUE(second->broken);
        EXPECT_EQ(second->lineColor, 5004);
        EXPECT_EQ(second->fillColor, 6003);
        EXPECT_FLOAT_EQ(second->getRotation(), 30.5f);
    }
}

TEST_F(DrawObjectRecord, MembersComeInOrderWithIntegralNumbersPlain) {
    // The record has no ax or ay, so half the size is used: 100.25 / 2 = 50.125 and 0. Fractions
    // are written with six decimals and whole numbers with none; the absent bl, f and fc come out
    // as 0.
    CTTDrawObjectBase* line = read(R"({"type":101,"pts":[0,0,100.25,0],"w":100.25,"h":0,"lc":5003,"ro":0})");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(written(line),
              "{\"type\":101,\"pts\":[0,0,100.250000,0],\"ax\":50.125000,\"ay\":0,\"w\":100.250000,"
              "\"h\":0,\"bl\":0,\"lc\":5003,\"f\":0,\"fc\":0,\"ro\":0}");
}

TEST_F(DrawObjectRecord, OddPointListsLoseTheirLastValueAndFactorsScaleEachAxis) {
    // Five values make two points, and the unpaired 99 is dropped without refusing the record.
    CTTDrawObjectBase* line = read(R"({"type":100,"pts":[0,0,40,20,99],"w":40,"h":20})");
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_TRUE(near(line->points[1], CCPoint(40, 20)));

    // The factor 2 applies to x alone: the point (40, 20) becomes (80, 20), and the width doubles
    // with it while the height stays.
    CTTDrawObjectBase* scaled = read(R"({"type":100,"pts":[0,0,40,20],"w":40,"h":20})", 2, 1);
    ASSERT_NE(scaled, nullptr);
    EXPECT_TRUE(near(scaled->points[1], CCPoint(80, 20)));
    EXPECT_FLOAT_EQ(scaled->getContentSize().width, 80);
    EXPECT_FLOAT_EQ(scaled->getContentSize().height, 20);
}

TEST_F(DrawObjectRecord, RecordsTheObjectCannotBeMadeFromAreRefused) {
    std::string huge = "{\"type\":100,\"pts\":[";
    // The 4098 values make 2049 points. Each is an ordinary 1, so it is the length of the list
    // that sets this record apart.
    for (int i = 0; i < 4098; ++i) {
        huge += (i ? ",1" : "1");
    }
    huge += "]}";
    // The rows go from a missing, unknown or wrongly typed kind, through bad point lists and too
    // few points for the kind, to sizes and radii out of range. Kind 300, for instance, needs
    // three points and gets two, and 501 is refused with 2 sides as well as with 101.
    const std::string cases[] = {
        R"({"type":799,"pts":[0,0,10,10]})",
        R"({"type":"100","pts":[0,0,10,10]})",
        R"({"pts":[0,0,10,10]})",
        R"({"type":100})",
        R"({"type":100,"pts":"0,0,10,10"})",
        R"({"type":100,"pts":[0,0,"10",10]})",
        R"({"type":100,"pts":[]})",
        R"({"type":100,"pts":[0,0]})",
        R"({"type":300,"pts":[0,0,10,10]})",
        R"({"type":400,"pts":[0,0,10,10,20,0]})",
        R"({"type":100,"pts":[0,0,2000000,10]})",
        R"({"type":100,"pts":[0,0,10,10],"w":-5,"h":10})",
        R"({"type":100,"pts":[0,0,10,10],"ro":"up"})",
        R"({"type":100,"pts":[0,0,10,10],"ax":1e300})",
        R"({"type":501,"pts":[0,0,10,10,20,0],"side":2,"r":5})",
        R"({"type":501,"pts":[0,0,10,10,20,0],"side":101,"r":5})",
        R"({"type":600,"pts":[0,0,10,10],"r":2000000})",
        R"({"type":600,"pts":[0,0,10,10],"r":-3})",
        R"({"type":603,"pts":[0,0,10,10],"r":5})",
        huge,
    };
    for (const std::string& c : cases) {
        EXPECT_EQ(read(c), nullptr) << c.substr(0, 80);
    }
    // The record holds ordinary values here; the scale factor is what is not finite.
    EXPECT_EQ(read(R"({"type":100,"pts":[0,0,10,10]})", std::numeric_limits<float>::infinity(), 1), nullptr);
}

TEST_F(DrawObjectRecord, ObjectsWithNumbersThatAreNotFiniteAreLeftOut) {
    CTTDrawObjectBase* line = read(R"({"type":100,"pts":[0,0,40,20],"w":40,"h":20})");
    ASSERT_NE(line, nullptr);
    // JSON has no way to write NaN, so the value is put into the object after reading. Writing
    // must then fail instead of producing text that cannot be read back.
    line->points[0].x = std::numeric_limits<float>::quiet_NaN();
    vqJson json;
    EXPECT_FALSE(line->WriteJson(&json, nullptr));
}

TEST_F(DrawObjectRecord, AngleLabelsKeepTheirLetter) {
    CTTDrawObjectAngleNo::ResetLetterCounter();
    CTTDrawObjectBase* label = read(record(201, 4, ",\"letter\":\"Q\""));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(static_cast<CTTDrawObjectAngleNo*>(label)->letter, 'Q');
    EXPECT_NE(written(label).find("\"letter\":\"Q\""), std::string::npos);
    // Reading Q did not use up a letter: the counter still stands at A for the next label, where
    // it would otherwise have moved on to B.
    auto* unnamed = static_cast<CTTDrawObjectAngleNo*>(read(record(201, 4)));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->letter, 'A') << "a record without a letter takes the counter's next";
}

TEST(DrawObjectFactory, EveryKindHasItsCapabilities) {
    // This test has no fixture, so it sets up the engine itself before any object is created.
    vqtest::EngineHarness harness;
    struct Case {
        int code;
        int flags;
    };
    // Flags are compared whole, so an extra capability fails as surely as a missing one. Kinds 100
    // and 402 differ by the bit 0x80, and 401 lacks the lowest bit that 402 has.
    const Case cases[] = {{1, 0x18},   {100, 0x79}, {103, 0x79}, {200, 0x79}, {201, 0x5A}, {300, 0xF9},
                          {303, 0xF9}, {400, 0xF9}, {401, 0xF8}, {402, 0xF9}, {407, 0xF9}, {500, 0xF9},
                          {501, 0xF8}, {600, 0xF9}, {603, 0x79}, {604, 0xF9}, {700, 0x78}, {701, 0x79},
                          {705, 0x79}, {708, 0x79}, {900, 0x10}};
    for (const Case& c : cases) {
        CTTDrawObjectBase* object = CreateDrawObject(c.code);
        ASSERT_NE(object, nullptr) << c.code;
        EXPECT_EQ(object->flags, c.flags) << c.code;
        EXPECT_EQ(object->type, c.code);
        EXPECT_EQ(object->state, CTTDrawObjectBase::kCreating);
        EXPECT_EQ(object->lineColor, 5005) << "no colour in the settings";
        EXPECT_EQ(object->fillColor, 5006);
    }
    EXPECT_TRUE(CreateDrawObject(103)->broken);
    EXPECT_FALSE(CreateDrawObject(100)->broken);
    // Most of these codes lie just outside a run of valid ones, such as 104 after 103 or 408 after
    // 407, and must give null instead of a neighbouring kind.
    for (int code : {0, 2, 99, 104, 202, 304, 408, 502, 605, 799, 901, -1}) {
        EXPECT_EQ(CreateDrawObject(code), nullptr) << code;
    }
}

// Counts the rebuilds that reach their end.
class CountingLine : public CTTDrawObjectLine {
public:
    bool AfterRedraw() override {
        ++rebuilds;
        return true;
    }
    int rebuilds = 0;
};

TEST_F(DrawObjectRecord, CopiesRefitsAndDeferredRebuilds) {
    CTTDrawObjectBase* source = read(R"({"type":101,"pts":[0,0,40,20],"w":40,"h":20})");
    ASSERT_NE(source, nullptr);
    host->Adopt(source);
    // The source is selected before copying to show that selection stays behind while the written
    // form is the same.
    source->SetSelected(true);
    CTTDrawObjectBase* copy = CreateDrawObject(101);
    ASSERT_TRUE(copy->CopyFrom(*source));
    EXPECT_FALSE(copy->selected);
    EXPECT_EQ(copy->points.size(), 2u);
    EXPECT_EQ(written(copy), written(source));

    CTTDrawObjectBase* line = CreateDrawObject(100);
    host->Adopt(line);
    // The x values run from -10 to 30 and the y values from 5 to 25, which gives a 40 x 20 frame.
    // UpdateFrame shifts the points by (10, -5) so the smallest become 0, and moves the node to
    // match, so their world positions do not change.
    line->points = {CCPoint(-10, 5), CCPoint(30, 25)};
    line->UpdateFrame();
    EXPECT_FLOAT_EQ(line->getContentSize().width, 40);
    EXPECT_FLOAT_EQ(line->getContentSize().height, 20);
    EXPECT_TRUE(near(line->points[0], CCPoint(0, 0)));
    EXPECT_TRUE(near(line->points[1], CCPoint(40, 20)));
    EXPECT_TRUE(near(line->convertToWorldSpace(line->points[0]), CCPoint(-10, 5)));
    EXPECT_TRUE(near(line->convertToWorldSpace(line->points[1]), CCPoint(30, 25)));

    CountingLine* counting = vqCreateDrawObject<CountingLine>();
    host->Adopt(counting);
    counting->deferRebuild = true;
    // With deferRebuild set, the three requests only leave a note for a later frame, and they are
    // answered by one rebuild, not three.
    counting->Redraw(false);
    counting->Redraw(false);
    counting->Redraw(false);
    EXPECT_EQ(counting->rebuilds, 0);
    harness.step();
    harness.step();
    EXPECT_EQ(counting->rebuilds, 1);
    // Passing true rebuilds within the call even though deferRebuild is still set.
    counting->Redraw(true);
    EXPECT_EQ(counting->rebuilds, 2);
}

}  // namespace
