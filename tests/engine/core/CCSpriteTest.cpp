/*
 * Checks sprites from the picture file to the quad that reaches the renderer. Test pictures are
 * written to the engine's home folder, turned into sprites through the texture cache, and then
 * examined directly or added to the scene and stepped, so that the recording renderer holds what
 * was drawn. The GIF tests rely on the sprite being on stage, since its frames advance there. The
 * last tests put a counting file access into the shared file utils to see when a picture is read
 * from disk and when the cache answers.
 */
#include "engine/core/CCSprite.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/FileAccess.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/FileAccess.h"
#include "testing/EngineHarness.h"
#include "tests/engine/core/RecordingRenderer.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace cocos2d {
namespace {

using enginetest::DrawnQuad;
using enginetest::makeGif;
using enginetest::makePng;
using enginetest::RecordingRenderer;
using enginetest::Rgba;

class SpriteTest : public enginetest::RecordingSceneTest {
protected:
    // Returns the full path, which the tests pass to the engine. The name need not fit the
    // contents: "anim_png" below holds a GIF and must still play.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        return engine.home().writeFile(name, std::string(bytes.begin(), bytes.end())).string();
    }
    std::string picture(const std::string& name, int width, int height) {
        return write(name, makePng(width, height, [](int, int) { return Rgba{9, 9, 9, 255}; }));
    }
};

TEST_F(SpriteTest, TakesItsSizeFromThePictureOrTheTextureRect) {
    const std::string path = picture("p.png", 40, 20);
    CCSprite* whole = CCSprite::create(path.c_str());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), CCSize(40, 20));
    EXPECT_FALSE(whole->isGifSprite());
    EXPECT_EQ(whole->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey(path.c_str()));

    CCSprite* part = CCSprite::createWithTexture(whole->getTexture(), CCRect(10, 5, 20, 10));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), CCSize(20, 10));
    // A new rect resizes the sprite as well: from 20x10 to 8x4, whatever the size of the texture.
    part->setTextureRect(CCRect(0, 0, 8, 4));
    EXPECT_EQ(part->getContentSize(), CCSize(8, 4));

    EXPECT_EQ(CCSprite::create((engine.home().root() / "missing.png").c_str()), nullptr);
    EXPECT_EQ(CCSprite::createWithTexture(nullptr), nullptr);
}

// The rect starts at (10, 10) and is 40x20 in a 100x50 texture, so u runs from 10/100 = 0.1 to
// 50/100 = 0.5 and v from 10/50 = 0.2 to 30/50 = 0.6. A flip swaps one of these pairs and leaves
// the corners of the quad where they are.
TEST_F(SpriteTest, MapsTheTextureRectAndFlipsToTextureCoordinates) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(picture("t.png", 100, 50).c_str());
    struct Case {
        bool flipX, flipY;
        float left, right, top, bottom;  // texture coordinates at the quad's edges
    } cases[] = {
        {false, false, 0.1f, 0.5f, 0.2f, 0.6f},
        {true, false, 0.5f, 0.1f, 0.2f, 0.6f},
        {false, true, 0.1f, 0.5f, 0.6f, 0.2f},
    };
    for (const auto& c : cases) {
        CCSprite* sprite = CCSprite::createWithTexture(texture, CCRect(10, 10, 40, 20));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        // Corner 0 is the bottom left and corner 3 the top right; v grows downwards in the
        // texture, so the bottom corner has the larger v when nothing is flipped.
        CCPoint corners[4];
        ccTex2F tex[4];
        sprite->quad(corners, tex);
        EXPECT_EQ(corners[3], CCPoint(40, 20));
        EXPECT_FLOAT_EQ(tex[0].u, c.left);     // bottom-left
        EXPECT_FLOAT_EQ(tex[0].v, c.bottom);
        EXPECT_FLOAT_EQ(tex[3].u, c.right);    // top-right
        EXPECT_FLOAT_EQ(tex[3].v, c.top);
    }
}

