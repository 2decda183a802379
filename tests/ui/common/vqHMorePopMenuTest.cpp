#include "ui/common/vqSmallPopMenu.h"

#include "engine/core/CCNode.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "testing/ScopedSourceResources.h"
#include "tests/engine/gl/RenderFixture.h"

#include <gtest/gtest.h>

#include <functional>

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;
using render_test::near;
using render_test::pixelAt;
using render_test::Rgba;

namespace {

class MorePopMenuPictures : public render_test::SceneRenderTest {
protected:
    vqtest::ScopedSourceResources resources;
};

// Over a bright screen a menu's body and its arrow show their own grey alone: nothing beneath the menu
// shows through it. The text menu and the node menu each have their own pictures.
TEST_F(MorePopMenuPictures, NothingBeneathAMenuShowsThroughItsBodyOrItsArrow) {
    struct Case {
        const char* what;
        std::function<vqSmallPopMenu*()> open;
        CCPoint arrowAt;  // inside the arrow's triangle, away from the body it overlaps
    } const cases[] = {
        {"the node menu",
         [] {
             vqHMorePopMenu* menu = vqHMorePopMenu::create(40);
             auto* entry = cocos2d::CCNode::create();
             entry->setContentSize(CCSize(60, 40));
             menu->AddNode(entry);
             menu->showHorizontal(CCPoint(110, 64));
             return menu;
         },
         CCPoint(14, 16)},
        {"the text menu",
         [] {
             vqSTxtPopMenu* menu = vqSTxtPopMenu::create(40);
             menu->texts = {"A"};
             menu->fontSize = 10;
             menu->itemHeight = 20;
             // Opened above a control low in the window, its arrow points down at the control.
             menu->showVertical(CCRect(32, 60, 4, 4));
             return menu;
         },
         CCPoint(16, 15)},
    };
    const Rgba grey{60, 60, 60, 255};
    for (const Case& c : cases) {
        scene->removeAllChildren();
        scene->addChild(render_test::Swatch::create(render_test::kGreenF, CCRect(0, 0, kSize, kSize)));
        vqSmallPopMenu* menu = c.open();
        ASSERT_NE(menu, nullptr) << c.what;
        scene->addChild(menu);
        cocos2d::CCNode* body = menu->GetBackground();
        cocos2d::CCSprite* arrow = menu->GetArrow();
        ASSERT_NE(body, nullptr) << c.what;
        ASSERT_NE(arrow, nullptr) << c.what;
        const CCSize bodySize = body->getContentSize();
        const cocos2d::image::Pixels pixels = frame();
        struct Point {
            const char* where;
            cocos2d::CCNode* node;
            CCPoint at;  // in the node's own space
        } const points[] = {
            {"the body's middle", body, CCPoint(bodySize.width / 2, bodySize.height / 2)},
            {"the body near its left edge", body, CCPoint(4, bodySize.height / 2)},
            {"the arrow", arrow, c.arrowAt},
        };
        for (const Point& p : points) {
            const CCPoint world = p.node->convertToWorldSpace(p.at);
            EXPECT_TRUE(near(pixelAt(pixels, static_cast<int>(world.x), static_cast<int>(world.y)), grey))
                << c.what << ": " << p.where << " at " << world.x << "," << world.y;
        }
    }
}

}  // namespace
