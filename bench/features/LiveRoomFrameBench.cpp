// A live room's frame: 100 bullet comments flying on 10 lanes and one chat message coming in, for 10,000
// frames, beside the same 100 labels moved by the engine's own move actions and a plain label appended and
// trimmed each frame; and how many chat line layouts were ever made (the lines are reused from the pool).
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCActionManager.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/live/vqLiveBarrage.h"
#include "features/live/vqLiveChatView.h"
#include "testing/LiveChatTemplates.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kComments = 100;
constexpr int kFramesPerRound = 1000;
constexpr int kRounds = 10;
constexpr int kChatLines = 100;
constexpr float kFrame = 1.0f / 60;
constexpr float kSurfaceWidth = 800;
// Ten lanes over the upper half.
constexpr float kSurfaceHeight = 600;

// The room's part of a frame: the comments fly, one more comes in when one has left, a chat line arrives.
struct Room {
    vqLiveVideoV2::vqLiveBarrage barrage;
    vqLiveVideoV2::vqLiveChatView* chat = nullptr;
    int message = 0;
    int draws = 0;

    explicit Room(cocos2d::CCNode* parent) {
        barrage.setRandom([this] { return draws++; });
        barrage.load(kSurfaceWidth, kSurfaceHeight, parent, false);
        chat = vqLiveVideoV2::vqLiveChatView::create(vqtest::LiveChatLineTemplate(1050),
                                                     vqtest::LiveChatLineTemplate(30), kChatLines,
                                                     [](int, const std::string&) {});
        if (chat) {
            chat->InitList(1, 0, "", cocos2d::CCPointZero, cocos2d::CCSize(1080, 800));
            parent->addChild(chat);
        }
        while (barrage.comments().size() < kComments)
            barrage.add("a comment flying by " + std::to_string(message++));
    }
    void frame() {
        barrage.move(kFrame);
        if (barrage.comments().size() < kComments)
            barrage.add("a comment flying by " + std::to_string(message));
        chat->addMessage("a line of the room's chat " + std::to_string(message++), "someone:");
        bench::EngineStage::endFrame();
    }
};

// The engine alone: the labels move by their actions; a plain label of the same line, name and text, is
// appended and the oldest trimmed.
struct Labels {
    cocos2d::CCNode* lines = nullptr;
    int message = 0;

    explicit Labels(cocos2d::CCNode* parent) {
        for (int i = 0; i < kComments; ++i) {
            cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create("a comment flying by", "", 20);
            label->setPosition(ccp(kSurfaceWidth, kSurfaceHeight - 30.0f * static_cast<float>(i % 10)));
            parent->addChild(label);
            label->runAction(cocos2d::CCMoveBy::create(1e6f, ccp(-3e7f, 0)));
        }
        lines = cocos2d::CCNode::create();
        parent->addChild(lines);
    }
    void frame() {
        cocos2d::CCDirector::sharedDirector()->getActionManager()->update(kFrame);
        const std::string text = "someone:a line of the room's chat " + std::to_string(message++);
        lines->addChild(cocos2d::CCLabelTTF::create(text.c_str(), "", 26));
        if (lines->getChildrenCount() > kChatLines)
            static_cast<cocos2d::CCNode*>(lines->getChildren()->objectAtIndex(0))->removeFromParent();
        bench::EngineStage::endFrame();
    }
};

void BM_RoomFrameAgainstEngineActions(benchmark::State& state) {
    bench::EngineStage stage;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    stage.push(scene);
    cocos2d::CCNode* roomSurface = cocos2d::CCNode::create();
    cocos2d::CCNode* labelSurface = cocos2d::CCNode::create();
    scene->addChild(roomSurface);
    scene->addChild(labelSurface);
    Room room(roomSurface);
    Labels labels(labelSurface);
    if (!room.chat) {
        state.SkipWithError("the chat view could not be made");
        return;
    }
    bench::RoundOptions options;
    options.clock = bench::RoundClock::ThreadCpu;
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            for (int i = 0; i < kFramesPerRound; ++i)
                room.frame();
        },
        [&] {
            for (int i = 0; i < kFramesPerRound; ++i)
                labels.frame();
        },
        options);
    state.counters["us_per_frame_ours"] = medians.ours * 1e6 / kFramesPerRound;
    state.counters["us_per_frame_actions"] = medians.theirs * 1e6 / kFramesPerRound;
    state.counters["times_the_actions"] = 1 / medians.speedup;
    state.counters["line_layouts_made"] = room.chat->linesMade();
    state.counters["comments_flying"] = static_cast<double>(room.barrage.comments().size());
    room.barrage.clear();
    stage.pop();
}

BENCHMARK(BM_RoomFrameAgainstEngineActions)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

}  // namespace
