/*
 * Checks which file an upload picture node shows and which reduced copies it leaves on disk. Each
 * test saves a picture in an upload folder, initialises a node with an "imfile:" reference and a
 * stated size, then compares paths. NodeApp turns the reference into an upload path and a cache
 * path per level. Copy builds the same cache path independently, so the naming in both has to stay
 * in step.
 */
#include "ui/widgets/nodes/CUploadImageNode.h"

#include "base/vqFileSystem.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "tests/engine/gl/RenderFixture.h"
#include "tests/ui/common/ProgramResources.h"
#include "tests/ui/widgets/nodes/TransferNodeFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Reduced copies are rendered offscreen (EGL on Mesa).
class UploadImageNodeTest : public render_test::SceneRenderTest {
protected:
    // The base runs first because both folders are derived from the engine's home. They end in a
    // slash since paths are built from them by plain concatenation.
    void SetUp() override {
        SceneRenderTest::SetUp();
        app.cacheDir = engine.home().root().string() + "/cache/";
        app.uploadDir = engine.home().root().string() + "/upload/";
        engine.home().writeFile("upload/.keep", "");
    }
    // An ASSERT inside a helper leaves just the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Picture(const std::string& name, int width, int height) {
        ASSERT_TRUE(vqtest::WriteTestPicture(app.uploadDir + name, width, height));
    }
    // Copy("big", 2, ".png") gives cacheDir + "up/big_2.png", the path LocateUpload yields for
    // "imfile:big.png" at level 2.
    std::string Copy(const char* stem, int level, const char* ext) {
        return app.cacheDir + "up/" + stem + "_" + std::to_string(level) + ext;
    }

    uicommontest::ProgramResources resources;
    vqtest::NodeApp app;
    vqtest::NodePlatform platform;
};

TEST_F(UploadImageNodeTest, WritesThreeReducedCopiesAndShowsTheOneThatFits) {
    ASSERT_NO_FATAL_FAILURE(Picture("big.png", 2048, 1024));
    CUploadImageNode* node = CUploadImageNode::create();
    ASSERT_TRUE(node->InitWithPicture(cocos2d::CCSize(300, 150), "imfile:big.png", 2048, 1024));
    // Higher levels are larger: 2048 is halved to 1024 for level 3, then to 512 and 256.
    struct Level {
        int level, width;
    } levels[] = {{3, 1024}, {2, 512}, {1, 256}};
    for (const Level& l : levels) {
        cocos2d::CCImage copy;
        ASSERT_TRUE(copy.initWithImageFile(Copy("big", l.level, ".png").c_str())) << l.level;
        EXPECT_EQ(copy.getWidth(), l.width);
    }
    EXPECT_FALSE(vq_file_exists(Copy("big", 3, ".part.png").c_str())) << "no half-written copy stays";
    // The node is 300 wide, so the 256 copy is too narrow and the 512 copy of level 2 is the first
    // that covers it.
    EXPECT_EQ(node->GetShownFile(), Copy("big", 2, ".png")) << "the smallest copy that still fills the node";
    std::string markup;
    ASSERT_TRUE(node->WriteMarkup(&markup));
    EXPECT_EQ(markup, R"(<type="dlimage",width=2048,height=1024,name="imfile:big.png">)");
}

TEST_F(UploadImageNodeTest, NoCopiesForAGifAWidthOfZeroOrALocalPath) {
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF,
                                 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C,
                                 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00,
                                 0x3B};
    // The length is passed explicitly because the data contains zero bytes, which would end a C
    // string early.
    engine.home().writeFile("upload/anim.gif", std::string(reinterpret_cast<const char*>(gif), sizeof(gif)));
    ASSERT_NO_FATAL_FAILURE(Picture("p.png", 2048, 1024));
    // The second picture really is 2048 wide, but the node is told 0; the stated width decides,
    // and the uploaded file itself is shown.
    struct Case {
        const char* reference;
        int width;
        std::string shown;
    } cases[] = {
        {"imfile:anim.gif", 2048, app.uploadDir + "anim.gif"},
        {"imfile:p.png", 0, app.uploadDir + "p.png"},
    };
    for (const Case& c : cases) {
        CUploadImageNode* node = CUploadImageNode::create();
        ASSERT_TRUE(node->InitWithPicture(cocos2d::CCSize(100, 50), c.reference, c.width, 1024)) << c.reference;
        EXPECT_EQ(node->GetShownFile(), c.shown);
    }
    EXPECT_FALSE(vq_file_exists(Copy("anim", 1, ".gif").c_str()));
    EXPECT_FALSE(vq_file_exists(Copy("p", 1, ".png").c_str()));

    // A plain path lacks the "imfile:" prefix, so LocateUpload refuses it and the node has to use
    // the path as given.
    const std::string own = app.uploadDir + "p.png";
    CUploadImageNode* local = CUploadImageNode::create();
    ASSERT_TRUE(local->InitWithPicture(cocos2d::CCSize(100, 50), own.c_str(), 2048, 1024));
    EXPECT_EQ(local->GetShownFile(), own) << "a local file shows itself and gets no copies beside it";
    // This reference is located without trouble, as LocateUpload does not look at the disk;
    // initialising fails because no such file exists.
    EXPECT_FALSE(CUploadImageNode::create()->InitWithPicture(cocos2d::CCSize(1, 1), "imfile:none.png", 0, 0));
}

TEST_F(UploadImageNodeTest, ACardGrowsWithATallTitleAndAMissingFileGetsNoTask) {
    ASSERT_NO_FATAL_FAILURE(Picture("card.png", 64, 64));
    CUploadImageNode* card = CUploadImageNode::create();
    // The title is set before InitWithPicture, so its height is known when the card is laid out.
    card->SetTaskInfo(CTaskNode::kActionLink, "k", std::string(400, 'x').c_str(), cocos2d::ccc3(0, 0, 0));
    ASSERT_TRUE(card->InitWithPicture(cocos2d::CCSize(600, 100), "imfile:card.png", 64, 64));
    EXPECT_GT(card->getContentSize().height, 100) << "the card grows with its title";
    const cocos2d::CCRect picture = card->GetPictureSprite()->boundingBox();
    EXPECT_NEAR(picture.getMidY(), card->getContentSize().height / 2, 0.5) << "the picture stays centred";

    CUploadImageNode* gone = CUploadImageNode::create();
    ASSERT_TRUE(gone->InitWithPicture(cocos2d::CCSize(60, 60), "imfile:card.png", 64, 64));
    // The file is there while the node is initialised and vanishes before the start, so StartTask
    // itself must notice and leave no task behind.
    std::remove((app.uploadDir + "card.png").c_str());
    EXPECT_FALSE(gone->StartTask());
    EXPECT_EQ(gone->GetTask(), nullptr);
}

}  // namespace
