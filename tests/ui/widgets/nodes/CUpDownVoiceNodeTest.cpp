/*
 * Checks voice bubbles against a fake player: playing, stopping, the not-played dot, upload
 * retries, tags, sizes and drawing. A click starts a clip and makes its icon the single playing
 * icon shared by all nodes, while each node follows its own clip until its duration passes or the
 * player stops. Tests move time with the harness and change the fake's flags to bring about either
 * end. Event ids collected by EventLog show what a node announced.
 */
#include "ui/widgets/nodes/CUpDownVoiceNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "tests/engine/gl/RenderFixture.h"
#include "tests/ui/common/ProgramResources.h"
#include "tests/ui/widgets/nodes/TransferNodeFakes.h"
#include "ui/common/vqCurrentMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class VoiceNodeTest : public ::testing::Test {
protected:
    VoiceNodeTest() {
        // The cache lies under the harness's own home folder. The path is set before any node is
        // built, and the played paths are later compared with it.
        app.cacheDir = harness.home().root().string() + "/cache/";
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
    }
    // The upload variant plays its local path as given, while the download variant plays the
    // cached copy, where voice:7.mp3 becomes voice_7.mp3. Only the download variant is given a
    // nonzero value after the name.
    CUpDownVoiceNode* Voice(bool download, int durationMs = 5000, bool played = false) {
        CUpDownVoiceNode* node = CUpDownVoiceNode::create();
        node->SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
        const cocos2d::CCSize size(300, 60);
        const bool made = download ? node->InitForDownload(size, "voice:7.mp3", 1, durationMs, played, cocos2d::ccc3(0, 255, 0),
                                                           cocos2d::ccc3(211, 211, 211), cocos2d::ccc3(0, 0, 0), true)
                                   : node->InitForUpload(size, "/home/u/v.mp3", 0, durationMs, played, cocos2d::ccc3(0, 255, 0),
                                                         cocos2d::ccc3(211, 211, 211), cocos2d::ccc3(0, 0, 0), false);
        EXPECT_TRUE(made);
        scene->addChild(node);
        return node;
    }
    struct EventLog : cocos2d::CCObject {
        bool OnEvent(int id, void*, void*, void*) {
            ids.push_back(id);
            return false;
        }
        std::vector<int> ids;
    };

    vqtest::EngineHarness harness;
    uicommontest::ProgramResources resources;
    vqtest::NodeApp app;
    vqtest::NodePlatform platform;
    cocos2d::CCScene* scene = nullptr;
    // A CCObject starts with one reference of its own, so balanced retains and releases by its
    // users never try to delete this member.
    EventLog log;
};

TEST_F(VoiceNodeTest, OneClipPlaysAtATimeAndStopsAtItsDurationOrWhenThePlayerStops) {
    CUpDownVoiceNode* first = Voice(false, 1000);
    CUpDownVoiceNode* second = Voice(false, 60000);
    EXPECT_TRUE(first->OnClicked());
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(CUpDownVoiceNode::GetPlayingIcon(), first->GetSoundIcon());
    EXPECT_EQ(platform.played, std::vector<std::string>{"/home/u/v.mp3"});
    EXPECT_TRUE(second->OnClicked());
    // The log is emptied after both clicks, so the single 12 expected below can only come from the
    // first clip's end.
    log.ids.clear();
    EXPECT_EQ(first->GetSoundIcon()->numberOfRunningActions(), 0u) << "the first icon stops blinking";
    EXPECT_EQ(static_cast<cocos2d::CCSprite*>(first->GetSoundIcon())->getOpacity(), 255);
    EXPECT_EQ(CUpDownVoiceNode::GetPlayingIcon(), second->GetSoundIcon());
    EXPECT_EQ(platform.played.size(), 2u);
    EXPECT_TRUE(first->IsPlaying()) << "the first clip still watches the player until its own end";

    harness.advance(0.5f);
    EXPECT_TRUE(first->IsPlaying()) << "the player still plays";
    // The two advances add up to 1.1 seconds, just past the first clip's 1000 ms. Its end must not
    // stop the player, because the playing icon now belongs to the second node.
    harness.advance(0.6f);
    EXPECT_FALSE(first->IsPlaying()) << "a clip longer than it says stops at its stated duration";
    EXPECT_EQ(log.ids, std::vector<int>{12});
    EXPECT_EQ(platform.mediaStops, 0) << "the first clip's end leaves the second one playing";
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(CUpDownVoiceNode::GetPlayingIcon(), second->GetSoundIcon());

    harness.advance(0.2f);
    // Only about 1.3 of the second clip's 60 seconds have passed, so this stop can come from the
    // player's state alone and not from the duration.
    platform.mediaPlaying = false;
    harness.step();
    EXPECT_FALSE(second->IsPlaying()) << "a shorter clip stops when the player has stopped";
    EXPECT_EQ(CUpDownVoiceNode::GetPlayingIcon(), nullptr);

    // The player still reports that it is not playing, as set above. A node must not take that for
    // the end of a clip while the player has not opened yet.
    platform.mediaOpen = false;
    EXPECT_TRUE(second->OnClicked());
    harness.advance(1);
    EXPECT_TRUE(second->IsPlaying()) << "a player that never opens keeps the icon blinking until the duration";
    // The extra reference moves the moment of destruction to the release below. The shared icon
    // pointer has to be cleared then, or it would point into a freed node.
    second->retain();
    second->removeFromParent();
    second->release();
    EXPECT_EQ(CUpDownVoiceNode::GetPlayingIcon(), nullptr) << "a freed node forgets its icon";
}

