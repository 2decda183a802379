#include "ui/widgets/views/CImageView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqModalTouchServices.h"
#include "testing/FakeScreenApp.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/views/CEventScrollView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class RecordingModalTouches : public vqModalTouchServices {
public:
    bool BeginModalTouches() override {
        ++depth;
        return true;
    }
    void EndModalTouches() override { --depth; }
    int depth = 0;

private:
    vqtest::ScopedService<vqModalTouchServices> registration_{this};
};

class ViewerEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        return keepOpen;
    }
    std::vector<int> ids;
    bool keepOpen = false;
};

// A window of 1000 x 750, so that the viewer's 80 % are 800 x 600.
class ImageViewTest : public UiSceneTest {
protected:
    ImageViewTest() : UiSceneTest(CCSize(1000, 750)) {}
    void SetUp() override {
        UiSceneTest::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source ? source : ".") + "/res/");
    }
    CImageView* Open(CCSize picture, bool paging = false, bool fullScreenAllowed = true) {
        CImageView* view = CImageView::create();
        view->SetPaging(paging);
        view->SetFullScreenAllowed(fullScreenAllowed);
        view->SetHandler(&events, event_selector(ViewerEvents::OnEvent), nullptr);
        scene->addChild(view);
        cocos2d::CCNode* node = cocos2d::CCNode::create();
        node->setContentSize(picture);
        EXPECT_TRUE(view->ShowSprite(node, kBlack));
        harness.step();
        return view;
    }
    static std::vector<float> ButtonXs(CImageView* view) {
        std::vector<float> xs;
        cocos2d::CCArray* buttons = view->GetToolbarButtons();
        for (unsigned i = 0; i < buttons->count(); ++i)
            xs.push_back(static_cast<cocos2d::CCNode*>(buttons->objectAtIndex(i))->getPositionX());
        return xs;
    }
    void Press(CImageView* view, void (CImageView::*button)(cocos2d::CCObject*, int)) {
        (view->*button)(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    }

    vqtest::FakeScreenApp app;
    RecordingModalTouches modal;
    ViewerEvents events;
};

// The zoom stays between the fit factor and max(1, fit factor).
TEST_F(ImageViewTest, TheZoomButtonsMoveBetweenFittedAndActualSize) {
    struct Step {
        void (CImageView::*button)(cocos2d::CCObject*, int);
        float zoom;
    };
    struct Case {
        CCSize picture;
        float opened;
        std::vector<Step> steps;
    } cases[] = {
        {{400, 300}, 2.0f, {{&CImageView::OnEnlarge, 2.0f}, {&CImageView::OnReduce, 2.0f}, {&CImageView::OnActualSize, 2.0f}}},
        {{4000, 3000},
         0.2f,
         {{&CImageView::OnEnlarge, 0.24f}, {&CImageView::OnActualSize, 1.0f}, {&CImageView::OnEnlarge, 1.0f},
          {&CImageView::OnReduce, 1.0f / 1.2f}, {&CImageView::OnFitView, 0.2f}, {&CImageView::OnReduce, 0.2f}}},
        {{800, 600}, 1.0f, {{&CImageView::OnEnlarge, 1.0f}, {&CImageView::OnReduce, 1.0f}}},
    };
    for (const Case& c : cases) {
        CImageView* view = Open(c.picture);
        EXPECT_EQ(view->getContentSize(), CCSize(800, 600));
        EXPECT_FLOAT_EQ(view->GetZoom(), c.opened) << c.picture.width;
        for (const Step& step : c.steps) {
            Press(view, step.button);
            EXPECT_FLOAT_EQ(view->GetZoom(), step.zoom) << c.picture.width;
            EXPECT_FLOAT_EQ(view->GetPicture()->getScale(), step.zoom);
        }
        view->removeFromParent();
    }
}

TEST_F(ImageViewTest, AtActualSizeALargePictureScrollsFromItsTop) {
    CImageView* view = Open(CCSize(4000, 3000));
    Press(view, &CImageView::OnActualSize);
    CEventScrollView* scroll = view->GetScrollView();
    EXPECT_EQ(scroll->getContainer()->getContentSize(), CCSize(4000, 3000));
    EXPECT_EQ(scroll->getContentOffset(), CCPoint(0, 600 - 3000));
    EXPECT_EQ(view->GetPicture()->getPosition(), CCPoint(0, 0));
    Press(view, &CImageView::OnFitView);  // 800 x 600 shown, centred in the container of the view's size
    EXPECT_EQ(scroll->getContainer()->getContentSize(), CCSize(800, 600));
    EXPECT_EQ(view->GetPicture()->getPosition(), CCPoint(0, 0));
}

