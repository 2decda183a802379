// The run loop of an idle program: frames are drawn only when the picture changed, and between
// frames the loop may wait until input, a posted task or the next timer.
#include "engine/core/CCApplication.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/CrossThreadQueue.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Renderer.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

// What getIdleSeconds returns when nothing is due. Tests look for it with isinf, because a
// difference of two infinities is not a number and EXPECT_NEAR could not compare them.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Two by two pixels of four bytes each make the 16 bytes, all set to the same value.
image::Pixels solid(std::uint8_t value) {
    return image::Pixels{2, 2, std::vector<std::uint8_t>(16, value)};
}

// A node whose timers count their runs and remember the seconds each run was given.
class TimedNode : public CCNode {
public:
    // The node comes back autoreleased, so it has to be added to a parent that keeps it.
    static TimedNode* create() {
        auto* node = new TimedNode();
        node->init();
        node->autorelease();
        return node;
    }
    void tick(float seconds) {
        passed.push_back(seconds);
        // Lets a timer stop a real run loop from inside one of its own frames.
        if (endsTheLoop)
            CCDirector::sharedDirector()->end();
    }
    // Gives scheduleUpdate something to call that changes nothing, so the idle time depends on the
    // schedule alone.
    void update(float) override {}
    // One entry for each run, so its length is also the number of runs.
    std::vector<float> passed;
    bool endsTheLoop = false;
};

// A running scene with a colour layer and a sprite; frames come from mainLoop on a manual clock.
class IdleLoop : public ::testing::Test {
protected:
    IdleLoop() {
        // The manual clock gives each frame a set step instead of real time, so the results do not
        // depend on how fast the machine is. It is in place before the first frame runs.
        director().setFrameClock(std::make_unique<engine::ManualClock>());
        scene = CCScene::create();
        layer = CCLayerColor::create(ccc4(10, 20, 30, 255), 100, 100);
        scene->addChild(layer);
        texture = new CCTexture2D();
        texture->initWithPixels(solid(0));
        sprite = CCSprite::createWithTexture(texture);
        // Gives up the reference from new, since the sprite holds its own. From here the texture
        // pointer is valid just as long as a sprite or a test keeps the texture.
        texture->release();
        scene->addChild(sprite);
        node = TimedNode::create();
        scene->addChild(node);
        director().runWithScene(scene);
        // Draws the first picture. Each test therefore starts from a still scene, and a loop
        // without a change draws nothing.
        director().mainLoop();
    }

    CCDirector& director() { return harness.director(); }
    // Frames drawn by one mainLoop after the change.
    unsigned int drawnAfter(const std::function<void()>& change) {
        // The counter runs on from frame to frame, so the difference gives this loop alone: 0 when
        // the picture was found unchanged and 1 when it was drawn.
        unsigned int before = director().getDrawnFrames();
        change();
        director().mainLoop();
        return director().getDrawnFrames() - before;
    }

    vqtest::EngineHarness harness{CCSize(320, 240)};
    CCScene* scene = nullptr;
    CCLayerColor* layer = nullptr;
    CCTexture2D* texture = nullptr;
    CCSprite* sprite = nullptr;
    TimedNode* node = nullptr;
};