TEST_F(VoiceNodeTest, AClipStopsTheContentsPlayingMediaControlFirst) {
    int stops = 0;
    int control = 0;
    // The address of the local variable serves only as the control's identity. The callback runs
    // when something else takes over playback.
    vqSetCurrentMedia(&control, [&stops] { ++stops; });
    CUpDownVoiceNode* voice = Voice(false);
    EXPECT_TRUE(voice->OnClicked());
    EXPECT_EQ(1, stops);
    // Playback is stopped by hand so that the next click starts the clip again. The count stays at
    // 1 because the first start already used up the registration.
    voice->StopPlayback();
    EXPECT_TRUE(voice->OnClicked());
    EXPECT_EQ(1, stops) << "a stopped control is forgotten";
    vqSetCurrentMedia(&control, [&stops] { ++stops; });
    // Clearing with the same identity withdraws the control without running its callback, so the
    // stop that follows finds nothing to call.
    vqClearCurrentMedia(&control);
    vqStopCurrentMedia();
    EXPECT_EQ(1, stops) << "a control that cleared itself is not stopped";
}

TEST_F(VoiceNodeTest, TheNotPlayedDotShowsOnceDownloadedAndGoesForGoodAtTheFirstPlay) {
    CUpDownVoiceNode* node = Voice(true, 3000, false);
    ASSERT_NE(node->GetNotPlayedDot(), nullptr);
    EXPECT_FALSE(node->GetNotPlayedDot()->isVisible());
    EXPECT_FALSE(node->OnClicked()) << "nothing to play before the file arrives";
    EXPECT_TRUE(platform.played.empty());
    // Calling this directly plays the part of a finished download, after which the node accepts
    // clicks.
    node->OnTaskDone();
    EXPECT_TRUE(node->GetNotPlayedDot()->isVisible());
    EXPECT_TRUE(node->OnClicked());
    EXPECT_EQ(node->GetNotPlayedDot(), nullptr);
    // The three clicks play, stop and play again, which explains two played paths. The dot is gone
    // after the first, so event 11 is not sent again.
    EXPECT_TRUE(node->OnClicked());
    EXPECT_TRUE(node->OnClicked());
    EXPECT_EQ(std::count(log.ids.begin(), log.ids.end(), 11), 1) << "11 on the first play only";
    EXPECT_EQ(platform.played, (std::vector<std::string>{app.cacheDir + "voice_7.mp3", app.cacheDir + "voice_7.mp3"}));
}

