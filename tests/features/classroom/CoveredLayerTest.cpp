/*
 * Runs a CCoveredLayer in a live scene and checks its pen stream, its size, the answer's place and
 * the fade that uncovers it. The fixture feeds the UI clock from g_ms, so a test moves time by
 * adding to it and then steps the harness for the layer to notice. The tests share g_ms and do not
 * put it back, so they rely on time differences, not on its value.
 */
#include "features/classroom/dictation/CCoveredLayer.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "runtime/CNetStream.h"
#include "testing/EngineHarness.h"
#include "ui/common/vqUiClock.h"
#include "ui/drawing/board/CDrawView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using cocos2d::CCLayerColor;
using cocos2d::CCSize;

std::atomic<int64_t> g_ms{5000};
int64_t testMs() {
    return g_ms.load();
}

class CoveredLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the scene runs its first frame, and cleared in TearDown so that the UI clock
        // stops reading g_ms.
        SetUiSteadyMsSource(&testMs);
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
    }
    void TearDown() override { SetUiSteadyMsSource(nullptr); }

    CCoveredLayer* Cover(float answerWidth) {
        CCoveredLayer* layer = CCoveredLayer::create();
        EXPECT_TRUE(layer->InitCover(CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 255), answerWidth, 100),
                                     CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 255), 120, 60),
                                     cocos2d::ccc3(200, 200, 200)));
        scene->addChild(layer);
        return layer;
    }

    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = nullptr;
};

TEST_F(CoveredLayerTest, TheEraserStartsWithEraseModeAndItsPenSize) {
    CCoveredLayer* layer = Cover(300);
    EXPECT_EQ(CCoveredLayer::Current(), layer);
    const CNetStream* stream = layer->GetStream();
    const std::vector<unsigned char> bytes(stream->GetData(), stream->GetData() + stream->GetLength());
    // Pen size 30 at scale 1: 0x41F00000.
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0x07, 0x01, 0x17, 0, 0, 0, 0, 0x01, 0x0A, 0x01, 0x19, 0, 0,
                                                 0, 0, 0x41, 0xF0, 0x00, 0x00}));
}

TEST_F(CoveredLayerTest, ALayerIsNeverWiderThanTheScreen) {
    struct Case {
        float answer;
        float width;
    };
    // The layer is 80 wider than the answer, up to 1080: 300 gives 380, 1000 gives exactly 1080,
    // and 1100 would give 1180 but is held at 1080.
    for (const Case& c : {Case{300, 380}, Case{1000, 1080}, Case{1100, 1080}}) {
        EXPECT_EQ(Cover(c.answer)->getContentSize(), CCSize(c.width, 180)) << c.answer;
    }
}

TEST_F(CoveredLayerTest, TheAnswerSitsInTheMiddleUnderTheCover) {
    CCLayerColor* answer = CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 255), 300, 100);
    CCoveredLayer* layer = CCoveredLayer::create();
    ASSERT_TRUE(layer->InitCover(answer, CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 255), 120, 60),
                                 cocos2d::ccc3(200, 200, 200)));
    const cocos2d::CCRect box = answer->boundingBox();
    EXPECT_EQ(box.origin, cocos2d::CCPoint(40, 40));
    EXPECT_EQ(box.size, CCSize(300, 100));
}

TEST_F(CoveredLayerTest, TheRevealFlagFadesTheCoverOutWithinASecond) {
    CCoveredLayer* layer = Cover(300);
    harness.step();
    EXPECT_EQ(layer->GetRevealSprite(), nullptr);
    layer->reveal = true;
    harness.step();
    ASSERT_NE(layer->GetRevealSprite(), nullptr);
    EXPECT_EQ(layer->GetDrawView(), nullptr) << "no more rubbing once revealing";
    EXPECT_EQ(layer->GetRevealSprite()->getOpacity(), 255);
    g_ms += 500;
    harness.step();
    // Halfway through the second, 255 / 2 is 127.5, which is expected rounded up.
    EXPECT_EQ(layer->GetRevealSprite()->getOpacity(), 128);
    g_ms += 500;
    harness.step();
    EXPECT_EQ(layer->GetRevealSprite()->getOpacity(), 0);
}

TEST_F(CoveredLayerTest, OnlyRubbingPastSixHundredBytesReveals) {
    CCoveredLayer* layer = Cover(300);
    CDrawView* view = layer->GetDrawView();
    int time = 0;
    auto stroke = [&] {
        ++time;
        view->WriteTouch(1, 1, time, 10.0f + static_cast<float>(time), 50);
    };
    // Every stroke gets a frame in which the reveal could start too early. The margin of 40 keeps
    // the stream within kRevealBytes as long as one stroke adds no more than that.
    while (layer->GetStream()->GetLength() + 40 <= static_cast<int>(CCoveredLayer::kRevealBytes)) {
        stroke();
        harness.step();
    }
    EXPECT_EQ(layer->GetRevealSprite(), nullptr) << layer->GetStream()->GetLength() << " bytes";
    // No frame runs between these strokes, because the layer gives up its draw view once it
    // reveals and view would then be stale.
    while (layer->GetStream()->GetLength() <= static_cast<int>(CCoveredLayer::kRevealBytes))
        stroke();
    harness.step();
    EXPECT_NE(layer->GetRevealSprite(), nullptr);
}

}  // namespace
