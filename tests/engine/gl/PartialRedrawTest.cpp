// Frames of a renderer that keeps its pixels redraw only where the picture changed, and what they show
// is what drawing the whole frame shows.
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDrawNode.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCRenderTexture.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/FrameClock.h"
#include "tests/engine/gl/RenderFixture.h"

#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace render_test;

namespace {

const Rgba kMarker{255, 0, 255, 255};

bool same(const Rgba& a, const Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A scene with something of each kind of draw: a background, a sprite, layers and a clipped child.
struct Parts {
    CCLayerColor* background = nullptr;
    CCLayerColor* corner = nullptr;
    CCSprite* sprite = nullptr;
    CCLayerColor* fading = nullptr;
    CCLayerColor* clipped = nullptr;
    Painted* painted = nullptr;
};

class PartialRedraw : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        engine.director().setFrameClock(std::make_unique<engine::ManualClock>());
    }

    // A new scene of the parts, drawn whole once and then by the idle loop; optionally with a picture
    // drawn into a render target in every frame.
    void build(bool withTarget = false) {
        parts = Parts{};
        scene = CCScene::create();
        engine.director().replaceScene(scene);
        parts.background = CCLayerColor::create(ccc4(40, 40, 40, 255), kSize, kSize);
        scene->addChild(parts.background);
        parts.corner = CCLayerColor::create(ccc4(0, 0, 200, 255), 20, 20);
        parts.corner->setPosition(CCPoint(100, 100));
        scene->addChild(parts.corner);
        auto* texture = new CCTexture2D();
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 16 * 16; ++i)
            rgba.insert(rgba.end(), {200, static_cast<std::uint8_t>(i), 0, 255});
        texture->initWithPixels(image::Pixels{16, 16, rgba});
        parts.sprite = CCSprite::createWithTexture(texture);
        texture->release();
        parts.sprite->setPosition(CCPoint(20, 20));
        scene->addChild(parts.sprite);
        parts.fading = CCLayerColor::create(ccc4(0, 255, 0, 255), 30, 20);
        parts.fading->setPosition(CCPoint(50, 10));
        scene->addChild(parts.fading);
        CCDrawNode* shape = CCDrawNode::create();
        CCPoint diamond[4] = {{30, 60}, {50, 80}, {30, 100}, {10, 80}};
        shape->drawPolygon(diamond, 4, ccColor4F{1, 1, 1, 1}, 0, ccColor4F{});
        CCClippingNode* clip = CCClippingNode::create(shape);
        parts.clipped = CCLayerColor::create(ccc4(255, 255, 0, 255), 30, 30);
        parts.clipped->setPosition(CCPoint(10, 60));
        clip->addChild(parts.clipped);
        scene->addChild(clip);
        if (withTarget) {
            parts.painted = Painted::create(CCLayerColor::create(ccc4(255, 0, 0, 255), 32, 32));
            parts.painted->setPosition(CCPoint(90, 40));
            scene->addChild(parts.painted);
        }
        engine.step();
        loopFrame();
    }

    // A frame of the idle loop: drawn only when the picture changed.
    image::Pixels loopFrame() {
        engine.director().mainLoop();
        EXPECT_EQ(gl->lastError(), "");
        return gl->readFrame();
    }
    // Paints a 2x2 square straight into the framebuffer, where no node asked for it.
    void paintMarker(int x, int y) {
        glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, 2, 2);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // Pixels where two frames differ, outside the marker at (markerX, markerY).
    static int differing(const image::Pixels& a, const image::Pixels& b, int markerX, int markerY) {
        int count = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (x >= markerX && x < markerX + 2 && y >= markerY && y < markerY + 2)
                    continue;
                Rgba p = pixelAt(a, x, y), q = pixelAt(b, x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a)
                    ++count;
            }
        }
        return count;
    }

    Parts parts;
};

TEST_F(PartialRedraw, AChangeRedrawsItsOwnBoxOnlyAndShowsWhatAWholeFrameShows) {
    struct Case {
        const char* what;
        std::function<void(Parts&)> change;
        CCPoint changedPoint;  // a pixel the change alters
        bool withTarget = false;
    } cases[] = {
        {"a sprite moves", [](Parts& p) { p.sprite->setPosition(CCPoint(26, 24)); }, CCPoint(32, 30)},
        {"a layer fades", [](Parts& p) { p.fading->setOpacity(100); }, CCPoint(60, 20)},
        {"a layer turns another colour", [](Parts& p) { p.corner->setColor(ccc3(255, 255, 255)); },
         CCPoint(110, 110)},
        {"a clipped child moves inside its clip", [](Parts& p) { p.clipped->setPosition(CCPoint(20, 70)); },
         CCPoint(45, 80)},
        {"a node hides", [](Parts& p) { p.fading->setVisible(false); }, CCPoint(60, 20)},
        {"a picture drawn into a target changes",
         [](Parts& p) { static_cast<CCLayerColor*>(p.painted->content())->setColor(ccc3(0, 0, 255)); },
         CCPoint(90, 40), true},
    };
    const int markerX = 4, markerY = 120;  // far from every change
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.withTarget);
        image::Pixels before = loopFrame();
        paintMarker(markerX, markerY);
        c.change(parts);
        image::Pixels partly = loopFrame();

        EXPECT_TRUE(same(pixelAt(partly, markerX, markerY), kMarker)) << "the whole frame was drawn again";
        const int x = static_cast<int>(c.changedPoint.x), y = static_cast<int>(c.changedPoint.y);
        EXPECT_FALSE(same(pixelAt(before, x, y), pixelAt(partly, x, y)));

        engine.step();  // a whole frame of the same picture
        image::Pixels whole = gl->readFrame();
        EXPECT_FALSE(same(pixelAt(whole, markerX, markerY), kMarker));
        EXPECT_EQ(differing(partly, whole, markerX, markerY), 0);
    }
}

TEST_F(PartialRedraw, ARedrawAskedForDrawsTheWholeFrame) {
    build();
    paintMarker(4, 120);
    CCDirector::sharedDirector()->requestRedraw();
    image::Pixels drawn = loopFrame();
    EXPECT_FALSE(same(pixelAt(drawn, 4, 120), kMarker));
}

TEST_F(PartialRedraw, ARendererThatDoesNotKeepItsPixelsDrawsEveryChangedFrameWhole) {
    gl->setKeepsPicture(false);
    build();
    paintMarker(4, 120);
    parts.sprite->setPosition(CCPoint(26, 24));
    image::Pixels drawn = loopFrame();
    EXPECT_FALSE(same(pixelAt(drawn, 4, 120), kMarker));
}

}  // namespace
