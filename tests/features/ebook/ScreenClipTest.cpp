#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "features/ebook/view/CClipFromView.h"
#include "features/ebook/view/CNodeView.h"
#include "tests/features/ebook/EbookFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the ends of a clip; a drag's end is left to the clip.
class Ended : public cocos2d::CCObject {
public:
    bool On(int id, void*, void*, void*) {
        if (id == CClipFromView::kEventEnded)
            ids.push_back(id);
        return false;
    }
    std::vector<int> ids;
};

class ScreenClip : public ebooktest::EbookScreen {
protected:
    // An overlay over a coloured page of the screen's size, as the book view puts it.
    CClipFromView* overlay() {
        cocos2d::CCScene* scene = runScene();
        const cocos2d::CCSize size = harness.director().getWinSize();
        page = cocos2d::CCLayerColor::create(cocos2d::ccc4(200, 220, 240, 255), size.width, size.height);
        scene->addChild(page);
        CClipFromView* clip = CClipFromView::create();
        clip->InitWithSize(size);
        clip->SetHandler(&ended, event_selector(Ended::On), nullptr);
        page->addChild(clip);
        harness.step();
        return clip;
    }
    cocos2d::CCLayerColor* page = nullptr;
    Ended ended;
};

TEST_F(ScreenClip, ARectangleCapturesWhenItsLargerSideReachesTenPoints) {
    const struct {
        float width, height;
        bool captured;
    } cases[] = {{9, 9, false}, {10, 2, true}, {2, 40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CClipFromView* clip = overlay();
        drag(cocos2d::CCPoint(100, 100), cocos2d::CCPoint(100 + c.width, 100 + c.height));
        EXPECT_EQ(c.captured, clip->IsDone());
        EXPECT_EQ(c.captured, clip->GetViewer() != nullptr);
        EXPECT_EQ(page, clip->getParent()) << "the overlay stays, for a new drag or over its viewer";
        EXPECT_TRUE(ended.ids.empty());
    }
}

TEST_F(ScreenClip, TheViewerEnlargesAtMostFourTimesWithinMostOfTheScreen) {
    const struct {
        float width, height, scale;
    } cases[] = {{100, 50, 4}, {500, 400, 1.6f}, {400, 900, 0.8f * 1000 / 900}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.scale, CNodeView::ScaleFor(cocos2d::CCSize(1000, 1000), c.width, c.height))
            << c.width << " x " << c.height;
}

TEST_F(ScreenClip, ClosingTheViewerEndsTheClipAndATouchBesideItCancels) {
    CClipFromView* clip = overlay();
    clip->retain();
    drag(cocos2d::CCPoint(50, 50), cocos2d::CCPoint(150, 100));
    CNodeView* viewer = clip->GetViewer();
    ASSERT_NE(nullptr, viewer);
    EXPECT_FLOAT_EQ(CNodeView::ScaleFor(harness.director().getWinSize(), 100, 50), viewer->GetScale());
    viewer->Close();
    harness.step();
    EXPECT_EQ((std::vector<int>{CClipFromView::kEventEnded}), ended.ids);
    EXPECT_EQ(nullptr, clip->getParent());
    clip->release();

    ended.ids.clear();
    CClipFromView* small = overlay();
    small->setContentSize(cocos2d::CCSize(100, 100));
    small->retain();
    harness.touchBegin(cocos2d::CCPoint(300, 300));
    harness.step();
    harness.touchEnd(cocos2d::CCPoint(300, 300));
    harness.step();
    EXPECT_EQ((std::vector<int>{CClipFromView::kEventEnded}), ended.ids);
    EXPECT_EQ(nullptr, small->getParent());
    small->release();
}

}  // namespace
