/*
 * Checks that an image node shows a cached texture during Load, and otherwise waits for a worker
 * to read the file. The worker's answer arrives only while frames are stepped. The last test frees
 * the node in between.
 */
#include "ui/widgets/nodes/CAsyncImageNode.h"

#include "engine/core/CCTextureCache.h"
#include "testing/EngineHarness.h"
#include "tests/ui/widgets/nodes/TransferNodeFakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AsyncImageNodeTest : public ::testing::Test {
protected:
    AsyncImageNodeTest() { path = harness.home().root().string() + "/wide.png"; }
    // The texture cache is shared by the whole process, so one test's pictures must not be found
    // cached by the next.
    ~AsyncImageNodeTest() override { cocos2d::CCTextureCache::purgeSharedTextureCache(); }

    vqtest::EngineHarness harness;
    std::string path;
};

TEST_F(AsyncImageNodeTest, ShowsACachedPictureAtOnceAndOthersFittedOnceTheWorkerReadThem) {
    ASSERT_TRUE(vqtest::WriteTestPicture(path, 400, 100));
    CAsyncImageNode* node = CAsyncImageNode::create();
    // The node is in no scene, so this hold keeps it alive while frames run.
    node->retain();
    ASSERT_TRUE(node->Load(path.c_str(), 0, cocos2d::CCSize(200, 200)));
    EXPECT_EQ(node->GetSprite(), nullptr) << "read on the worker";
    ASSERT_TRUE(harness.stepUntil([&] { return node->GetSprite() != nullptr; }));
    // 400 by 100 fits into 200 by 200 at a scale of 0.5, which gives 200 by 50.
    EXPECT_EQ(node->GetFittedWidth(), 200);
    EXPECT_EQ(node->GetFittedHeight(), 50);
    EXPECT_FLOAT_EQ(node->getContentSize().height, 50);
    node->release();

    cocos2d::CCTextureCache::sharedTextureCache()->addImage(path.c_str());
    CAsyncImageNode* cached = CAsyncImageNode::create();
    ASSERT_TRUE(cached->Load(path.c_str(), 0, cocos2d::CCSize(100, 100)));
    ASSERT_NE(cached->GetSprite(), nullptr) << "a cached texture shows at once";
    EXPECT_EQ(cached->GetFittedWidth(), 100);
}

TEST_F(AsyncImageNodeTest, ANodeLetGoBeforeTheWorkerAnswersIsNeverShownInto) {
    ASSERT_TRUE(vqtest::WriteTestPicture(path, 40, 40));
    // Notes, as it goes, whether a picture was shown into it.
    struct WatchedNode : CAsyncImageNode {
        // Tells three outcomes apart: -1 while the node lives, 0 when it went without a picture, 1
        // when it went with one.
        ~WatchedNode() override { *shown = GetSprite() != nullptr ? 1 : 0; }
        int* shown = nullptr;
    };
    int shown = -1;
    auto* node = new WatchedNode();
    node->init();
    node->shown = &shown;
    ASSERT_TRUE(node->Load(path.c_str(), 0, cocos2d::CCSize(20, 20)));
    // This drops the only reference the test has; the check below passes only if Load kept no hold
    // on the node.
    node->release();
    EXPECT_EQ(shown, 0) << "the node goes at once, nothing shown into it";
    harness.steps(60);  // the worker answers nobody and ends (AddressSanitizer watches the freed node)
}

}  // namespace
