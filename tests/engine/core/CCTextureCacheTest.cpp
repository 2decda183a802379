/*
 * Exercises the texture cache against small PNG files written into a temporary home. Synchronous
 * loads return a texture or null directly. Asynchronous loads keep a target object and hand the
 * texture to its selector once the director steps a frame. The tests follow ownership through
 * reference counts and the global counters that Receiver updates, which stay readable after a
 * receiver has been deleted. The fixture holds a plain pointer to the shared cache, so a test that
 * purges the cache has to fetch that pointer again before using it.
 */
#include "engine/core/CCTextureCache.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "testing/TempHome.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace cocos2d {
namespace {

using enginetest::makePng;
using enginetest::Rgba;

int g_receiversAlive = 0;
int g_calls = 0;

// A new Receiver starts with one reference that belongs to the test, and each pending load adds
// one for the cache. The live count therefore drops when both sides have let go.
class Receiver : public CCObject {
public:
    Receiver() { ++g_receiversAlive; }
    ~Receiver() override { --g_receiversAlive; }
    void onLoaded(CCObject* texture) {
        ++g_calls;
        // The purge runs inside the cache's own delivery, and the members below are written after
        // it. That works because the test still holds its reference to this receiver.
        if (purgeCacheOnLoad) CCTextureCache::purgeSharedTextureCache();
        // Stores the bare pointer without retaining the texture, so it can be read through only
        // while something else, such as the cache, keeps the texture.
        calls.push_back(static_cast<CCTexture2D*>(texture));
        thread = std::this_thread::get_id();
    }
    std::vector<CCTexture2D*> calls;
    std::thread::id thread;
    bool purgeCacheOnLoad = false;
};

class TextureCacheTest : public ::vqtest::TempHomeTest {
protected:
    void SetUp() override {
        // The counters are globals and outlive a single test, so they start from zero here.
        g_receiversAlive = 0;
        g_calls = 0;
        cache = CCTextureCache::sharedTextureCache();
    }
    void TearDown() override {
        // The cache goes first, because loads still pending in it may hold receivers. The live
        // count below is meaningful only after those references are gone.
        CCTextureCache::purgeSharedTextureCache();
        CCDirector::purgeSharedDirector();
        CCFileUtils::purgeFileUtils();
        EXPECT_EQ(g_receiversAlive, 0);
    }
    // Writes a single-colour PNG and returns its full path, which is also the key the cache finds
    // the texture under. Tests that check dimensions pass a size other than the default 4 by 3.
    std::string picture(const std::string& name, int width = 4, int height = 3) {
        const auto png = makePng(width, height, [](int, int) { return Rgba{1, 2, 3, 255}; });
        return home.writeFile(name, std::string(png.begin(), png.end())).string();
    }
    // Steps frames until every asynchronous load has been delivered, with a bound on real time.
    void stepUntilDelivered() {
        // Decoding takes an unknown amount of real time, so the loop steps frames until nothing is
        // pending and yields to let other threads run. The steady clock keeps the ten-second limit
        // independent of changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (cache->pendingAsyncCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            CCDirector::sharedDirector()->stepFrame(1.0f / 60);
            std::this_thread::yield();
        }
        // A failed ASSERT returns from this helper only. The calling test carries on, so its own
        // checks must cope with a load that did not arrive.
        ASSERT_EQ(cache->pendingAsyncCount(), 0u);
    }

    CCTextureCache* cache = nullptr;
};

