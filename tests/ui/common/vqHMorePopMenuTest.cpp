#include "ui/common/vqSmallPopMenu.h"

#include "engine/core/CCNode.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "testing/ScopedSourceResources.h"
#include "tests/engine/gl/RenderFixture.h"

#include <gtest/gtest.h>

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

// Over a bright screen the node menu's body and its arrow show their own grey alone: nothing beneath the
// menu shows through it.
TEST_F(MorePopMenuPictures, NothingBeneathTheMenuShowsThroughItsBodyOrItsArrow) {
    scene->addChild(render_test::Swatch::create(render_test::kGreenF, CCRect(0, 0, kSize, kSize)));
    vqHMorePopMenu* menu = vqHMorePopMenu::create(40);
    ASSERT_NE(menu, nullptr);
    auto* entry = cocos2d::CCNode::create();
    entry->setContentSize(CCSize(60, 40));
    menu->AddNode(entry);
    menu->showHorizontal(CCPoint(110, 64));
    scene->addChild(menu);
    ASSERT_NE(menu->GetBackground(), nullptr);
    ASSERT_NE(menu->GetArrow(), nullptr);
    const cocos2d::image::Pixels pixels = frame();
    const Rgba grey{60, 60, 60, 255};
    struct Case {
        const char* what;
        cocos2d::CCNode* node;
        CCPoint at;  // in the node's own space
    } const cases[] = {
        {"the body's middle", menu->GetBackground(), CCPoint(30, 20)},
        {"the body near its left edge", menu->GetBackground(), CCPoint(4, 20)},
        {"the arrow beside the body", menu->GetArrow(), CCPoint(14, 16)},
    };
    for (const Case& c : cases) {
        const CCPoint world = c.node->convertToWorldSpace(c.at);
        EXPECT_TRUE(near(pixelAt(pixels, static_cast<int>(world.x), static_cast<int>(world.y)), grey))
            << c.what;
    }
}

}  // namespace
