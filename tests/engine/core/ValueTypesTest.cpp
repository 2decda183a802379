/*
 * Checks the engine's value types, its reference-counted containers and strings, and its log hooks
 * by calling them directly and comparing the results. Tests built on the Containers fixture get a
 * new harness each, since gtest constructs the fixture again for every test, while the plain ones
 * run without it. The container tests follow retain counts to see who holds an object. The log
 * tests install sinks that write into local lists, and take them out again before the lists are
 * compared.
 */
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCSet.h"
#include "engine/core/CCString.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

struct ContainsCase {
    CCPoint point;
    bool inside;
};

// The far edges are 10 + 100 = 110 and 20 + 50 = 70, so (110, 70) is still inside while (110.1,
// 20) is not.
TEST(Rect, ContainsItsEdgesAndNothingOutside) {
    const CCRect rect(10, 20, 100, 50);
    const ContainsCase cases[] = {
        {{10, 20}, true},     {{110, 70}, true},     {{60, 45}, true},     {{9.9f, 45}, false},
        {{60, 70.1f}, false}, {{110.1f, 20}, false}, {{60, 19.9f}, false},
    };
    for (const ContainsCase& c : cases) {
        EXPECT_EQ(rect.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(Rect, IntersectionIsTheOverlapOrZero) {
    const CCRect a(0, 0, 100, 100);
    // The overlap runs from (50, 60) to the first box's corner (100, 100), which leaves 50 by 40.
    EXPECT_EQ(a.intersection(CCRect(50, 60, 100, 100)), CCRect(50, 60, 50, 40));
    EXPECT_EQ(a.intersection(CCRect(200, 0, 10, 10)), CCRect());
    EXPECT_FALSE(a.intersectsRect(CCRect(200, 0, 10, 10)));
    EXPECT_TRUE(a.intersectsRect(CCRect(100, 100, 10, 10))) << "touching corners count";
}

TEST(AffineTransform, InverseUndoesAndSingularGivesIdentity) {
    CCAffineTransform t = CCAffineTransformScale(
        CCAffineTransformRotate(CCAffineTransformMake(1, 0, 0, 1, 30, -5), 0.7f), 2, 3);
    CCPoint p(12, 34);
    // Going through t and then its inverse must give the start point back; float rounding is why
    // the checks allow 1e-3.
    CCPoint back = CCPointApplyAffineTransform(CCPointApplyAffineTransform(p, t), CCAffineTransformInvert(t));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    // The determinant is 0 here, so no inverse exists, and the shift of 5, 5 must not show in the
    // identity that comes back.
    CCAffineTransform flat = CCAffineTransformInvert(CCAffineTransformMake(0, 0, 0, 0, 5, 5));
    EXPECT_TRUE(CCAffineTransformEqualToTransform(flat, CCAffineTransformIdentity));
}

class Containers : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
};

int byValueDescending(const void* a, const void* b) {
    // The arguments point at array slots that hold CCString pointers, hence the extra dereference.
    // A negative result puts a first: for 9 against 3 it is 3 - 9 = -6, so larger values lead.
    const auto* x = *static_cast<CCString* const*>(a);
    const auto* y = *static_cast<CCString* const*>(b);
    return y->intValue() - x->intValue();
}

TEST_F(Containers, ArrayRetainsWhatItHoldsAndSortsWithACComparator) {
    CCArray* array = CCArray::create();
    CCString* one = CCString::create("1");
    array->addObject(one);
    array->addObject(CCString::create("3"));
    array->insertObject(CCString::create("2"), 1);
    // Index 100 is far past the three objects held; the object must still be kept, as the sorted
    // list below shows.
    array->insertObject(CCString::create("9"), 100);
    // One reference comes from creation, the other is the array's.
    EXPECT_EQ(one->retainCount(), 2u);
    EXPECT_EQ(array->objectAtIndex(99), nullptr);

    array->sortArray(byValueDescending);
    std::vector<std::string> order;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(array, object) {
        order.push_back(static_cast<CCString*>(object)->getCString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"9", "3", "2", "1"}));

    array->removeObject(one);
    EXPECT_EQ(one->retainCount(), 1u);
    EXPECT_EQ(array->indexOfObject(one), CC_INVALID_INDEX);
    // Three objects are left, so the result is 6. Source and target are the same array, and a loop
    // that reread the growing count would not end.
    array->addObjectsFromArray(array);
    EXPECT_EQ(array->count(), 6u) << "appending an array to itself copies it once";
}

TEST_F(Containers, SetHoldsEachObjectOnce) {
    CCSet* set = CCSet::create();
    CCString* text = CCString::create("x");
    set->addObject(text);
    set->addObject(text);
    EXPECT_EQ(set->count(), 1u);
    // The second add must not retain again, or the single removal below would leave a reference
    // behind.
    EXPECT_EQ(text->retainCount(), 2u);
    set->removeObject(text);
    EXPECT_EQ(text->retainCount(), 1u);
    EXPECT_EQ(set->anyObject(), nullptr);
}

TEST_F(Containers, StringsFormatAtAnyLengthAndStayWritable) {
    std::string longText(5000, 'a');
    CCString* s = CCString::createWithFormat("%s-%d", longText.c_str(), 42);
    EXPECT_EQ(std::string(s->getCString()), longText + "-42");
    // intValue() has to read the string as it is now, not a number kept from creation.
    s->m_sString = "17";
    EXPECT_EQ(s->intValue(), 17);
    EXPECT_TRUE(CCString::create("true")->boolValue());
    EXPECT_FALSE(CCString::create("0")->boolValue());
}

TEST(EngineLog, GoesToTheInstalledSinkWhole) {
    std::vector<std::string> lines;
    // Both sinks capture local lists by reference, so they have to be reset before the test
    // returns; a later log call would otherwise write to a dead list.
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    std::vector<std::string> boxes;
    engine::setMessageBoxSink(
        [&boxes](const std::string& text, const std::string& title) { boxes.push_back(title + ":" + text); });
    std::string longText(3000, 'z');
    CCLog("count=%d %s", 3, longText.c_str());
    CCMessageBox("driver too old", "Error");
    engine::setLogSink(nullptr);
    engine::setMessageBoxSink(nullptr);
    // A single entry shows that the 3008 characters arrived in one call, neither split nor cut.
    EXPECT_EQ(lines, (std::vector<std::string>{"count=3 " + longText}));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error:driver too old"}));
}

// A developer's line is logged in a debug build only; a release build's console keeps the plain lines.
TEST(EngineLog, DetailLinesAreLoggedOnlyInADebugBuild) {
    std::vector<std::string> console;
    engine::setLogSink([&console](const std::string& line) { console.push_back(line); });
    CCLogDetail("DPI: %d", 206);
    CCLog("server reached");
    engine::setLogSink(nullptr);
#ifdef NDEBUG
    EXPECT_EQ(console, (std::vector<std::string>{"server reached"}));
#else
    EXPECT_EQ(console, (std::vector<std::string>{"DPI: 206", "server reached"}));
#endif
}

}  // namespace
