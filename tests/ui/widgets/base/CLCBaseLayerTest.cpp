/*
 * Checks two jobs of CLCBaseLayer: keeping a native view in step with the control that hosts it,
 * and drawing border lines. The native view tests compare text records of the platform calls,
 * which TakeCalls empties between steps, and feed messages back through DispatchNativeViewEvent.
 * The border tests look at the same lines twice, first as the primitives handed to a recording
 * renderer and then as pixels of a rendered frame.
 */
#include "ui/widgets/base/CLCBaseLayer.h"

#include "base/vqJson.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNativeViews.h"
#include "tests/engine/core/RecordingRenderer.h"
#include "tests/engine/gl/RenderFixture.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// A bare control that counts the messages of its native view.
class HostControl : public CLCBase {
public:
    CREATE_FUNC(HostControl);
    bool OnNativeViewEvent(vqJson* message) override {
        // An absent "what" is recorded as an empty string, so a delivered message still counts.
        messages.push_back(message->getString("what", ""));
        return true;
    }
    std::vector<std::string> messages;
};

using Calls = std::vector<std::string>;

class NativeViewHost : public UiSceneTest {
protected:
    HostControl* Host(cocos2d::CCNode* parent, CCPoint at, CCSize size) {
        HostControl* host = HostControl::create();
        // Reaches the platform as the view's kind, "kind=4" in the create call.
        host->typeCode = 4;
        host->setPosition(at);
        host->setContentSize(size);
        parent->addChild(host);
        return host;
    }
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> calls;
        // Swapping leaves the record empty, so the next expectation sees just the calls made since
        // this one.
        calls.swap(platform.calls);
        return calls;
    }

    vqtest::FakeScreenApp app;
    vqtest::RecordingNativeViews platform;
};

TEST_F(NativeViewHost, KeepsTheViewInStepWithItsPlaceOnTheScene) {
    HostControl* host = Host(scene, {10, 20}, {30, 40});
    host->retain();
    ASSERT_TRUE(host->CreateNativeView());
    // Top-down: 1920 - (20 + 40).
    EXPECT_EQ(TakeCalls(), (Calls{"create view1 parent= kind=4 10,1860 30x40", "opacity view1 255"}));
    // A second request succeeds but makes no new view: the next check finds no call.
    EXPECT_TRUE(host->CreateNativeView());
    harness.step();
    EXPECT_EQ(TakeCalls(), Calls{}) << "nothing moved since the view was made";

    host->setPosition({50, 20});
    harness.step();
    EXPECT_EQ(TakeCalls(), Calls{"rect view1 50,1860 30x40"});
    host->setPosition({50, 20});
    harness.step();
    EXPECT_EQ(TakeCalls(), Calls{}) << "a move to the same place";
    host->setContentSize({30, 60});
    harness.step();
    // The control grows upwards from y 20, so the view's top moves: 1920 - (20 + 60) = 1840.
    EXPECT_EQ(TakeCalls(), Calls{"rect view1 50,1840 30x60"});

    // Leaving the scene hides the view with opacity 0 and keeps it; entering again brings back the
    // 128 set here, not the first 255. The test's own reference keeps the host alive in between.
    host->SetNativeViewAlpha(128);
    host->removeFromParentAndCleanup(false);
    scene->addChild(host);
    EXPECT_EQ(TakeCalls(), (Calls{"opacity view1 128", "opacity view1 0", "opacity view1 128"}));

    host->removeFromParentAndCleanup(true);
    // Drops the last reference. The view is hidden when the host leaves the scene and released
    // when the host is destroyed.
    host->release();
    EXPECT_EQ(TakeCalls(), (Calls{"opacity view1 0", "release view1"}));
    // The last argument is the length of the text in bytes, 14 here.
    EXPECT_TRUE(CLCBaseLayer::DispatchNativeViewEvent(400, "{\"id\":\"view1\"}", 14))
        << "a destroyed host's message is consumed, not delivered";
}