TEST_F(TextureCacheTest, AddImageReturnsTheCachedTextureForTheSamePath) {
    const std::string a = picture("a.png", 5, 7);
    const std::string b = picture("b.png");
    CCTexture2D* first = cache->addImage(a.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 5u);
    EXPECT_EQ(first->getPixelsHigh(), 7u);
    // The same pointer, not just an equal picture, shows that the second call found the cached
    // entry.
    EXPECT_EQ(cache->addImage(a.c_str()), first);
    EXPECT_EQ(cache->textureForKey(a.c_str()), first);
    EXPECT_NE(cache->addImage(b.c_str()), first);
    EXPECT_EQ(cache->addImage((home.root() / "missing.png").c_str()), nullptr);
    home.writeFile("text.png", "not a picture");
    EXPECT_EQ(cache->addImage((home.root() / "text.png").c_str()), nullptr);
    // Four different paths were tried, but the missing file and the undecodable one leave no
    // entry, so a.png and b.png make two.
    EXPECT_EQ(cache->textureCount(), 2u);
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsTexturesSomeoneHolds) {
    CCTexture2D* held = cache->addImage(picture("held.png").c_str());
    CCTexture2D* unused = cache->addImage(picture("unused.png").c_str());
    ASSERT_NE(held, nullptr);
    ASSERT_NE(unused, nullptr);
    // The cache's reference plus this one make two, which marks the texture as in use. The other
    // texture has just the cache's reference, and its pointer must not be followed after the
    // sweep.
    held->retain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey((home.root() / "held.png").c_str()), held);
    EXPECT_EQ(cache->textureForKey((home.root() / "unused.png").c_str()), nullptr);
    EXPECT_EQ(held->retainCount(), 2u);
    cache->removeTextureForKey((home.root() / "held.png").c_str());
    // Removing the key gives up the cache's reference and leaves the test's. The texture stays
    // valid until the release below.
    EXPECT_EQ(held->retainCount(), 1u);
    held->release();
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheUiThreadOnlyForHeldTargets) {
    const std::string path = picture("async.png", 6, 2);
    auto* kept = new Receiver();
    auto* dropped = new Receiver();
    cache->addImageAsync(path.c_str(), kept, callfuncO_selector(Receiver::onLoaded));
    cache->addImageAsync(path.c_str(), dropped, callfuncO_selector(Receiver::onLoaded));
    // The owner lets go of the second target before the picture arrives.
    dropped->release();
    // Both receivers are still alive although the test gave up its reference to one, so the cache
    // must hold its own reference to a waiting target.
    EXPECT_EQ(g_receiversAlive, 2);
    EXPECT_TRUE(kept->calls.empty());
    stepUntilDelivered();
    // An ASSERT, because the lines below read the first element.
    ASSERT_EQ(kept->calls.size(), 1u);
    EXPECT_EQ(g_calls, 1) << "the dropped target was called";
    EXPECT_EQ(kept->thread, std::this_thread::get_id());
    EXPECT_EQ(kept->calls[0], cache->textureForKey(path.c_str()));
    EXPECT_EQ(kept->calls[0]->getPixelsWide(), 6u);
    // The dropped target had just the cache's reference left. It is skipped at delivery and then
    // released, which destroys it and takes the count from 2 to 1.
    EXPECT_EQ(g_receiversAlive, 1);
    // Once cached, the texture is handed over at once.
    cache->addImageAsync(path.c_str(), kept, callfuncO_selector(Receiver::onLoaded));
    // No frame was stepped since the request, so the second call came from inside addImageAsync.
    EXPECT_EQ(kept->calls.size(), 2u);
    kept->release();
}

TEST_F(TextureCacheTest, FailedAsyncLoadCallsNobodyAndReleasesTheTarget) {
    home.writeFile("broken.png", "\x89PNG broken");
    auto* target = new Receiver();
    cache->addImageAsync((home.root() / "broken.png").c_str(), target, callfuncO_selector(Receiver::onLoaded));
    cache->addImageAsync((home.root() / "missing.png").c_str(), target, callfuncO_selector(Receiver::onLoaded));
    // One reference from the test and one for each of the two requests, though both use the same
    // target.
    EXPECT_EQ(target->retainCount(), 3u);
    stepUntilDelivered();
    EXPECT_TRUE(target->calls.empty());
    // Both failures gave back their reference, 3 - 2 = 1, without calling the selector.
    EXPECT_EQ(target->retainCount(), 1u);
    target->release();
}

