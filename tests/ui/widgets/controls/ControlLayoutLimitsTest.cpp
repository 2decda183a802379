/*
 * Builds several kinds of list and button controls with a thousand items each in almost no width,
 * and checks that the content size and each child's position stay finite. A table pairs a name for
 * failure messages with a function that makes the control, and one loop then configures, builds,
 * measures, steps and removes each in turn. There is no timer, so a layout that never ended would
 * show as a hanging test.
 */
#include "engine/core/CCLayer.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCMultiButton.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCStdButtonList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class ControlLayoutLimitsTest : public UiSceneTest {
protected:
    vqtest::FakeScreenApp app;
};

// A thousand empty items in controls of no width lay out in finite time and at finite places.
TEST_F(ControlLayoutLimitsTest, AThousandItemsOfNoWidthLayOutInAControlOfNoWidth) {
    // Being constexpr, the count can be read inside the lambdas below without a capture.
    constexpr int kItems = 1000;
    struct Case {
        const char* what;
        std::function<CLCBase*()> make;
    } cases[] = {
        {"multi-node button",
         [] {
             CLCMultiNodeButton* row = CLCMultiNodeButton::create();
             for (int i = 0; i < kItems; ++i) {
                 // A new cocos2d layer takes the window's size, so the zero size has to be set
                 // explicitly.
                 cocos2d::CCLayer* item = cocos2d::CCLayer::create();
                 item->setContentSize({0, 0});
                 row->AddNode(item, i);
             }
             return row;
         }},
        {"multi-node button without edge margins",
         [] {
             CLCMultiNodeButton* row = CLCMultiNodeButton::create();
             // With neither margins nor gap, no fixed spacing is left between or around the items.
             row->edgeMargins = false;
             row->gap = 0;
             for (int i = 0; i < kItems; ++i)
                 row->AddNode(cocos2d::CCLayer::create(), i);
             return row;
         }},
        {"multi button",
         [] {
             CLCMultiButton* buttons = CLCMultiButton::create();
             for (int i = 0; i < kItems; ++i)
                 buttons->AddButton("");
             return buttons;
         }},
        {"standard button list",
         [] {
             CLCStdButtonList* list = CLCStdButtonList::create();
             list->InitSimple(0, 1, false, 0);
             for (int i = 0; i < kItems; ++i)
                 list->AddButton("", 1, 1, nullptr);
             return list;
         }},
        {"click list",
         [] {
             CLCClickList* list = CLCClickList::create();
             list->Init(40, 0);
             for (int i = 0; i < kItems; ++i)
                 list->AddItem(nullptr, "A", 1, nullptr);
             return list;
         }},
    };
    for (const Case& c : cases) {
        CLCBase* control = c.make();
        control->lrBorderGap = control->tbBorderGap = control->borderGap = 0;
        // Tiny but not zero, so a division by it stays finite: 1 / 0.001 is about 1000.
        control->layoutWidth = 0.001f;
        scene->addChild(control);
        ASSERT_TRUE(control->Build()) << c.what;
        ASSERT_NE(control->contentNode, nullptr) << c.what;
        const cocos2d::CCSize size = control->contentNode->getContentSize();
        // isfinite rejects both infinities and NaN, which an ordinary range comparison could miss.
        EXPECT_TRUE(std::isfinite(size.width) && std::isfinite(size.height)) << c.what;
        cocos2d::CCArray* children = control->contentNode->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            const cocos2d::CCPoint at =
                static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))->getPosition();
            // Stops at the first bad position, so one broken layout does not print a thousand
            // failures.
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << c.what << " item " << i;
        }
        // Runs the harness once with the built control still in the scene, which is then removed
        // so the next case starts without it.
        harness.step();
        control->removeFromParent();
    }
}

}  // namespace
