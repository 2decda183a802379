/*
 * Drives a volume slider with simulated touches and compares the knob, the fill, the reported
 * percentages and the player's volume. A touch is turned into a percentage of the track's width,
 * which moves the knob and the fill and is sent to the event handler. The player follows just when
 * the slider is its owner.
 */
#include "ui/widgets/content/CAdjustVolumeRate.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "testing/ScriptedMediaPlayer.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using cocos2d::CCPoint;

namespace {

class Rates : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* slider, void* percent, void*) {
        ids.push_back(id);
        sliders.push_back(slider);
        // The percentage travels inside the pointer argument itself, not behind it, so it is cast
        // back through intptr_t and must not be dereferenced.
        percents.push_back(static_cast<int>(reinterpret_cast<intptr_t>(percent)));
        return true;
    }
    std::vector<int> ids;
    std::vector<void*> sliders;
    std::vector<int> percents;
};

class VolumeSliderTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        SavePicture("images/multicontent/bgmdrag.png", 12, 12);
        UseTextTables(R"({"RscStrings":{"common_bgm_hints_vr":"Volume"}})");
    }
    vqtest::ScriptedMediaPlayer platform;
    Rates rates;
};

TEST_F(VolumeSliderTest, APressOrDragPutsKnobAndFillUnderTheFingerWithinTheTrack) {
    CAdjustVolumeRate* slider = CAdjustVolumeRate::create();
    ASSERT_TRUE(slider->Init(220, 10, 50, "@common_bgm_hints_vr"));
    slider->setPosition(100, 100);
    scene->addChild(slider);
    slider->event.SetHandler(&rates, event_selector(Rates::OnEvent), nullptr);
    harness.step();
    // The track is 200 wide, so the starting value of 50 percent puts the knob at 100 and makes
    // the fill 100 wide.
    EXPECT_EQ(slider->track->getContentSize().width, 200);
    EXPECT_EQ(slider->fill->getContentSize().width, 100);
    EXPECT_EQ(slider->knob->getPosition().x, 100);
    EXPECT_GT(slider->getContentSize().height, 30) << "the caption sits under the track";

    const CCPoint onTrack = slider->track->convertToWorldSpace(CCPoint(50, 5));
    harness.touchBegin(onTrack);
    // A press at 50 on the track of 200 gives 25 percent at once, without a drag.
    EXPECT_FLOAT_EQ(slider->percent, 25);
    EXPECT_EQ(slider->fill->getContentSize().width, 50);
    EXPECT_EQ(slider->knob->getPosition().x, 50);
    // Positions beyond either end are limited to 100 and 0 percent.
    harness.touchMove(CCPoint(onTrack.x + 400, onTrack.y));
    EXPECT_FLOAT_EQ(slider->percent, 100);
    harness.touchMove(CCPoint(onTrack.x - 400, onTrack.y));
    EXPECT_FLOAT_EQ(slider->percent, 0);
    harness.touchEnd(CCPoint(onTrack.x - 400, onTrack.y));
    harness.step();
    // At least three reports are asked for, since the end of the touch may add another; the last
    // one is read with back() for the same reason.
    ASSERT_GE(rates.ids.size(), 3u);
    EXPECT_EQ(rates.ids[0], CAdjustVolumeRate::kEventRateChanged);
    EXPECT_EQ(rates.sliders[0], slider);
    EXPECT_EQ(rates.percents[0], 25);
    EXPECT_EQ(rates.percents[1], 100);
    EXPECT_EQ(rates.percents.back(), 0);
    EXPECT_TRUE(platform.volumes.empty()) << "the player is not the slider's";

    platform.owner = slider;
    slider->MoveKnobTo(slider->track->convertToWorldSpace(CCPoint(150, 5)));
    // Now that the slider owns the player, its value is also set there, as a fraction: 150 of 200
    // is 75 percent and so 0.75.
    EXPECT_EQ(platform.volumes, std::vector<float>{0.75f});
    EXPECT_EQ(rates.percents.back(), 75);
}

}  // namespace