TEST_F(SpriteTest, DrawsOneTintedQuadWhereItStandsWithItsMask) {
    CCSprite* sprite = CCSprite::create(picture("s.png", 40, 20).c_str());
    CCTexture2D* mask = CCTextureCache::sharedTextureCache()->addImage(picture("mask.png", 4, 4).c_str());
    sprite->setPosition(CCPoint(100, 50));
    sprite->setColor(ccc3(255, 0, 0));
    // Opacity 51 of 255 gives the alpha of 0.2 expected below, while red stays at 1.0: the colour
    // is not multiplied by the alpha.
    sprite->setOpacity(51);
    sprite->setBlendTexture(mask);
    EXPECT_EQ(sprite->getBlendTexture(), mask);
    scene->addChild(sprite);
    engine.step();
    ASSERT_EQ(renderer->quads.size(), 1u);
    const DrawnQuad& q = renderer->quads[0];
    EXPECT_EQ(q.texture, sprite->getTexture());
    EXPECT_EQ(q.mask, mask);
    // The 40x20 quad centred on (100, 50) reaches 20 to each side and 10 up and down.
    EXPECT_EQ(q.corners[0], CCPoint(80, 40));   // anchored at its centre
    EXPECT_EQ(q.corners[3], CCPoint(120, 60));
    EXPECT_FLOAT_EQ(q.color.r, 1.0f);
    EXPECT_FLOAT_EQ(q.color.g, 0.0f);
    EXPECT_FLOAT_EQ(q.color.a, 0.2f);

    // The list must be empty after this step, so a hidden sprite adds no quad and the one from the
    // step before is not kept.
    sprite->setVisible(false);
    engine.step();
    EXPECT_TRUE(renderer->quads.empty());
}

TEST_F(SpriteTest, GifSpritePlaysItsFramesOnlyWhileRunning) {
    // Frames: red for 100 ms, green for 200 ms, blue for 100 ms.
    const std::string path = write("anim_png", makeGif(4, 4, {{0, 0, 4, 4, 1, 10}, {0, 0, 4, 4, 2, 20}, {0, 0, 4, 4, 3, 10}}));
    CCSprite* sprite = CCSprite::create(path.c_str());
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isGifSprite());
    EXPECT_EQ(sprite->getContentSize(), CCSize(4, 4));
    // Copies the first four bytes, one RGBA pixel, of the texture the sprite has at that moment.
    // Each frame fills the whole picture with one colour, so a single pixel tells which frame is
    // up.
    auto shown = [&] {
        Rgba p;
        std::memcpy(p.data(), sprite->getTexture()->pixels().rgba.data(), 4);
        return p;
    };
    // Half a second is longer than the whole 400 ms loop, so a sprite that played off stage would
    // have left its first red frame behind.
    engine.advance(0.5f);
    EXPECT_EQ(shown(), (Rgba{255, 0, 0, 255})) << "a sprite off stage stays on its first frame";
    scene->addChild(sprite);
    // The times add up to 0.05, 0.15, 0.35 and 0.45 s since the sprite came on stage: inside red,
    // green and blue, then 50 ms into the second round, which is red again.
    struct Step {
        float seconds;
        Rgba colour;
    } steps[] = {{0.05f, {255, 0, 0, 255}}, {0.1f, {0, 255, 0, 255}}, {0.2f, {0, 0, 255, 255}}, {0.1f, {255, 0, 0, 255}}};
    for (const auto& s : steps) {
        engine.advance(s.seconds, 0.05f);
        EXPECT_EQ(shown(), s.colour);
    }
    // A GIF with a single frame counts as a GIF sprite too.
    CCSprite* still = CCSprite::create(write("still.gif", makeGif(2, 2, {{0, 0, 2, 2, 2}})).c_str());
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(still->isGifSprite());
}

// A picture the cache holds as no GIF is not read again for its next sprite, while a GIF whose first
// picture went into the cache still makes a GIF sprite.
// Counts the reads of the disk it stands for.
class CountedReads : public DiskFileAccess {
public:
    bool readAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) override {
        // Counted before the call, so a read that fails counts as well.
        ++reads;
        return DiskFileAccess::readAll(path, maxBytes, out);
    }
    bool readPrefix(const std::string& path, std::size_t bytes, std::vector<std::uint8_t>& out) override {
        ++reads;
        return DiskFileAccess::readPrefix(path, bytes, out);
    }
    int reads = 0;
};