TEST_F(IdleLoop, DrawsAFrameOnlyWhenThePictureChanged) {
    struct Case {
        std::string what;
        std::function<void()> change;
        unsigned int drawn;
    };
    // The cases run in this order on one scene and build on each other. Showing the sprite is a
    // change only because the case before hid it, and the last move is one because 9, 9 differs
    // from the 5, 5 set earlier.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 0},
        {"a task that changes nothing", [this] { director().runOnUIThread([] {}); }, 0},
        {"a timer that changes nothing",
         [this] { node->scheduleOnce(schedule_selector(TimedNode::tick), 0); }, 0},
        {"the same position again", [this] { layer->setPosition(layer->getPosition()); }, 0},
        {"a node moved", [this] { layer->setPosition(ccp(5, 5)); }, 1},
        {"a node hidden", [this] { sprite->setVisible(false); }, 1},
        {"a node shown", [this] { sprite->setVisible(true); }, 1},
        {"a colour", [this] { layer->setColor(ccc3(200, 0, 0)); }, 1},
        {"a child added", [this] { scene->addChild(CCLayerColor::create(ccc4(1, 2, 3, 255), 10, 10)); }, 1},
        {"a texture's pixels", [this] { texture->updatePixels(solid(255)); }, 1},
        {"the view resized", [this] { harness.resize(400, 300); }, 1},
        {"a redraw asked for", [this] { director().requestRedraw(); }, 1},
        {"a task from another thread that moves a node",
         [this] {
             // The thread only posts the task; the node is moved later, when the loop runs the
             // task. Joining first makes sure the task is in the queue before the loop looks.
             std::thread worker(
                 [this] { director().runOnUIThread([this] { layer->setPosition(ccp(9, 9)); }); });
             worker.join();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawnAfter(c.change), c.drawn);
        // A change costs one frame and not a series of them: the next loop finds the same picture
        // and skips drawing.
        EXPECT_EQ(drawnAfter([] {}), 0u) << "the same picture again";
    }
}

TEST_F(IdleLoop, TheDrawFlagBackOnDrawsThePictureAgain) {
    director().setDrawFlag(false);
    // With drawing switched off even a requested redraw draws nothing. It must not count as work
    // either, or the loop would spin without ever being able to finish it.
    EXPECT_EQ(drawnAfter([this] { director().requestRedraw(); }), 0u);
    EXPECT_TRUE(std::isinf(director().getIdleSeconds())) << "a redraw that cannot happen keeps nothing busy";
    director().setDrawFlag(true);
    // Nothing in the scene changes here; switching the flag back on is followed by exactly one
    // drawn frame.
    EXPECT_EQ(drawnAfter([] {}), 1u);
}

TEST_F(IdleLoop, SteppedFramesAreAlwaysDrawn) {
    unsigned int before = director().getDrawnFrames();
    // A stepped frame skips the check for changes, so two steps over a still scene count as two
    // drawn frames. The comparison with stepped frames further down relies on this.
    harness.steps(2);
    EXPECT_EQ(director().getDrawnFrames(), before + 2);
}

// Cuts what its children draw to a box, as a scroll view does.
class ScissorNode : public CCNode {
public:
    // Sets the box after init, and before the node can be visited.
    static ScissorNode* create(const CCRect& box) {
        auto* node = new ScissorNode();
        node->init();
        node->autorelease();
        node->box = box;
        return node;
    }
    // The box is pushed before CCNode::visit applies the node's own transform, so it covers the
    // children as well as the node. The same renderer is used for push and pop to keep the two
    // paired, and without an active renderer the children are still visited.
    void visit() override {
        engine::Renderer* renderer = engine::Renderer::active();
        if (renderer)
            renderer->pushScissor(box);
        CCNode::visit();
        if (renderer)
            renderer->popScissor();
    }
    CCRect box;
};

// Every call a frame makes, as text with world coordinates, in order.
class CallLog : public engine::Renderer {
public:
    // Holds the calls of one frame, since each new frame clears it. A test that wants to compare
    // two frames has to copy the first.
    std::vector<std::string> calls;

