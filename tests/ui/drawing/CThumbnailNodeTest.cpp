/*
 * Checks when CThumbnailNode loads and gives up its picture as a scroll view moves, and how
 * ParsePictureList reads a binary list. The fixture puts the view in a running scene; AddTile
 * places a tile at a height in the content, and ShowFrom moves the window and steps one frame so
 * that the tile can react. The tiles share one picture record with id 77, whose path a test either
 * fills in before showing the tile or leaves for the platform to supply. Textures not yet cached
 * load asynchronously, so tests step frames until the load has ended.
 */
#include "ui/drawing/views/CThumbnailNode.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CPlatformInterface.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/ui/drawing/PictureTestSupport.h"
#include "ui/drawing/views/CImageInfoForPickPicture.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Keeps the waits for return buffers so that the test delivers them.
class ReturnWaits : public vqReturnBufServices {
public:
    // The callback is stored, not called, so nothing arrives until the test invokes done.
    bool WaitForReturn(int type, int id, std::function<void(int)> done) override {
        waits.push_back({type, id, std::move(done)});
        return true;
    }
    struct Wait {
        int type;
        int id;
        std::function<void(int)> done;
    };
    std::vector<Wait> waits;
};

// A 300-point-high vertical scroll view over 3000 points of content, one 100 x 100 tile in it.
class ThumbnailTest : public ::testing::Test {
protected:
    ThumbnailTest() : registration(&platform) {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        view = cocos2d::extension::CCScrollView::create(CCSize(300, 300));
        view->setContentSize(CCSize(300, 3000));
        view->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
        scene->addChild(view);
        picture = CImageInfoForPickPicture::create();
        // create() gives an autoreleased object; this reference keeps it alive across the frames a
        // test steps, until the destructor releases it.
        picture->retain();
        picture->m_nPictureId = 77;
    }
    ~ThumbnailTest() override { picture->release(); }

