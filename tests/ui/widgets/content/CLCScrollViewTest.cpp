/*
 * Builds scroll areas from widget JSON and checks how their content is sized, placed, scrolled and
 * tied to the mouse wheel. The fixture wraps a list of boxes in a 100 x 100 area, turns it into a
 * control and puts it in the scene; the tests then look at the inner scroll view, whose container
 * holds the children. A recording platform takes the wheel registrations so that they can be read
 * back. The last test makes the control from a content item instead, which leaves it without an
 * inner scroll view.
 */
#include "ui/widgets/content/CLCScrollView.h"

#include "base/vqJson.h"
#include "engine/core/ui/GUIReader.h"
#include "runtime/CPlatformInterface.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/vqScrollView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::extension::CCScrollView;
namespace ui = cocos2d::ui;

namespace {

class ScrollViewTest : public UiSceneTest {
protected:
    // A 100 x 100 "ScrollView" widget at (0, 0) holding the given widgets.
    CLCScrollView* FromWidget(const std::string& children, int direction = 1) {
        // The children are pasted in as ready JSON text, so an empty string gives an empty list.
        // The root is named "area&1", yet a lookup of "area" finds it.
        const std::string json =
            R"({"version":1,"designSize":[1080,1920],"root":{"kind":"ScrollView","name":"area&1","pos":[0,0],)"
            R"("anchor":[0,0],"size":[100,100],"direction":)" +
            std::to_string(direction) + R"(,"children":[)" + children + "]}}";
        ui::Widget* widget = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        EXPECT_NE(widget, nullptr);
        auto* view = dynamic_cast<CLCScrollView*>(CLCBase::CreateFromWidget(CCPoint(0, 0), widget));
        EXPECT_NE(view, nullptr);
        // The EXPECTs above do not end the test, so null can be returned; callers check the result
        // with ASSERT_NE.
        if (view)
            scene->addChild(view);
        return view;
    }
    static std::string Box(const char* name, int x, int y, int w, int h) {
        return std::string(R"({"kind":"Layout","name":")") + name + R"(","pos":[)" + std::to_string(x) + "," +
               std::to_string(y) + R"(],"anchor":[0,0],"size":[)" + std::to_string(w) + "," +
               std::to_string(h) + "]}";
    }

    vqtest::FakeScreenApp app;
    vqtest::RecordingPlatform wheel;
    // Declared after the platform it refers to, so it is destroyed first and the service does not
    // outlive its object.
    vqtest::ScopedService<CPlatformInterface> wheelRegistered{wheel};
};

// The content covers the box around the children but is no smaller than the view, and a box that
// starts below 0 is shifted to 0. In the wide case x runs from -20 to 300: the width is 320 and
// 250 moves to 270. In the tall case y runs from -50 to 200: the height is 250 and 100 moves to
// 150.
TEST_F(ScrollViewTest, FitsItsContentToTheBoxOfItsChildren) {
    struct Case {
        const char* what;
        std::string children;
        CCSize content;
        std::vector<CCPoint> placed;
    } cases[] = {
        {"inside the view",
         Box("a", 10, 10, 20, 30) + "," + Box("b", 40, 20, 20, 20),
         {100, 100},
         {{10, 10}, {40, 20}}},
        {"wider than the view",
         Box("a", -20, 0, 100, 50) + "," + Box("b", 250, 0, 50, 50),
         {320, 100},
         {{0, 0}, {270, 0}}},
        {"taller than the view",
         Box("a", 0, -50, 10, 10) + "," + Box("b", 0, 100, 10, 100),
         {100, 250},
         {{0, 0}, {0, 150}}},
        {"no children", "", {100, 100}, {}},
    };
    for (const Case& c : cases) {
        CLCScrollView* view = FromWidget(c.children);
        ASSERT_NE(view, nullptr) << c.what;
        EXPECT_EQ(view->scrollView->getContentSize(), c.content) << c.what;
        cocos2d::CCArray* items = view->GetItems();
        // A container without children may give a null array, which counts as 0 here.
        ASSERT_EQ(items ? items->count() : 0u, c.placed.size())
            << c.what << ": the children sit in the container";
        for (size_t i = 0; i < c.placed.size(); ++i) {
            auto* child = static_cast<CCNode*>(items->objectAtIndex(static_cast<unsigned>(i)));
            EXPECT_EQ(child->getPosition(), c.placed[i]) << c.what << " child " << i;
        }
        // With y growing upwards, the top is in view at view height minus content height: 100 -
        // 250 = -150 in the tall case.
        EXPECT_EQ(view->scrollView->getContentOffset(), ccp(0, 100 - c.content.height))
            << c.what << ": at the top";
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, FindsControlsInsideItsContainerAndTakesNewChildrenThere) {
    CLCScrollView* view = FromWidget(Box("inner", 0, 0, 10, 10));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->FindByName("area"), view);
    CLCBase* inner = view->FindByName("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), view->scrollView->getContainer());
    CCNode* added = CCNode::create();
    view->addChild(added, 3);
    EXPECT_EQ(added->getParent(), view->scrollView->getContainer());
    EXPECT_EQ(added->getZOrder(), 3);
    EXPECT_EQ(view->FindByName("nothing"), nullptr);
}

TEST_F(ScrollViewTest, ScrollsToTheTopAndTheEndOfItsContent) {
    struct Case {
        const char* what;
        int direction;
        CCSize content;
        CCPoint top, end;
    } cases[] = {
        {"vertical", 1, {100, 300}, {0, -200}, {0, 0}},
        {"horizontal, wider", 2, {300, 100}, {0, 0}, {-200, 0}},
        {"horizontal, narrower", 2, {80, 100}, {0, 0}, {7, 0}},
    };
    for (const Case& c : cases) {
        CLCScrollView* view = FromWidget("", c.direction);
        ASSERT_NE(view, nullptr);
        view->scrollView->setContentSize(c.content);
        view->ScrollToTop(false);
        EXPECT_EQ(view->scrollView->getContentOffset(), c.top) << c.what;
        // Moves the content off both ends first, so that ScrollToEnd has something to change.
        // Content 80 wide in a view of 100 has no end to scroll to, and the 7 is still there
        // afterwards; in the vertical case x returns to 0.
        view->scrollView->getContainer()->setPosition(ccp(7, 0));
        view->ScrollToEnd(false);
        const CCPoint end = view->scrollView->getContentOffset();
        EXPECT_EQ(end, c.end) << c.what << (c.end.x == 7 ? ": left where it was" : "");
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, TakesTheWheelUntilItIsDestroyed) {
    CLCScrollView* view = FromWidget("");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(wheel.wheelCalls, std::vector<std::string>{"register 1"});
    EXPECT_EQ(wheel.wheelViews, (std::map<CCScrollView*, int>{{view->scrollView, 1}}));
    view->removeFromParent();
    // The autorelease pool can hold the node until the frame ends, so a frame runs before the
    // registration is checked.
    harness.step();
    EXPECT_TRUE(wheel.wheelViews.empty());
}

// With no inner scroll view, the area itself becomes the parent of added children, and fitting and
// scrolling have to cope with the null pointer.
TEST_F(ScrollViewTest, AContentItemMakesAnEmptyAreaThatHoldsItsOwnChildren) {
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":26})"));
    auto* view = dynamic_cast<CLCScrollView*>(CLCBase::CreateFromJson(&item, 300));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->scrollView, nullptr);
    view->SetSize({300, 100});
    EXPECT_EQ(view->GetSize(), CCSize(300, 100));
    CCNode* added = CCNode::create();
    view->addChild(added);
    EXPECT_EQ(added->getParent(), view);
    view->FitContent();
    view->ScrollToTop(false);
    view->ScrollToEnd(false);
    EXPECT_EQ(view->GetTouchViewRect().size, CCSize());
    EXPECT_TRUE(wheel.wheelCalls.empty()) << "nothing to scroll";
}

}  // namespace