    void drawColorQuad(const CCPoint corners[4], const ccColor4F colors[4], const ccBlendFunc&) override {
        // Each draw reports itself to the base class before it is logged, so that drawCalls can be
        // compared beside the text.
        countDraw(corners, 4);
        add("colour " + placed(corners, 4) + " " + colour(colors[3]));
    }
    void drawTextureQuad(const CCTexture2D& texture, const CCTexture2D* mask, const CCPoint corners[4],
                         const ccTex2F texCoords[4], const ccColor4F& color, const ccBlendFunc&) override {
        countDraw(corners, 4);
        // The text names the texture by its object ID, which tells two textures of equal size
        // apart. Of the coordinates only the last corner's u is written.
        add("texture " + std::to_string(texture.getObjectID()) + (mask ? " masked " : " ") +
            placed(corners, 4) + " " + std::to_string(texCoords[3].u) + " " + colour(color));
    }
    void drawPrimitive(GLenum mode, const CCPoint* points, unsigned int count, const ccColor4F& color,
                       float size) override {
        countDraw(points, count);
        add("primitive " + std::to_string(mode) + " " + placed(points, count) + " " + colour(color) + " " +
            std::to_string(size));
    }
    void beginStencil(float threshold, bool inverted) override {
        add("stencil " + std::to_string(threshold) + (inverted ? " inverted" : ""));
    }
    void useStencil() override { add("use stencil"); }
    void endStencil() override { add("end stencil"); }
    void clearTarget(const ccColor4F& color) override { add("clear " + colour(color)); }

protected:
    // Without this the log would grow from frame to frame, and a frame would be compared together
    // with those before it.
    void onBeginFrame() override { calls.clear(); }
    void onBeginTarget(CCTexture2D& target) override {
        add("target " + std::to_string(target.getObjectID()));
    }
    void onEndTarget(CCTexture2D&) override { add("end target"); }
    // A null box means that nothing is cut any more, and this is logged too, so a scissor left on
    // or taken off too early shows up as a difference.
    void applyScissor(const CCRect* box) override {
        add(box ? "scissor " + std::to_string(box->origin.x) + "," + std::to_string(box->size.width)
                : "uncut");
    }

private:
    void add(const std::string& call) { calls.push_back(call); }
    std::string placed(const CCPoint* points, unsigned int count) const {
        std::string text;
        for (unsigned int i = 0; i < count; ++i) {
            // Points are logged after the current matrix is applied. A node that draws the same
            // corners under another transform therefore gives other text, as the turning node
            // below does.
            const CCPoint p = CCPointApplyAffineTransform(points[i], currentMatrix());
            text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        }
        return text;
    }
    static std::string colour(const ccColor4F& c) {
        return std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b) + "/" +
               std::to_string(c.a);
    }
};

// Counts its visits, draws a line and, into a texture of its own, a quad.
class DrawingNode : public CCNode {
public:
    static DrawingNode* create() {
        auto* node = new DrawingNode();
        node->init();
        node->autorelease();
        // The node owns this texture through the reference from new and gives it back in its
        // destructor. The destructor does not test for null, so nodes have to be made through
        // create.
        node->target = new CCTexture2D();
        node->target->initWithPixels(solid(0));
        return node;
    }
    ~DrawingNode() override { target->release(); }
    void visit() override {
        // Counted on each walk through the scene, whether the frame is then drawn or not. This is
        // how a test sees that a check and a drawing were two walks.
        ++visits;
        CCNode::visit();
    }
    void draw() override {
        engine::Renderer* renderer = engine::Renderer::active();
        if (!renderer)
            return;
        const CCPoint line[2] = {CCPoint(1, 2), CCPoint(30, 40)};
        renderer->drawPrimitive(GL_LINES, line, 2, ccc4f(1, 0, 0, 1), 3);
        // The line above goes to the view and the quad below to the node's own texture. The target
        // must be closed before draw returns, or the nodes drawn after this one would land in the
        // texture.
        renderer->beginTarget(*target);
        renderer->clearTarget(ccc4f(0, 0, 0, 0));
        const CCPoint corners[4] = {CCPoint(0, 0), CCPoint(2, 0), CCPoint(0, 2), CCPoint(2, 2)};
        const ccColor4F colours[4] = {ccc4f(0, 1, 0, 1), ccc4f(0, 1, 0, 1), ccc4f(0, 1, 0, 1),
                                      ccc4f(0, 1, 0, 1)};
        renderer->drawColorQuad(corners, colours, ccBlendFunc{});
        renderer->endTarget();
    }
    CCTexture2D* target = nullptr;
    int visits = 0;
};

