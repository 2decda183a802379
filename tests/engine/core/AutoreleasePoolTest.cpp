/*
 * Counts live Tracked nodes across frames to check when autoreleased objects die: at the end of
 * the frame, unless a parent or an explicit retain holds them. A parameterised test takes lifetime
 * cases through two frames and then through the director's end; single tests cover objects
 * autoreleased during draining, double autorelease, the single-reference query and counting from
 * several threads. The count is static and shared, so tests that read it set it to zero first.
 */
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

// Counts live instances, so a leak or an early free shows in the totals (a double free in ASan).
class Tracked : public CCNode {
public:
    // Static, so it can still be read after the harness and the objects are gone.
    static inline int alive = 0;
    static inline bool spawnOnDestroy = false;

    Tracked() { ++alive; }
    ~Tracked() override {
        --alive;
        if (spawnOnDestroy) {
            // Cleared before create, or the replacement's own destructor would spawn another one
            // without end.
            spawnOnDestroy = false;
            Tracked::create();  // autoreleased while the pool is draining
        }
    }
    CREATE_FUNC(Tracked);
};

struct LifetimeCase {
    const char* name;
    // Runs inside frame 1 (from a test, between frames); returns the object to watch.
    std::function<Tracked*(CCScene* scene)> frameOne;
    bool aliveAfterFrameOne;
    // Runs before frame 2, may be empty.
    std::function<void(Tracked*)> frameTwo;
    bool aliveAfterFrameTwo;
};

class AutoreleasePool : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(AutoreleasePool, ObjectLivesUntilTheFramesEndUnlessKept) {
    const LifetimeCase& c = GetParam();
    Tracked::alive = 0;
    {
        // The inner block destroys the harness before the last check, which so covers objects the
        // scene still held.
        vqtest::EngineHarness harness;
        CCScene* scene = CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();

        // In a case that keeps nothing this pointer dangles after the next step; only cases that
        // kept the object use it again, in frameTwo.
        Tracked* object = c.frameOne(scene);
        EXPECT_EQ(Tracked::alive, 1) << "alive through the frame";
        harness.step();
        EXPECT_EQ(Tracked::alive, c.aliveAfterFrameOne ? 1 : 0);

        if (c.frameTwo)
            c.frameTwo(object);
        harness.step();
        EXPECT_EQ(Tracked::alive, c.aliveAfterFrameTwo ? 1 : 0);
    }
    EXPECT_EQ(Tracked::alive, 0) << "nothing leaks once the director is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoreleasePool,
    ::testing::Values(LifetimeCase{"CreateOnly", [](CCScene*) { return Tracked::create(); }, false, nullptr,
                                   false},
                      LifetimeCase{"AddedToParent",
                                   [](CCScene* scene) {
                                       Tracked* t = Tracked::create();
                                       // create leaves one reference that the pool will drop;
                                       // addChild adds the parent's, so the drain goes from 2 to
                                       // 1.
                                       scene->addChild(t);
                                       return t;
                                   },
                                   true, nullptr, true},
                      LifetimeCase{"RetainedThenReleasedLater",
                                   [](CCScene*) {
                                       Tracked* t = Tracked::create();
                                       // The drain takes the count from 2 to 1, and the release in
                                       // frameTwo then destroys the object at once.
                                       t->retain();
                                       return t;
                                   },
                                   true, [](Tracked* t) { t->release(); }, false},
                      LifetimeCase{"RemovedFromParentInALaterFrame",
                                   [](CCScene* scene) {
                                       Tracked* t = Tracked::create();
                                       scene->addChild(t);
                                       return t;
                                   },
                                   true, [](Tracked* t) { t->removeFromParent(); }, false}),
    [](const ::testing::TestParamInfo<LifetimeCase>& info) { return info.param.name; });

TEST(AutoreleasePoolDrain, DestructorThatAutoreleasesIsDrainedInTheSameFrame) {
    Tracked::alive = 0;
    vqtest::EngineHarness harness;
    Tracked::spawnOnDestroy = true;
    Tracked::create();
    // One step must drain both objects: the first destructor takes the count to 0, its replacement
    // back to 1, and the same drain to 0 again.
    harness.step();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->getCurReleasePool()->count(), 0u);
}

TEST(AutoreleasePoolDrain, AutoreleasedTwiceIsReleasedTwice) {
    Tracked::alive = 0;
    vqtest::EngineHarness harness;
    Tracked* t = Tracked::create();
    t->retain();
    // Only queues a second release; the count stays 2 until the drain drops both.
    t->autorelease();
    EXPECT_EQ(t->retainCount(), 2u);
    harness.step();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(ObjectReference, SingleReferenceMeansOnlyTheCallerHoldsIt) {
    vqtest::EngineHarness harness;
    CCNode* node = CCNode::create();
    node->retain();  // the "record" holding the node
    // Drops the pool's reference, leaving just the retain above.
    harness.step();
    EXPECT_TRUE(node->isSingleReference());
    CCNode* parent = CCNode::create();
    parent->addChild(node);
    EXPECT_FALSE(node->isSingleReference());
    parent->removeChild(node, true);
    EXPECT_TRUE(node->isSingleReference());
    node->release();
}

TEST(ObjectReference, CountsStayRightWhenWorkersRetainAndReleaseAtOnce)
{
    Tracked::alive = 0;
    vqtest::EngineHarness harness;
    Tracked* object = Tracked::create();
    object->retain();
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([object] {
            for (int i = 0; i < 20000; ++i) {
                // Four workers make 80000 pairs, and one lost update would leave the final count
                // off 1. The retain made before they start keeps the count from reaching zero
                // meanwhile.
                object->retain();
                object->release();
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    harness.step();
    EXPECT_TRUE(object->isSingleReference());
    object->release();
    EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
