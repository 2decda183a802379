// The node tree at screen scale: 10,000 nodes, 1,000 frames of the director's loop per iteration (visit,
// transforms, scheduler and pool) with the headless renderer. The peer is a plain struct tree doing the same
// transform walk, so `x_plain` is the cost of the engine's bookkeeping over the bare arithmetic.
#include "bench/AlternatingRounds.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "engine/core/FrameClock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kBranches = 100;
constexpr int kLeavesPerBranch = 99;  // 100 + 100 x 99 = 10,000 nodes
constexpr int kFrames = 1000;

// A node whose draw does a little work, as a drawn leaf would.
class Leaf : public CCNode {
public:
    CREATE_FUNC(Leaf);
    void draw() override { benchmark::DoNotOptimize(this); }
};

CCScene* buildScene() {
    CCScene* scene = CCScene::create();
    for (int b = 0; b < kBranches; ++b) {
        CCNode* branch = CCNode::create();
        branch->setPosition(static_cast<float>(b * 10), static_cast<float>(b));
        branch->setScale(1.01f);
        for (int l = 0; l < kLeavesPerBranch; ++l) {
            Leaf* leaf = Leaf::create();
            leaf->setPosition(static_cast<float>(l), static_cast<float>(l * 2));
            leaf->setContentSize(CCSize(20, 20));
            leaf->setAnchorPoint(CCPoint(0.5f, 0.5f));
            leaf->setRotation(static_cast<float>(l % 7) * 10);
            branch->addChild(leaf, l % 3);
        }
        scene->addChild(branch, b % 5);
    }
    return scene;
}

struct PlainNode {
    CCAffineTransform local;
    std::vector<PlainNode> children;
};

float walk(const PlainNode& node, const CCAffineTransform& parent) {
    CCAffineTransform world = CCAffineTransformConcat(node.local, parent);
    float sum = world.tx;
    for (const PlainNode& child : node.children)
        sum += walk(child, world);
    return sum;
}

PlainNode buildPlain() {
    PlainNode root;
    for (int b = 0; b < kBranches; ++b) {
        PlainNode branch;
        branch.local =
            CCAffineTransformMake(1.01f, 0, 0, 1.01f, static_cast<float>(b * 10), static_cast<float>(b));
        for (int l = 0; l < kLeavesPerBranch; ++l) {
            PlainNode leaf;
            leaf.local =
                CCAffineTransformRotate(CCAffineTransformMake(1, 0, 0, 1, static_cast<float>(l), 2.0f * l),
                                        static_cast<float>(l % 7) * 0.17f);
            branch.children.push_back(leaf);
        }
        root.children.push_back(branch);
    }
    return root;
}

// A portrait screen-sized headless view under the director, both torn down at the end of the case.
class HeadlessScreen {
public:
    HeadlessScreen() {
        auto view = std::make_unique<CCEGLView>();
        view->setFrameSize(1080, 1920);
        CCEGLView* raw = view.get();
        CCEGLView::setSharedOpenGLView(std::move(view));
        CCDirector::sharedDirector()->setOpenGLView(raw);
    }
    ~HeadlessScreen() {
        CCDirector::purgeSharedDirector();
        CCEGLView::purgeSharedOpenGLView();
    }
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;
};

double plainSeconds(const PlainNode& root) {
    auto start = std::chrono::steady_clock::now();
    float sum = 0;
    for (int frame = 0; frame < kFrames; ++frame)
        sum += walk(root, CCAffineTransform{});
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_NodeTreeFrames(benchmark::State& state) {
    HeadlessScreen screen;
    CCDirector* director = CCDirector::sharedDirector();
    director->runWithScene(buildScene());
    director->stepFrame(1.0f / 60);
    PlainNode plain = buildPlain();

    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame)
            director->stepFrame(1.0f / 60);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        theirs += plainSeconds(plain);
    }
    state.counters["nodes"] = kBranches * (1 + kLeavesPerBranch);
    state.counters["frames_per_s"] = benchmark::Counter(
        static_cast<double>(kFrames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_plain"] = theirs > 0 ? ours / theirs : 0;
}

// The run loop draws a frame only when its picture changed, which it learns from an extra visit that
// fingerprints the draw calls. Here every frame changes (a branch moves, as in a scroll) over 10,000
// drawn colour quads: the run loop's frame (fingerprint + draw) against a frame that always draws, in
// alternating rounds; and the run loop's frame when nothing changed (fingerprint only, nothing drawn).
void BM_RunLoopFrameCost(benchmark::State& state) {
    HeadlessScreen screen;
    CCDirector* director = CCDirector::sharedDirector();
    director->setFrameClock(std::make_unique<engine::ManualClock>());
    CCScene* scene = CCScene::create();
    CCNode* moving = nullptr;
    for (int b = 0; b < kBranches; ++b) {
        CCNode* branch = CCNode::create();
        branch->setPosition(static_cast<float>(b * 10), static_cast<float>(b));
        for (int l = 0; l < kLeavesPerBranch; ++l) {
            CCLayerColor* leaf = CCLayerColor::create(ccc4(static_cast<GLubyte>(l), 0, 0, 255), 20, 20);
            leaf->setPosition(static_cast<float>(l), static_cast<float>(l * 2));
            branch->addChild(leaf);
        }
        scene->addChild(branch);
        moving = branch;
    }
    director->runWithScene(scene);
    director->stepFrame(1.0f / 60);
    constexpr int kRoundFrames = 50;
    float offset = 0;
    auto changedFrames = [&](bool runLoop) {
        for (int frame = 0; frame < kRoundFrames; ++frame) {
            moving->setPositionX(offset += 1);
            if (runLoop)
                director->mainLoop();
            else
                director->stepFrame(1.0f / 60);
        }
    };
    bench::RoundMedians changed = bench::runAlternatingRounds(
        state, [&] { changedFrames(true); }, [&] { changedFrames(false); });
    double unchanged = bench::secondsOf([&] {
        for (int frame = 0; frame < kRoundFrames; ++frame)
            director->mainLoop();
    });
    state.counters["changed_frame_ms"] = changed.ours / kRoundFrames * 1e3;
    state.counters["always_drawn_frame_ms"] = changed.theirs / kRoundFrames * 1e3;
    state.counters["x_always_drawn"] = changed.speedup > 0 ? 1 / changed.speedup : 0;
    state.counters["unchanged_frame_ms"] = unchanged / kRoundFrames * 1e3;
}

}  // namespace

BENCHMARK(BM_NodeTreeFrames)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_RunLoopFrameCost)->Unit(benchmark::kMillisecond)->Iterations(15);

BENCHMARK_MAIN();