TEST_F(IdleLoop, FramesDrawnFromTheChangeCheckShowWhatASteppedFrameShows) {
    auto owned = std::make_unique<CallLog>();
    // The director takes over the renderer in the next line, so the plain pointer is kept to read
    // the log. It is valid while the director keeps this renderer.
    CallLog* log = owned.get();
    director().setRenderer(std::move(owned));
    // Scissors, a stencil, a render target and a primitive beside the fixture's layer and sprite.
    ScissorNode* cut = ScissorNode::create(CCRect(10, 10, 50, 50));
    // The box stays where it was given, because it is pushed before this position is applied; only
    // the sprite inside moves.
    cut->setPosition(ccp(20, 0));
    CCSprite* inside = CCSprite::createWithTexture(texture);
    inside->setScale(3);
    cut->addChild(inside);
    scene->addChild(cut);
    CCClippingNode* clip = CCClippingNode::create(CCLayerColor::create(ccc4(0, 0, 0, 255), 8, 8));
    // Inverted, the content shows outside the 8 by 8 stencil.
    clip->setInverted(true);
    clip->addChild(CCLayerColor::create(ccc4(9, 9, 9, 255), 30, 30));
    clip->setPosition(ccp(100, 50));
    scene->addChild(clip);
    DrawingNode* drawing = DrawingNode::create();
    drawing->setPosition(ccp(7, 7));
    drawing->setRotation(30);
    scene->addChild(drawing);

    // Draws the nodes just added, so that the next loop finds a still picture.
    director().mainLoop();
    ASSERT_EQ(drawnAfter([] {}), 0u) << "a still picture";
    // While the picture keeps changing, a changed frame is drawn from its check's one visit; the first
    // change after a still picture is drawn from a visit of its own.
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        const int visits = drawing->visits;
        // The first three frames move or turn nodes. The fourth changes nothing and only asks for
        // a redraw, so a frame drawn on request is compared as well.
        ASSERT_EQ(drawnAfter([&] {
                      if (frame == 4)
                          return director().requestRedraw();
                      layer->setPosition(ccp(frame, frame));
                      inside->setPosition(ccp(frame, 2 * frame));
                      drawing->setRotation(10.0f * frame);
                  }),
                  1u);
        // Frame 1 follows a still picture and takes two visits, one to find the change and one to
        // draw it. Frames 2 to 4 take one visit that serves both.
        EXPECT_EQ(drawing->visits, visits + (frame == 1 ? 2 : 1));
        EXPECT_TRUE(sprite->isShown()) << "nodes drawn count as shown in the frame";
        // Copied before the step, which begins a new frame and clears the log.
        const std::vector<std::string> drawn = log->calls;
        const unsigned int drawnCalls = log->drawCalls();
        // Draws the same scene again without the check. Nothing in it is scheduled to move, so
        // each call must match in order, place and colour.
        harness.step();
        EXPECT_EQ(drawn, log->calls);
        EXPECT_EQ(drawnCalls, log->drawCalls());
        // Two empty logs would also be equal, so the frame has to hold a real number of calls.
        EXPECT_GT(log->calls.size(), 10u);
    }
}

TEST_F(IdleLoop, AFrameNotDrawnKeepsNoTextureItDrew) {
    // The test's own reference keeps the texture alive after its sprite is gone, so that its count
    // can still be read.
    texture->retain();
    const unsigned int held = texture->retainCount();
    // The scene is visited to look for changes but not drawn. A reference taken during that visit
    // and kept afterwards would show in the count.
    EXPECT_EQ(drawnAfter([] {}), 0u);
    EXPECT_EQ(texture->retainCount(), held);
    sprite->removeFromParent();
    // Removing the sprite changes the picture, so a frame is drawn, and neither this frame nor the
    // earlier ones may still hold the texture.
    EXPECT_EQ(drawnAfter([] {}), 1u);
    EXPECT_EQ(texture->retainCount(), held - 1) << "the sprite's reference went with it";
    texture->release();
}