TEST_F(NativeViewHost, AHostInsideAHostNeverPushesItsRectangle) {
    HostControl* outer = Host(scene, {0, 0}, {200, 200});
    ASSERT_TRUE(outer->CreateNativeView());
    HostControl* inner = Host(outer, {10, 10}, {50, 50});
    ASSERT_TRUE(inner->CreateNativeView());
    // Drops the create calls, so that a rectangle call would stand out.
    TakeCalls();
    inner->setPosition({20, 20});
    // An extra visit besides the one in the step: neither sends a rectangle for the moved inner
    // host.
    inner->visit();
    harness.step();
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(platform.made, 2);
}

TEST_F(NativeViewHost, AHostThatGotNoViewStaysAPlainControl) {
    // The platform gives no view, so CreateNativeView fails and leaves no rectangle behind.
    platform.refuse = true;
    HostControl* host = Host(scene, {0, 0}, {100, 100});
    EXPECT_FALSE(host->CreateNativeView());
    EXPECT_FALSE(host->HostsNativeView());
    EXPECT_FALSE(host->nativeViewRect);
    // An empty id must not match a host that has no view: the message is consumed but nobody gets
    // it.
    EXPECT_TRUE(CLCBaseLayer::DispatchNativeViewEvent(400, "{\"id\":\"\"}", 9));
    EXPECT_TRUE(host->messages.empty());
}

TEST_F(NativeViewHost, HandsReturnedMessagesToTheHostTheyName) {
    HostControl* first = Host(scene, {0, 0}, {10, 10});
    HostControl* second = Host(scene, {0, 0}, {10, 10});
    ASSERT_TRUE(first->CreateNativeView());
    ASSERT_TRUE(second->CreateNativeView());
    // A message of kind 400 is consumed once its text parses, even when the id is unknown, a
    // number or absent. Text that doesn't parse, and another kind, are reported as not consumed.
    struct Case {
        int kind;
        std::string data;
        bool consumed;
    } cases[] = {
        {400, R"({"id":"view2","what":"tap"})", true},
        {400, R"({"id":"view9","what":"lost"})", true},
        {400, R"({"id":7,"what":"number"})", true},
        {400, R"({"what":"no id"})", true},
        {400, "not json", false},
        {400, "", false},
        {401, R"({"id":"view1","what":"other kind"})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            CLCBaseLayer::DispatchNativeViewEvent(c.kind, c.data.c_str(), static_cast<int>(c.data.size())),
            c.consumed)
            << c.data;
    // The one message naming view1 came with kind 401, so the first host hears nothing.
    EXPECT_TRUE(first->messages.empty());
    EXPECT_EQ(second->messages, std::vector<std::string>{"tap"});
}

// A blue control with red border lines.
CLCBase* BorderedControl(CCPoint at, CCSize size, int sides, int width, float insetX, float insetY) {
    CLCBase* control = HostControl::create();
    control->setPosition(at);
    control->setContentSize(size);
    control->setColor({0, 0, 255});
    control->setOpacity(255);
    control->borderEnabled = true;
    control->borderColor = {255, 0, 0};
    // A set of bits: 1 is the top and 4 the left; 2 and 8 together are the bottom and the right.
    // So 5 is top and left, and 15 is all four.
    control->borderSides = sides;
    control->borderWidth = width;
    control->borderInsetX = insetX;
    control->borderInsetY = insetY;
    return control;
}

// The border lines a control asks the renderer for, after its colour quad.
class BorderLineCalls : public enginetest::RecordingSceneTest {
protected:
    vqtest::FakeScreenApp app;
};

TEST_F(BorderLineCalls, SitHalfTheirWidthInsideTheEdgesInTheOrderTopLeftBottomRight) {
    using Line = std::pair<CCPoint, CCPoint>;
    // With no insets and a width of 3, the top line runs at 70 - 1.5 = 68.5 and the left one at 10
    // + 1.5 = 11.5. With insets 5 and 4 and a width of 2, the top line runs at 70 - 4 - 1 = 65,
    // from x 10 + 5 = 15 to 110 - 5 = 105.
    struct Case {
        const char* what;
        int sides, width;
        float insetX, insetY;
        std::vector<Line> lines;  // world space, the control at (10, 20), 100 x 50
    } cases[] = {
        {"top and left, 3 wide", 5, 3, 0, 0, {{{10, 68.5f}, {110, 68.5f}}, {{11.5f, 20}, {11.5f, 70}}}},
        {"every side",
         15,
         2,
         0,
         0,
         {{{10, 69}, {110, 69}}, {{11, 20}, {11, 70}}, {{10, 21}, {110, 21}}, {{109, 20}, {109, 70}}}},
        {"insets shorten and move them inwards",
         15,
         2,
         5,
         4,
         {{{15, 65}, {105, 65}}, {{16, 24}, {16, 66}}, {{15, 25}, {105, 25}}, {{104, 24}, {104, 66}}}},
        {"no side", 0, 3, 0, 0, {}},
    };
    for (const Case& c : cases) {
        CLCBase* control = BorderedControl({10, 20}, {100, 50}, c.sides, c.width, c.insetX, c.insetY);
        scene->addChild(control);
        engine.step();
        // The colour fill is one quad, even when no side has a line.
        EXPECT_EQ(renderer->quads.size(), 1u) << c.what;
        ASSERT_EQ(renderer->primitives.size(), c.lines.size()) << c.what;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const enginetest::DrawnPrimitive& line = renderer->primitives[i];
            ASSERT_EQ(line.points.size(), 2u) << c.what;
            EXPECT_EQ(line.points[0], c.lines[i].first) << c.what << " line " << i;
            EXPECT_EQ(line.points[1], c.lines[i].second) << c.what << " line " << i;
            EXPECT_FLOAT_EQ(line.size, static_cast<float>(c.width)) << c.what;
            EXPECT_FLOAT_EQ(line.color.r, 1) << c.what;
            EXPECT_FLOAT_EQ(line.color.a, 1) << c.what;
        }
        EXPECT_EQ(renderer->drawCalls(), 1 + c.lines.size() + 1)
            << c.what << ": the quad, the lines and the control's own count";
        // The next case must find an empty scene, or its counts would include this control.
        control->removeFromParentAndCleanup(true);
    }
}

