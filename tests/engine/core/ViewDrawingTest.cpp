/*
 * Draws small scenes into a recording renderer and checks which quads come out, in which colour
 * and under which scissor box. The fixture hands the recorder to the director, starts an empty
 * scene and runs one frame; each test then adds nodes to that scene, calls harness.step() to draw
 * a frame and reads the recorder. The recorded clips describe the latest frame, so they have to be
 * read before the next step.
 */
#include "engine/core/CCLayerColor.h"
#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/ui/Layout.h"
#include "tests/engine/core/RecordingRenderer.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace cocos2d;

namespace {

// Remembers the scissor box in force for every quad drawn.
class ClipRecorder : public enginetest::RecordingRenderer {
public:
    void drawColorQuad(const CCPoint corners[4], const ccColor4F colors[4],
                       const ccBlendFunc& blend) override {
        RecordingRenderer::drawColorQuad(corners, colors, blend);
        // The box is copied because the scissor in force changes as drawing goes on. An empty
        // entry means that the quad was drawn uncut. Quads drawn through other calls add no entry
        // here.
        clips.push_back(scissor() ? std::optional<CCRect>(*scissor()) : std::nullopt);
    }
    std::vector<std::optional<CCRect>> clips;

protected:
    void onBeginFrame() override {
        RecordingRenderer::onBeginFrame();
        // Starting each frame with an empty list keeps index 0 on the first colour quad of that
        // frame.
        clips.clear();
    }
};

class ViewDrawing : public ::testing::Test {
protected:
    ViewDrawing() {
        auto recorder = std::make_unique<ClipRecorder>();
        // The plain pointer is taken before the move, which leaves recorder null; from then on the
        // renderer belongs to the director.
        renderer = recorder.get();
        harness.director().setRenderer(std::move(recorder));
        scene = CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
    }

    vqtest::EngineHarness harness{CCSize(800, 600)};
    ClipRecorder* renderer = nullptr;
    CCScene* scene = nullptr;
};

TEST_F(ViewDrawing, ScrollViewContentIsCutToTheViewAndItsTouchRect) {
    struct Case {
        const char* name;
        bool clipping;
        bool touchRect;
        std::optional<CCRect> clip;
    } cases[] = {
        {"view", true, false, CCRect(100, 100, 200, 300)},
        {"view and touch rect", true, true, CCRect(100, 150, 200, 100)},
        {"no clipping", false, false, std::nullopt},
    };
    // The view covers x 100 to 300 and y 100 to 400. The touch rect spans y 150 to 250 across the
    // full width, so both together leave (100, 150, 200, 100). The content is 1000 high, so it
    // would reach past the view if nothing cut it.
    for (const Case& c : cases) {
        auto* view = extension::CCScrollView::create(CCSize(200, 300));
        view->setPosition(100, 100);
        view->setClippingToBounds(c.clipping);
        if (c.touchRect)
            view->setTouchViewRect(CCRect(0, 150, 800, 100), true);
        view->addChild(CCLayerColor::create(ccc4(255, 0, 0, 255), 200, 1000));
        scene->addChild(view);
        harness.step();
        // Stops the test on a wrong count, since the next line reads entry 0.
        ASSERT_EQ(renderer->clips.size(), 1u) << c.name;
        EXPECT_EQ(renderer->clips[0], c.clip) << c.name;
        // Without this the next case would draw two views and the count of one quad would fail.
        view->removeFromParent();
    }
}

TEST_F(ViewDrawing, PanelsDrawTheirBackgroundAndMayCutTheirChildren) {
    ui::Layout* panel = ui::Layout::create();
    panel->setPosition(50, 60);
    panel->setSize(CCSize(100, 80));
    panel->setBackGroundColor(ccc3(0, 0, 255));
    scene->addChild(panel);
    harness.step();
    EXPECT_TRUE(renderer->quads.empty()) << "no colour while its opacity is 0";

    panel->setBackGroundColorOpacity(128);
    panel->setClippingEnabled(true);
    ui::Layout* child = ui::Layout::create();
    child->setSize(CCSize(500, 500));
    // The child is larger than the panel, so the panel's box has to cut it. Opacity alone makes it
    // draw, as no colour is set.
    child->setBackGroundColorOpacity(255);
    panel->addChild(child);
    harness.step();
    ASSERT_EQ(renderer->quads.size(), 2u);
    // The parent's background comes before its children, so entry 0 is the panel and entry 1 the
    // child.
    const enginetest::DrawnQuad& background = renderer->quads[0];
    EXPECT_EQ(background.corners[0], CCPoint(50, 60));
    // Corner 3 lies opposite corner 0: 50 + 100 = 150 and 60 + 80 = 140.
    EXPECT_EQ(background.corners[3], CCPoint(150, 140));
    EXPECT_FLOAT_EQ(background.color.b, 1.0f);
    EXPECT_NEAR(background.color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(renderer->clips[1], CCRect(50, 60, 100, 80));
}

TEST_F(ViewDrawing, APanelsColourTintsItsBackgroundPicture) {
    // White pixels let the tint show unchanged in the result.
    const auto png = enginetest::makePng(4, 4, [](int, int) { return enginetest::Rgba{255, 255, 255, 255}; });
    const std::string file = harness.home().writeFile("bg.png", std::string(png.begin(), png.end()));
    ui::Layout* panel = ui::Layout::create();
    panel->setSize(CCSize(40, 40));
    panel->setBackGroundImage(file.c_str());
    panel->setBackGroundImageOpacity(128);
    panel->setColor(ccc3(255, 0, 0));
    scene->addChild(panel);
    harness.step();
    // The background colour's opacity is left at 0, so the picture is the one quad drawn.
    ASSERT_EQ(renderer->quads.size(), 1u);
    const enginetest::DrawnQuad& picture = renderer->quads[0];
    EXPECT_NE(picture.texture, nullptr);
    // The 4 by 4 picture is stretched over the panel's 40 by 40.
    EXPECT_EQ(picture.corners[3], CCPoint(40, 40));
    EXPECT_FLOAT_EQ(picture.color.r, 1.0f);
    EXPECT_FLOAT_EQ(picture.color.g, 0.0f);
    EXPECT_NEAR(picture.color.a, 128 / 255.0f, 1e-6);
}

}  // namespace