TEST_F(IdleLoop, AnEndlessAnimationNobodySeesIsHeldAndKeepsNoFrameComing) {
    // Reaches from -1000 to 2000 both ways, far past the view of 320 by 240, so in the cases that
    // use it the scissor cuts nothing away.
    const CCRect everywhere(-1000, -1000, 3000, 3000);
    // One way to put the spinner out of sight and the step that undoes it. Both get the sprite and
    // its holder, since a parent can hide it too.
    struct Case {
        std::string what;
        CCRect box;
        std::function<void(CCSprite&, CCNode&)> hide;
        std::function<void(CCSprite&, CCNode&)> show;
    };
    const std::vector<Case> cases = {
        {"hidden", everywhere, [](CCSprite& s, CCNode&) { s.setVisible(false); },
         [](CCSprite& s, CCNode&) { s.setVisible(true); }},
        {"under a hidden parent", everywhere, [](CCSprite&, CCNode& h) { h.setVisible(false); },
         [](CCSprite&, CCNode& h) { h.setVisible(true); }},
        {"outside the view", everywhere, [](CCSprite& s, CCNode&) { s.setPosition(ccp(-50, 50)); },
         [](CCSprite& s, CCNode&) { s.setPosition(ccp(50, 50)); }},
        {"cut away by a scissor box", CCRect(0, 0, 100, 100),
         [](CCSprite& s, CCNode&) { s.setPosition(ccp(200, 50)); },
         [](CCSprite& s, CCNode&) { s.setPosition(ccp(50, 50)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScissorNode* holder = ScissorNode::create(c.box);
        CCSprite* spinner = CCSprite::createWithTexture(texture);
        // Ten times the 2 by 2 texture is a sprite 20 wide. At -50 it covers -60 to -40 and is
        // outside the view; at 200 it covers 190 to 210, which is inside the view but past the
        // scissor box that ends at 100.
        spinner->setScale(10);
        spinner->setPosition(ccp(50, 50));
        holder->addChild(spinner);
        scene->addChild(holder);
        spinner->runAction(CCRepeatForever::create(CCRotateBy::create(1, 360)));
        director().mainLoop();
        EXPECT_EQ(director().getIdleSeconds(), 0) << "a spinner in view turns";

        c.hide(*spinner, *holder);
        // This loop still draws, because the spinner leaves the picture. It is also the one that
        // finds the spinner unseen, so the angle is read after it.
        director().mainLoop();
        const float angle = spinner->getRotation();
        EXPECT_TRUE(std::isinf(director().getIdleSeconds()));
        EXPECT_EQ(drawnAfter([] {}), 0u);
        // The clock moves on in both loops, so an action that was still running would have turned
        // the sprite by now.
        EXPECT_EQ(drawnAfter([] {}), 0u);
        EXPECT_EQ(spinner->getRotation(), angle) << "held while nobody sees it";

        c.show(*spinner, *holder);
        // The first loop after showing draws the spinner again and finds it in view. The turning
        // is expected from the loop after that.
        director().mainLoop();
        EXPECT_EQ(director().getIdleSeconds(), 0);
        EXPECT_EQ(drawnAfter([] {}), 1u) << "turning again";
        EXPECT_NE(spinner->getRotation(), angle);
        // Taken out so that the next case has a single spinner; one left turning would keep the
        // idle time at 0. The loop that follows draws the scene without it.
        holder->removeFromParent();
        director().mainLoop();
    }
}

// A waiting spinner whose download ended in the frame it was made was hidden before any frame drew it.
TEST_F(IdleLoop, AnEndlessAnimationHiddenBeforeItsFirstFrameIsHeldUntilShown) {
    for (bool hideParent : {false, true}) {
        SCOPED_TRACE(hideParent ? "its parent hidden" : "itself hidden");
        CCNode* holder = CCNode::create();
        CCSprite* spinner = CCSprite::createWithTexture(texture);
        spinner->setScale(10);
        spinner->setPosition(ccp(50, 50));
        holder->addChild(spinner);
        // The action starts while the node is not yet in a running scene.
        spinner->runAction(CCRepeatForever::create(CCRotateBy::create(1, 360)));
        CCNode* hidden = hideParent ? holder : static_cast<CCNode*>(spinner);
        // Hidden before it joins the scene, so there is no earlier frame in which it was seen.
        // Being held must not depend on having been visible once.
        hidden->setVisible(false);
        scene->addChild(holder);
        director().mainLoop();
        EXPECT_TRUE(std::isinf(director().getIdleSeconds())) << "nobody has seen it";
        EXPECT_EQ(drawnAfter([] {}), 0u);

        hidden->setVisible(true);
        director().mainLoop();
        // Showing it is enough to start it; the action is not run a second time.
        EXPECT_EQ(director().getIdleSeconds(), 0);
        EXPECT_EQ(drawnAfter([] {}), 1u) << "turning once shown";
        holder->removeFromParent();
        director().mainLoop();
    }
}

TEST_F(IdleLoop, AFiniteActionOfAHiddenNodeStillRunsToItsEnd) {
    sprite->setVisible(false);
    // Draws the frame without the sprite first, so that the action alone keeps the loop busy
    // afterwards.
    director().mainLoop();
    sprite->runAction(CCMoveTo::create(0.1f, ccp(30, 40)));
    // Only endless actions are held while unseen. One that ends may have a result the program
    // waits for, so it has to run even though nothing is drawn.
    EXPECT_EQ(director().getIdleSeconds(), 0);
    // The bound of 60 keeps an action that does not finish from hanging the test; the position
    // below then fails instead.
    for (int frame = 0; frame < 60 && director().getIdleSeconds() == 0; ++frame)
        director().mainLoop();
    EXPECT_EQ(sprite->getPosition(), ccp(30, 40));
    EXPECT_TRUE(std::isinf(director().getIdleSeconds()));
}

TEST_F(IdleLoop, TimersKeepTheirPaceWhenTheLoopSleepsBetweenThem) {
    node->schedule(schedule_selector(TimedNode::tick), 1.0f);
    unsigned int frames = director().getTotalFrames();
    while (node->passed.size() < 3) {
        // Just after a run almost the whole second is left. The upper limit matters as much as the
        // lower one, because a longer wait would make the timer late.
        double idle = director().getIdleSeconds();
        ASSERT_GT(idle, 0.9);
        ASSERT_LE(idle, 1.0);
        // Stands in for the sleep: the time is handed to the director without waiting for it. The
        // loop that follows adds its own step, so the timer is due in that very frame.
        director().passIdleTime(idle);
        director().mainLoop();
    }
    EXPECT_EQ(director().getTotalFrames() - frames, 3u) << "one frame per run, none in between";
    // A run may be late by the one frame step added after the sleep, so that step and a small
    // margin are allowed. Sleep that was lost or counted twice would be off by far more.
    for (float seconds : node->passed)
        EXPECT_NEAR(seconds, 1.0f, engine::ManualClock().nextDelta() + 1e-3f);
}

TEST(RealClock, TimeTheLoopSpentIdleIsLeftOutOfTheNextDelta) {
    engine::RealClock clock;
    // Sets the moment from which the next delta is measured.
    clock.nextDelta();
    // Far less than 60 seconds has really passed, so the skip is larger than the time to be
    // reported. The delta must then stop at 0 and not turn negative.
    clock.skip(60);
    // An action started after a minute of waiting begins at its start, not at its end.
    EXPECT_EQ(clock.nextDelta(), 0.0f);
}

// How long the loop may wait after a frame, for what the program has scheduled.
struct IdleCase {
    // Also becomes the last part of the test's name, so each has to be different and made of
    // letters and digits.
    std::string what;
    std::function<void(CCDirector&, TimedNode&)> arrange;
    // Seconds the loop may wait; 0 means that a frame is due at once.
    double idle;
};

class IdleSeconds : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleSeconds, FollowWhatIsScheduled) {
    vqtest::EngineHarness harness;
    CCDirector& director = harness.director();
    CCScene* scene = CCScene::create();
    TimedNode* node = TimedNode::create();
    scene->addChild(node);
    director.runWithScene(scene);
    // Gets the scene's first frame out of the way. Work left over from the start would give 0 and
    // hide what the case itself arranges.
    harness.step();
    GetParam().arrange(director, *node);
    // Asked directly after arranging, with no frame in between, so the full delay is still ahead.
    double idle = director.getIdleSeconds();
    if (std::isinf(GetParam().idle))
        EXPECT_TRUE(std::isinf(idle)) << idle;
    else
        EXPECT_NEAR(idle, GetParam().idle, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleSeconds,
    ::testing::Values(
        IdleCase{"Nothing", [](CCDirector&, TimedNode&) {}, kNever},
        IdleCase{"Timer",
                 [](CCDirector&, TimedNode& n) { n.schedule(schedule_selector(TimedNode::tick), 2); }, 2},
        IdleCase{"TimerHalfWay",
                 [](CCDirector& d, TimedNode& n) {
                     n.schedule(schedule_selector(TimedNode::tick), 2);
                     // Time spent waiting counts towards the timer: 2 seconds less 1.5 leaves 0.5.
                     d.passIdleTime(1.5);
                 },
                 0.5},
        IdleCase{"Delay",
                 [](CCDirector&, TimedNode& n) { n.scheduleOnce(schedule_selector(TimedNode::tick), 3); }, 3},
        IdleCase{"TimeScale",
                 [](CCDirector& d, TimedNode& n) {
                     n.schedule(schedule_selector(TimedNode::tick), 2);
                     // At double speed the 2 scheduled seconds pass in 1 real second, and the wait
                     // is in real time.
                     d.getScheduler()->setTimeScale(2);
                 },
                 1},
        IdleCase{"EveryFrameTimer",
                 [](CCDirector&, TimedNode& n) { n.schedule(schedule_selector(TimedNode::tick)); }, 0},
        IdleCase{"Update", [](CCDirector&, TimedNode& n) { n.scheduleUpdate(); }, 0},
        IdleCase{"Action", [](CCDirector&, TimedNode& n) { n.runAction(CCMoveBy::create(1, ccp(10, 0))); },
                 0},
        IdleCase{"PausedNode",
                 [](CCDirector&, TimedNode& n) {
                     n.schedule(schedule_selector(TimedNode::tick), 2);
                     n.runAction(CCMoveBy::create(1, ccp(10, 0)));
                     // The timer and the action both stay in place but cannot advance, so neither
                     // may keep the loop awake.
                     n.pauseSchedulerAndActions();
                 },
                 kNever},
        IdleCase{"PausedDirector",
                 [](CCDirector& d, TimedNode& n) {
                     // The timer alone would give 2; pausing the director stops it from counting
                     // at all.
                     n.schedule(schedule_selector(TimedNode::tick), 2);
                     d.pause();
                 },
                 kNever},
        IdleCase{"PostedTask", [](CCDirector& d, TimedNode&) { d.runOnUIThread([] {}); }, 0},
        IdleCase{"SceneSwitch", [](CCDirector& d, TimedNode&) { d.pushScene(CCScene::create()); }, 0},
        IdleCase{"Redraw", [](CCDirector& d, TimedNode&) { d.requestRedraw(); }, 0}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return info.param.what; });

TEST(CrossThreadQueueWake, APostFromAnotherThreadEndsTheWaitAndWakesOncePerBatch) {
    engine::CrossThreadQueue queue;
    // Atomic because the waker runs on the thread that posts, while the test reads the count on
    // its own.
    std::atomic<int> wakes{0};
    queue.setWaker([&wakes] { ++wakes; });
    // With no time to wait and nothing queued the answer is false at once.
    EXPECT_FALSE(queue.waitForTask(0));
    std::thread worker([&queue] {
        queue.post([] {});
        queue.post([] {});
    });
    // The 60 seconds are only a limit; the first post ends the wait.
    EXPECT_TRUE(queue.waitForTask(60));
    worker.join();
    // The join above makes sure both posts are done. The second found a task already waiting and
    // did not wake again.
    EXPECT_EQ(wakes, 1);
    // Waiting does not take tasks out, so both are still there to be run.
    EXPECT_EQ(queue.drain(), 2u);
    queue.post([] {});
    // The drain emptied the queue, so this post begins a new batch and wakes once more.
    EXPECT_EQ(wakes, 2);
}

// Launches a scene with nothing scheduled; counts the frames the loop runs.
class IdleApp : public CCApplication {
public:
    bool applicationDidFinishLaunching() override {
        CCScene* scene = CCScene::create();
        if (content)
            scene->addChild(content);
        CCDirector::sharedDirector()->runWithScene(scene);
        // Called after the scene has been handed to the director, so that what a test schedules
        // here belongs to the launched program.
        if (launched)
            launched();
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    bool OnEngineIdle() override {
        // A promise can be set once and throws the second time, so only the first frame sets it.
        if (++frames == 1)
            firstFrame.set_value();
        return true;
    }
    // To be set before run, since it is read during launch. It may stay null for an empty scene.
    CCNode* content = nullptr;
    std::function<void()> launched;
    std::promise<void> firstFrame;
    int frames = 0;
};

TEST(IdleRunLoop, ATaskFromAnotherThreadWakesTheWaitingLoop) {
    vqtest::EngineHarness harness;
    IdleApp app;
    // Bounds the wait should the task not end it.
    TimedNode* node = TimedNode::create();
    app.content = node;
    std::thread worker;
    app.launched = [&app, &worker, node] {
        node->scheduleOnce(schedule_selector(TimedNode::tick), 30);
        worker = std::thread([&app] {
            // Waits until the loop has run a frame, so the task arrives when the loop has nothing
            // left to do but wait for the 30 second timer.
            app.firstFrame.get_future().wait();
            CCDirector::sharedDirector()->runOnUIThread([] { CCDirector::sharedDirector()->end(); });
        });
    };
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app.run(), 0);
    // The lambda above has assigned the thread by now, and it must be joined before it goes out of
    // scope.
    worker.join();
    // 20 seconds lies well below the timer's 30, so a loop that slept through the task fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20))
        << "woken by the task, not the timer";
    EXPECT_TRUE(node->passed.empty());
    // One frame comes at the start and one may run the task; a loop that did not wait would have
    // counted many more.
    EXPECT_LE(app.frames, 2) << "the loop waited instead of running frames";
}

TEST(IdleRunLoop, TheLoopWakesForItsNextTimer) {
    vqtest::EngineHarness harness;
    IdleApp app;
    TimedNode* node = TimedNode::create();
    // The timer itself ends the run, so run returns only if the loop wakes up for it.
    node->endsTheLoop = true;
    app.content = node;
    app.launched = [node] { node->scheduleOnce(schedule_selector(TimedNode::tick), 0.2f); };
    EXPECT_EQ(app.run(), 0);
    ASSERT_EQ(node->passed.size(), 1u);
    // The loop may wake late but not early; the small allowance is for rounding in the clock.
    EXPECT_GE(node->passed[0], 0.2f - engine::kTimeEpsilon);
    // Twelve frames at 60 per second; sleeping until the timer is due takes two or three.
    EXPECT_LE(app.frames, 3) << "the loop slept until the timer was due";
}

}  // namespace