TEST_F(VoiceNodeTest, AnUploadThatFailsIsTriedAgainByATap) {
    CUpDownVoiceNode* node = Voice(false);
    EXPECT_FALSE(node->StartTask()) << "the local file is missing: the upload refuses it";
    EXPECT_EQ(node->GetTask(), nullptr);
    ASSERT_EQ(node->GetLastState(), 3);
    log.ids.clear();
    // The last state 3 turns the tap into a new StartTask. The file is still missing, so it fails
    // again and logs another 3.
    EXPECT_TRUE(node->OnClicked());
    EXPECT_FALSE(node->IsPlaying()) << "the tap restarts the upload instead of playing";
    EXPECT_EQ(log.ids.back(), 3);
}

TEST(VoiceNodeText, ReadsDurationsAndWritesItsTag) {
    vqtest::EngineHarness harness;
    uicommontest::ProgramResources resources;
    struct Case {
        int ms;
        // Negative durations count as zero and the rest is rounded to one decimal, so 59950 ms, or
        // 59.95 seconds, reads as 60.0.
        const char* text;
    } cases[] = {{1234, "1.2\""}, {0, "0.0\""}, {-5, "0.0\""}, {59950, "60.0\""}, {1000000000, "1000000.0\""}};
    for (const Case& c : cases)
        EXPECT_EQ(CUpDownVoiceNode::DurationText(c.ms), c.text) << c.ms;
    CUpDownVoiceNode* node = CUpDownVoiceNode::create();
    ASSERT_TRUE(node->InitForDownload(cocos2d::CCSize(300, 60), "voice:9", 1, 1234, true, cocos2d::ccc3(0, 0, 0),
                                      cocos2d::ccc3(0, 0, 0), cocos2d::ccc3(0, 0, 0), true));
    std::string markup;
    ASSERT_TRUE(node->WriteMarkup(&markup));
    // The tag keeps the exact milliseconds, while the label shows the rounded 1.2 seconds, so
    // reading the tag back loses nothing.
    EXPECT_EQ(markup, R"(<type="dlvoice",duration=1234,name="voice:9">)");
    EXPECT_STREQ(node->GetDurationLabel()->getString(), "1.2\"");
    // The quote and comma in this name would add an attribute to the tag, so the node refuses it
    // at creation.
    EXPECT_FALSE(CUpDownVoiceNode::create()->InitForDownload(cocos2d::CCSize(3, 6), "v\",x=\"1", 1, 1, true,
                                                            cocos2d::ccc3(0, 0, 0), cocos2d::ccc3(0, 0, 0),
                                                            cocos2d::ccc3(0, 0, 0), true));
}

TEST(VoiceNodeText, BubblesGrowWithTheClipUpToAMinuteAndNeverShrink) {
    const float s = 1.5f;
    struct Case {
        int ms;
        // The width starts at 200 and gains 94 over the first minute, all times the scale. Half a
        // minute adds 47, giving 247, or 370.5 at a scale of 1.5. Durations below zero count as
        // zero, and those above 60000 ms count as a minute.
        float width;
    } cases[] = {{0, 200 * s}, {-1000, 200 * s}, {30000, 247 * s}, {60000, 294 * s}, {90000, 294 * s},
                 {1000000000, 294 * s}};
    for (const Case& c : cases)
        EXPECT_NEAR(CUpDownVoiceNode::BubbleWidth(c.ms, 60 * s, s), c.width, 0.01) << c.ms;
}

}  // namespace

namespace {

class VoiceBubbleDraw : public render_test::SceneRenderTest {};

TEST_F(VoiceBubbleDraw, AWholeBubbleIsFilledWithItsColour) {
    uicommontest::ProgramResources resources;
    CUpDownVoiceNode* node = CUpDownVoiceNode::create();
    ASSERT_TRUE(node->InitForDownload(cocos2d::CCSize(100, 24), "voice:1", 1, 1234, true, cocos2d::ccc3(0, 255, 0),
                                      cocos2d::ccc3(211, 211, 211), cocos2d::ccc3(0, 0, 0), true));
    node->setPosition(cocos2d::CCPoint(0, 50));
    scene->addChild(node);
    const cocos2d::image::Pixels pixels = frame();
    // The node sits at height 50 and is 24 tall, so row 62 runs through its middle, away from the
    // top and bottom edges.
    EXPECT_TRUE(render_test::near(render_test::pixelAt(pixels, 100, 62), render_test::kGreen));
}

}  // namespace