// Border lines drawn by the GL renderer over a blue 100x100 control at (10, 10) in a 128x128 frame.
class BorderLines : public render_test::SceneRenderTest {
protected:
    vqtest::FakeScreenApp app;
};

TEST_F(BorderLines, DrawOnTheChosenSidesInsideTheBox) {
    using render_test::kBlue;
    using render_test::kRed;
    struct Probe {
        int x, y;
        render_test::Rgba color;
    };
    struct Case {
        const char* what;
        int sides, width;
        float insetX, insetY;
        std::vector<Probe> probes;  // frame coordinates
    } cases[] = {
        {"top and left, 4 wide",
         5,
         4,
         0,
         0,
         {{60, 108, kRed},
          {60, 106, kRed},
          {60, 104, kBlue},
          {12, 60, kRed},
          {13, 60, kRed},
          {16, 60, kBlue},
          {60, 12, kBlue},
          {108, 60, kBlue}}},
        {"bottom and right",
         10,
         4,
         0,
         0,
         {{60, 12, kRed}, {108, 60, kRed}, {60, 108, kBlue}, {12, 60, kBlue}}},
        {"top with insets",
         1,
         4,
         20,
         10,
         {{60, 98, kRed}, {60, 108, kBlue}, {20, 98, kBlue}, {100, 98, kBlue}, {60, 94, kBlue}}},
        {"left with insets",
         4,
         4,
         20,
         10,
         {{32, 60, kRed}, {12, 60, kBlue}, {32, 15, kBlue}, {32, 105, kBlue}}},
    };
    for (const Case& c : cases) {
        CLCBase* control = BorderedControl({10, 10}, {100, 100}, c.sides, c.width, c.insetX, c.insetY);
        scene->addChild(control);
        cocos2d::image::Pixels pixels = frame();
        // Compared with a tolerance, not byte for byte.
        for (const Probe& p : c.probes)
            EXPECT_TRUE(render_test::near(render_test::pixelAt(pixels, p.x, p.y), p.color))
                << c.what << " at " << p.x << "," << p.y;
        control->removeFromParentAndCleanup(true);
    }
}

}  // namespace