TEST_F(ImageViewTest, TheToolbarReadsItsButtonsInOrderAndClosesUpWithoutFullScreen) {
    CImageView* view = Open(CCSize(100, 100), true, true);
    ASSERT_TRUE(view->IsToolbarShown());
    EXPECT_EQ(view->GetToolbar()->getContentSize(), CCSize(800, 80));
    const std::vector<float> all = ButtonXs(view);
    ASSERT_EQ(all.size(), 8u);  // exit, previous, full screen, actual size, fit, enlarge, reduce, next
    EXPECT_FLOAT_EQ(all[0], 10);
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_FLOAT_EQ(all[i], all[i - 1] + 64 + 10) << i;
    view->removeFromParent();

    view = Open(CCSize(100, 100), true, false);
    EXPECT_EQ(ButtonXs(view), std::vector<float>(all.begin(), all.end() - 1));
    view->removeFromParent();
    view = Open(CCSize(100, 100), false, true);
    EXPECT_EQ(ButtonXs(view).size(), 6u);
}

TEST_F(ImageViewTest, ATapTogglesTheToolbarAndTheToolbarButtonsTakeTheirTouches) {
    CImageView* view = Open(CCSize(400, 300), true);
    const CCPoint origin = view->getPosition();
    harness.tap(origin + CCPoint(400, 400));
    EXPECT_FALSE(view->IsToolbarShown());
    clock.advance(400);  // not a double tap
    harness.tap(origin + CCPoint(400, 400));
    ASSERT_TRUE(view->IsToolbarShown());
    clock.advance(400);
    harness.tap(origin + CCPoint(10 + 74 + 32, 40));  // previous
    clock.advance(400);
    harness.tap(origin + CCPoint(10 + 7 * 74 + 32, 40));  // next
    EXPECT_EQ(events.ids, (std::vector<int>{CDocumentView::kEventPrevious, CDocumentView::kEventNext}));
    clock.advance(400);
    harness.tap(origin + CCPoint(10 + 2 * 74 + 32, 40));  // full screen
    EXPECT_TRUE(view->IsFullScreen());
    EXPECT_EQ(view->getContentSize(), CCSize(1000, 750));
    EXPECT_EQ(view->getPosition(), CCPoint(0, 0));
}

TEST_F(ImageViewTest, ADragOfMoreThanAThirdTurnsThePageOnlyWithPaging) {
    for (bool paging : {false, true}) {
        events.ids.clear();
        CImageView* view = Open(CCSize(400, 300), paging);
        const CCPoint origin = view->getPosition();
        harness.touchBegin(origin + CCPoint(700, 300));
        for (int i = 1; i <= 10; ++i)
            harness.touchMove(origin + CCPoint(700 - 40 * i, 300));
        harness.touchEnd(origin + CCPoint(300, 300));
        harness.step();
        EXPECT_EQ(events.ids, paging ? std::vector<int>{CDocumentView::kEventNext} : std::vector<int>{}) << paging;
        view->removeFromParent();
        harness.step();
    }
}

TEST_F(ImageViewTest, ExitClosesTheViewUnlessItsOwnerKeepsItOpen) {
    CImageView* view = Open(CCSize(400, 300));
    view->retain();
    events.keepOpen = true;
    Press(view, &CDocumentView::OnExit);
    EXPECT_EQ(view->getParent(), scene);
    events.keepOpen = false;
    Press(view, &CDocumentView::OnExit);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(events.ids, (std::vector<int>{CDocumentView::kEventExit, CDocumentView::kEventExit}));
    view->release();
}

// The full view shows a copy: the node stays where it was, and the viewer holds the modal touch mode
// until it exits.
TEST_F(ImageViewTest, APictureOpensFullScreenAndModalWhileTheNodeKeepsItsPlace) {
    std::vector<unsigned char> rgba(40 * 30 * 4, 90);
    auto* texture = new cocos2d::CCTexture2D();
    ASSERT_TRUE(texture->initWithData(rgba.data(), cocos2d::kCCTexture2DPixelFormat_RGBA8888, 40, 30, CCSize(40, 30)));
    cocos2d::CCSprite* node = cocos2d::CCSprite::createWithTexture(texture);
    texture->release();
    cocos2d::CCNode* holder = cocos2d::CCNode::create();
    scene->addChild(holder);
    holder->addChild(node);
    node->setScale(0.5f);
    node->setPosition(CCPoint(12, 34));

    ASSERT_TRUE(OpenFullView(node));
    EXPECT_EQ(modal.depth, 1);
    CImageView* view = nullptr;
    for (unsigned i = 0; i < scene->getChildren()->count(); ++i)
        if (auto* found = dynamic_cast<CImageView*>(scene->getChildren()->objectAtIndex(i)))
            view = found;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsFullScreen());
    EXPECT_NE(view->GetPicture(), node);
    EXPECT_EQ(node->getParent(), holder);
    EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
    EXPECT_EQ(node->getPosition(), CCPoint(12, 34));
    Press(view, &CDocumentView::OnExit);
    EXPECT_EQ(modal.depth, 0);
    EXPECT_FALSE(OpenFullView(cocos2d::CCNode::create()));  // nothing to show
}

}  // namespace