TEST_F(SpriteTest, ACachedStillIsNotReadAgainAndACachedGifStillPlays) {
    const std::string still = picture("still_png", 3, 3);
    // Puts the picture into the cache before counting starts, so that a read by the second sprite
    // would show up in the count.
    ASSERT_NE(CCSprite::create(still.c_str()), nullptr);
    CountedReads reads;
    CCFileUtils::sharedFileUtils()->setFileAccess(&reads);
    CCSprite* again = CCSprite::create(still.c_str());
    // Taken back before the assertion, because a failing ASSERT leaves the test at once and the
    // shared file utils would still point at the local object.
    CCFileUtils::sharedFileUtils()->setFileAccess(nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isGifSprite());
    EXPECT_EQ(0, reads.reads) << "drawn from the cache";

    const std::string gif = write("cached_gif", makeGif(2, 2, {{0, 0, 2, 2, 1, 10}, {0, 0, 2, 2, 2, 10}}));
    // The GIF enters the cache as a plain image, with no sprite made from it yet. The sprite below
    // must still find out that the file is an animation instead of settling for the cached first
    // picture.
    ASSERT_NE(CCTextureCache::sharedTextureCache()->addImage(gif.c_str()), nullptr);
    CCSprite* animated = CCSprite::create(gif.c_str());
    ASSERT_NE(animated, nullptr);
    EXPECT_TRUE(animated->isGifSprite());
}

// Disk files, counting the reads that test a file for a GIF; without stamps it cannot tell versions apart.
class CountingFiles : public DiskFileAccess {
public:
    explicit CountingFiles(bool stamped) : stamped(stamped) {}
    bool readPrefix(const std::string& path, std::size_t bytes, std::vector<std::uint8_t>& out) override {
        ++prefixReads;
        return DiskFileAccess::readPrefix(path, bytes, out);
    }
    // When not stamped it reports failure without asking the disk, as a file system without usable
    // stamps would.
    bool stamp(const std::string& path, FileStamp& out) override {
        return stamped && DiskFileAccess::stamp(path, out);
    }
    bool stamped;
    int prefixReads = 0;
};

// A picture made into sprites again is not opened again for the GIF test, unless it changed or its
// versions cannot be told apart.
TEST_F(SpriteTest, APictureIsTestedForAGifOnceUntilItChanges) {
    for (bool stamped : {true, false}) {
        SCOPED_TRACE(stamped);
        CountingFiles files(stamped);
        CCFileUtils::sharedFileUtils()->setFileAccess(&files);
        // Each pass has a file name of its own, so the second does not meet what the first left in
        // the cache.
        const std::string path = picture(stamped ? "stamped.png" : "unstamped.png", 2, 2);
        for (int i = 0; i < 3; ++i) {
            CCSprite* sprite = CCSprite::create(path.c_str());
            ASSERT_NE(sprite, nullptr);
            EXPECT_FALSE(sprite->isGifSprite());
        }
        // With stamps the first sprite's test serves the other two. Without them nothing shows
        // that the file is still the same, so each of the three sprites reads the prefix again.
        EXPECT_EQ(files.prefixReads, stamped ? 1 : 3);

        // The same name now holds an animation.
        write(stamped ? "stamped.png" : "unstamped.png",
              makeGif(4, 4, {{0, 0, 4, 4, 1, 10}, {0, 0, 4, 4, 2, 20}}));
        // By now the path has been used for a still picture, so an answer remembered from before
        // the rewrite would make this a plain sprite.
        CCSprite* changed = CCSprite::create(path.c_str());
        ASSERT_NE(changed, nullptr);
        EXPECT_TRUE(changed->isGifSprite());
        CCFileUtils::sharedFileUtils()->setFileAccess(nullptr);
    }
}

}  // namespace
}  // namespace cocos2d