TEST_F(TextureCacheTest, DeleteSpareAsyncItemDropsLoadsNobodyWaitsFor) {
    const std::string path = picture("spare.png");
    auto* kept = new Receiver();
    auto* spare = new Receiver();
    cache->addImageAsync(path.c_str(), spare, callfuncO_selector(Receiver::onLoaded));
    cache->addImageAsync(path.c_str(), kept, callfuncO_selector(Receiver::onLoaded));
    spare->release();
    // Both requests name one path, and the spare one was made first. Dropping it must not take the
    // other waiting target along.
    cache->DeleteSpareAsyncItem();
    EXPECT_EQ(cache->pendingAsyncCount(), 1u);
    // The spare receiver is destroyed by the call itself, before any frame is stepped.
    EXPECT_EQ(g_receiversAlive, 1);
    stepUntilDelivered();
    EXPECT_EQ(kept->calls.size(), 1u);
    EXPECT_EQ(g_calls, 1);
    kept->release();
}

TEST_F(TextureCacheTest, PurgingWithLoadsInFlightReleasesTheirTargets) {
    auto* target = new Receiver();
    cache->addImageAsync(picture("late.png").c_str(), target, callfuncO_selector(Receiver::onLoaded));
    CCTextureCache::purgeSharedTextureCache();
    // The purge left the fixture's pointer dangling, so it is fetched again.
    cache = CCTextureCache::sharedTextureCache();
    // Gives a result that was already on its way a few frames to turn up. It must find neither the
    // old cache nor the target.
    for (int i = 0; i < 3; ++i) CCDirector::sharedDirector()->stepFrame(1.0f / 60);
    EXPECT_TRUE(target->calls.empty());
    EXPECT_EQ(target->retainCount(), 1u);
    target->release();
}

TEST_F(TextureCacheTest, RemovingAllAsyncLoadsDeliversNothingAndLaterLoadsStillWork) {
    auto* target = new Receiver();
    cache->addImageAsync(picture("first.png").c_str(), target, callfuncO_selector(Receiver::onLoaded));
    cache->removeAllAsyncLoads();
    EXPECT_EQ(target->retainCount(), 1u);
    EXPECT_EQ(cache->pendingAsyncCount(), 0u);
    // The pending count is already zero, so stepUntilDelivered would return without stepping a
    // frame. A late result needs real frames to show itself.
    for (int i = 0; i < 3; ++i) CCDirector::sharedDirector()->stepFrame(1.0f / 60);
    EXPECT_TRUE(target->calls.empty());
    cache->addImageAsync(picture("second.png").c_str(), target, callfuncO_selector(Receiver::onLoaded));
    stepUntilDelivered();
    EXPECT_EQ(target->calls.size(), 1u);
    target->release();
}

// The program may shut the cache down from a completion callback while other pictures wait.
TEST_F(TextureCacheTest, CallbackThatPurgesTheCacheEndsTheDeliveries) {
    auto* first = new Receiver();
    auto* second = new Receiver();
    // Both receivers purge, because the decoding order is not fixed and either one may be called
    // first.
    first->purgeCacheOnLoad = true;
    second->purgeCacheOnLoad = true;
    cache->addImageAsync(picture("one.png").c_str(), first, callfuncO_selector(Receiver::onLoaded));
    cache->addImageAsync(picture("two.png").c_str(), second, callfuncO_selector(Receiver::onLoaded));
    // Both pictures decoded before the frame that delivers them.
    engine::CrossThreadQueue& queue = CCDirector::sharedDirector()->crossThreadQueue();
    // Waits without stepping a frame, so that both results sit in the queue and the next single
    // frame has to deal with them together.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (queue.pending() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_EQ(queue.pending(), 2u);
    CCDirector::sharedDirector()->stepFrame(1.0f / 60);
    // Whichever receiver comes first purges the cache, and the result behind it must then be
    // discarded.
    EXPECT_EQ(g_calls, 1);
    // One reference each remains, the test's own: 1 + 1 = 2.
    EXPECT_EQ(first->retainCount() + second->retainCount(), 2u) << "the purged cache let both targets go";
    cache = CCTextureCache::sharedTextureCache();
    first->release();
    second->release();
}

}  // namespace
}  // namespace cocos2d