    // y counts from the bottom of the content. The view holds the tile, so a test that removes it
    // must retain it first to go on using the pointer.
    CThumbnailNode* AddTile(float y) {
        CThumbnailNode* tile = CThumbnailNode::create();
        tile->setContentSize(CCSize(100, 100));
        tile->SetPicture(picture);
        tile->SetScrollView(view);
        tile->setPosition(CCPoint(0, y));
        view->addChild(tile);
        return tile;
    }
    std::string WritePicture(const char* name, int width, int height) {
        cocos2d::CCImage image;
        image.initWithPixels(vqtest::PlainPixels(width, height));
        const std::string path = (harness.home().root() / name).string();
        image.saveToFile(path.c_str(), false);
        return path;
    }
    void ShowFrom(float start) {
        // The offset moves the content, not the window: -2700 shows the heights 2700 to 3000.
        view->setContentOffset(CCPoint(0, -start));
        harness.step();
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> registration;
    cocos2d::CCScene* scene = nullptr;
    cocos2d::extension::CCScrollView* view = nullptr;
    CImageInfoForPickPicture* picture = nullptr;
};

TEST_F(ThumbnailTest, LoadsWithinAQuarterViewAndUnloadsBeyondHalfAView) {
    // The tile spans 1700..1800: two thirds of a view below a window starting at 2000.
    CThumbnailNode* tile = AddTile(1700);
    // A quarter view is 75 points and half a view is 150. At 1880 the gap above the tile is 80,
    // too wide; at 1870 it is 70 and the tile loads; at 1940 it is 140 and the picture is kept; at
    // 1960 it is 160 and the tile unloads. From below, 1320 leaves a gap of 80 and 1330 one of 70.
    // The order matters, since a gap between 75 and 150 keeps whatever state came before.
    const struct {
        float start;
        bool requested;
    } steps[] = {{2000, false}, {1880, false}, {1870, true}, {1940, true}, {1960, false}, {1100, false}, {1320, false}, {1330, true}};
    for (const auto& s : steps) {
        ShowFrom(s.start);
        EXPECT_EQ(tile->IsRequested(), s.requested) << s.start;
    }
    // The path was never known: each unload told the platform.
    EXPECT_EQ(platform.thumbnailVisits, std::vector<int>{77});
}

TEST_F(ThumbnailTest, ShowsTheMiddleOfTheTextureFillingTheTile) {
    picture->m_strPath = WritePicture("wide.png", 400, 200);
    // Cached beforehand, so the sprite exists after one frame with no load to wait for.
    ASSERT_NE(cocos2d::CCTextureCache::sharedTextureCache()->addImage(picture->m_strPath.c_str()), nullptr);
    CThumbnailNode* tile = AddTile(2900);
    ShowFrom(2700);
    ASSERT_TRUE(tile->IsRequested());
    cocos2d::CCSprite* sprite = tile->GetSprite();
    ASSERT_NE(sprite, nullptr);
    // The middle square starts at x = (400 - 200) / 2 = 100, and a scale of 100 / 200 = 0.5 fits
    // it to the tile.
    EXPECT_EQ(sprite->getTextureRect(), cocos2d::CCRect(100, 0, 200, 200));
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
    EXPECT_TRUE(platform.thumbnailVisits.empty());
}

TEST_F(ThumbnailTest, ATileGoneWhileItsTextureLoadsIsLeftAlone) {
    picture->m_strPath = WritePicture("late.png", 64, 64);
    CThumbnailNode* tile = AddTile(2900);
    // The tile thus survives its removal from the view, and release() below is what ends it after
    // the load was requested.
    tile->retain();
    ShowFrom(2700);
    ASSERT_TRUE(tile->IsRequested());
    tile->removeFromParentAndCleanup(true);
    tile->release();
    cocos2d::CCTextureCache* cache = cocos2d::CCTextureCache::sharedTextureCache();
    EXPECT_TRUE(harness.stepUntil([&] { return cache->pendingAsyncCount() == 0; }));
    // Extra frames give a late callback time to run; it must not touch the destroyed tile.
    harness.steps(3);

    // A tile that waits sees its texture arrive.
    CThumbnailNode* waiting = AddTile(2800);
    ShowFrom(2700);
    EXPECT_TRUE(harness.stepUntil([&] { return waiting->GetSprite() != nullptr; }));
}

// A load that ends after the tile scrolled away shows nothing there, so the cache can drop its texture.
TEST_F(ThumbnailTest, ALoadEndingAfterTheTileGaveItsPictureUpShowsNothing) {
    picture->m_strPath = WritePicture("slow.png", 64, 64);
    CThumbnailNode* tile = AddTile(2900);
    ShowFrom(2700);
    ASSERT_TRUE(tile->IsRequested());
    ShowFrom(1000);
    ASSERT_FALSE(tile->IsRequested());
    cocos2d::CCTextureCache* cache = cocos2d::CCTextureCache::sharedTextureCache();
    EXPECT_TRUE(harness.stepUntil([&] { return cache->pendingAsyncCount() == 0; }));
    harness.steps(3);
    EXPECT_EQ(tile->GetSprite(), nullptr);
    // This drops textures that nothing but the cache holds, so the null below shows that the tile
    // kept no reference.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey(picture->m_strPath.c_str()), nullptr);
    // Back in view, it shows.
    ShowFrom(2700);
    EXPECT_TRUE(harness.stepUntil([&] { return tile->GetSprite() != nullptr; }));
}

TEST_F(ThumbnailTest, UnloadsDropTheUnusedTexturesEveryFiftyTimes) {
    const std::string unused = WritePicture("unused.png", 8, 8);
    cocos2d::CCTextureCache* cache = cocos2d::CCTextureCache::sharedTextureCache();
    ASSERT_NE(cache->addImage(unused.c_str()), nullptr);
    CThumbnailNode* tile = AddTile(1700);
    for (int i = 0; i < CThumbnailNode::kUnloadsPerPurge; ++i) {
        // Each pass is one load and one unload: 1700 has the tile in view, and 2500 leaves a gap
        // of 700. The last pass brings the count to kUnloadsPerPurge, which drops the texture held
        // by the cache alone.
        ShowFrom(1700);
        ShowFrom(2500);
    }
    EXPECT_EQ(cache->textureForKey(unused.c_str()), nullptr);
    EXPECT_FALSE(tile->IsRequested());
}

TEST_F(ThumbnailTest, APictureThePlatformDeliversLaterShowsWhenItArrives) {
    ReturnWaits returns;
    vqtest::ScopedAppServices waiting(&returns);
    platform.picturesArrive = true;
    CThumbnailNode* tile = AddTile(2900);
    // Shares the picture with the other tile, so both wait for id 77, and its callback remains
    // stored after it is destroyed.
    CThumbnailNode* gone = AddTile(2800);
    gone->retain();
    ShowFrom(2700);
    ASSERT_EQ(returns.waits.size(), 2u);
    EXPECT_EQ(returns.waits[0].type, 21);
    EXPECT_EQ(returns.waits[0].id, 77);
    gone->removeFromParentAndCleanup(true);
    gone->release();
    harness.step();

    platform.resourcePath = WritePicture("arrived.png", 32, 32);
    cocos2d::CCTextureCache* cache = cocos2d::CCTextureCache::sharedTextureCache();
    ASSERT_NE(cache->addImage(platform.resourcePath.c_str()), nullptr);
    // 0 means that no picture came, so nothing shows. Of the two calls with 1 that follow, the one
    // for the destroyed tile must do nothing.
    returns.waits[0].done(0);
    EXPECT_EQ(tile->GetSprite(), nullptr);
    returns.waits[0].done(1);
    returns.waits[1].done(1);
    EXPECT_NE(tile->GetSprite(), nullptr);
}

TEST(PictureList, ReadsRecordsUntilTheEndMarkOrACutOffRecord) {
    // A record is a mark byte of 1, the id and the time as four-byte big-endian numbers, then
    // three texts, each ended by a zero byte.
    auto record = [](int id, int time, const std::string& path, const std::string& folder) {
        std::vector<unsigned char> r = {1, 0, 0, 0, static_cast<unsigned char>(id), 0, 0, 0, static_cast<unsigned char>(time)};
        for (const std::string& text : {path, std::string("name"), folder}) {
            r.insert(r.end(), text.begin(), text.end());
            r.push_back(0);
        }
        return r;
    };
    // Four bytes precede the first record. Data shorter than that gives an empty array, not null,
    // since count() is called on the result.
    std::vector<unsigned char> list = {0, 0, 0, 0};
    for (const auto& r : {record(1, 5, "/a.jpg", "A"), record(2, 9, "/b.jpg", "A"), record(3, 7, "/c.jpg", "B")})
        list.insert(list.end(), r.begin(), r.end());
    auto ended = list;
    // A zero where a record's mark is due ends the list, and the bytes after it are ignored.
    ended.push_back(0);
    ended.insert(ended.end(), {1, 0, 0});
    auto cut = list;
    // The three bytes lost are the zero after the name, the B and its zero, so the third record is
    // incomplete and is dropped.
    cut.resize(cut.size() - 3);
    const struct {
        const char* name;
        std::vector<unsigned char> data;
        unsigned int count;
    } cases[] = {{"three records", list, 3}, {"an end mark", ended, 3}, {"cut off", cut, 2}, {"too short", {0, 0}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ParsePictureList(c.data.data(), c.data.size())->count(), c.count) << c.name;

    cocos2d::CCArray* pictures = ParsePictureList(list.data(), list.size());
    CImageFolderInfo* folder = CImageFolderInfo::create("A");
    for (unsigned int i = 0; i < 2; ++i)
        folder->AddPicture(static_cast<CImageInfoForPickPicture*>(pictures->objectAtIndex(i)));
    EXPECT_EQ(folder->m_nCoverTime, 9);
    EXPECT_EQ(folder->GetPictures()->count(), 2u);
    EXPECT_EQ(static_cast<CImageInfoForPickPicture*>(pictures->objectAtIndex(2))->GetPath(), "/c.jpg");
}

}  // namespace
