/*
 * Sends wheel turns and key presses to registered scroll views and checks which view answers and
 * how far it moves, zooms or turns. Most tests go through CPlatformInterfaceWin::OnViewMessage, as
 * the window's handler would; those that need their own clock or the bare list call
 * vqWheelScrollList directly. Views are put into a running scene and a frame is stepped before
 * input is sent. Key moves are animated, so the clock is advanced before an offset is read.
 */
#include "platform/win/CPlatformInterfaceWin.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "platform/win/vqWheelScrollList.h"
#include "testing/EngineHarness.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/layers/vqDlgBox.h"
#include "ui/layers/vqMsg.h"
#include "ui/widgets/popups/CPopNode.h"
#include "ui/widgets/vqScrollView.h"
#include "ui/widgets/vqWheelPaging.h"
#include "ui/widgets/views/CCoverFlowView.h"
#include "ui/widgets/views/CPageTableView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::extension::CCScrollView;

TEST(WheelScrollList, RegisteringAgainKeepsOneEntryAndCatchAllEntriesSortFirst) {
    vqtest::EngineHarness harness;
    auto* a = CCScrollView::create(CCSize(10, 10));
    auto* b = CCScrollView::create(CCSize(10, 10));
    auto* c = CCScrollView::create(CCSize(10, 10));
    vqWheelScrollList list;
    list.Register(a, vqWheelScrollList::kScroll);
    list.Register(b, vqWheelScrollList::kPage);
    // The second registration of a changes the kind of its entry and does not move it ahead of b,
    // so the list holds three entries and not four.
    list.Register(a, vqWheelScrollList::kZoom);
    list.Register(c, vqWheelScrollList::kScroll);
    list.SetCatchAll(c);
    std::vector<CCScrollView*> order;
    for (const auto& entry : list.Entries())
        order.push_back(entry.view);
    EXPECT_EQ((std::vector<CCScrollView*>{c, b, a}), order);
    EXPECT_EQ(vqWheelScrollList::kZoom, list.Entries()[2].kind);
    // A view that was never registered cannot be enabled or disabled, and the answer says so.
    EXPECT_FALSE(list.Enable(CCScrollView::create(CCSize(1, 1)), false));
    list.Unregister(b);
    EXPECT_EQ(2u, list.Entries().size());
}

// A scene with a tall scroll view and a smaller one inside it, both offering the wheel.
class WheelScrollTest : public ::testing::Test {
protected:
    WheelScrollTest() {
        // Wheel turns made by the harness arrive at the platform object in the form of view
        // messages, the same way in as in the direct call further down.
        harness.view().setWheelHandler(
            [this](int kind, int delta, int x, int y) { return platform.OnViewMessage(kind, delta, x, y); });
        auto* scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        outer = MakeView(scene, CCSize(800, 1000), CCPoint(0, 0));
        // The outer content is shown from its offset: this puts the inner view at (100, 100) on screen.
        inner = MakeView(outer->getContainer(), CCSize(300, 400), CCPoint(100, 1100));
        harness.step();
        platform.RegisterWheelScrollView(outer, vqWheelScrollList::kScroll);
        platform.RegisterWheelScrollView(inner, vqWheelScrollList::kScroll);
    }

    // The content is four times as high as the view and starts one view height from its lowest
    // offset's opposite end, so it can move both ways. For the outer view offsets run from -3000
    // to 0 and start at -1000. The scale limits leave room for the zoom test.
    static CCScrollView* MakeView(cocos2d::CCNode* parent, CCSize size, CCPoint at) {
        auto* view = CCScrollView::create(size);
        view->setPosition(at);
        view->getContainer()->setContentSize(CCSize(size.width, size.height * 4));
        view->setContentOffset(CCPoint(0, -size.height), false);
        view->setMinScale(0.5f);
        view->setMaxScale(2.0f);
        parent->addChild(view);
        return view;
    }

    vqtest::EngineHarness harness;
    CPlatformInterfaceWin platform;
    CCScrollView* outer = nullptr;
    CCScrollView* inner = nullptr;
    // The inner view covers 100 to 400 across and 100 to 500 upwards, so this point lies in both
    // views.
    const CCPoint insideBoth{200, 200};
};

TEST_F(WheelScrollTest, TheInnerViewScrollsAndPassesTheWheelOnWhenItsContentFits) {
    // Three rows of a thirtieth of the window per notch.
    const float step = static_cast<float>(static_cast<int>(harness.view().getFrameSize().height / 30) * 3);
    EXPECT_TRUE(harness.wheel(-1, insideBoth));
    EXPECT_FLOAT_EQ(-400 + step, inner->getContentOffset().y);
    // The inner view took the notch, so the outer one must not move as well.
    EXPECT_FLOAT_EQ(-1000, outer->getContentOffset().y);
    EXPECT_TRUE(harness.wheel(1, insideBoth));
    EXPECT_FLOAT_EQ(-400, inner->getContentOffset().y);

    // Content as large as the view leaves nothing to scroll, so the next notch falls through to
    // the outer view.
    inner->getContainer()->setContentSize(CCSize(300, 400));
    EXPECT_TRUE(harness.wheel(-1, insideBoth));
    EXPECT_FLOAT_EQ(-1000 + step, outer->getContentOffset().y);

    // Outside the inner view only the outer one is asked.
    EXPECT_TRUE(harness.wheel(1, CCPoint(700, 900)));
    EXPECT_FLOAT_EQ(-1000, outer->getContentOffset().y);
}

TEST_F(WheelScrollTest, DisabledViewsAreSkippedAndScrollingStopsAtTheContentsEnds) {
    platform.EnableWheelScrollView(inner, false);
    // A hundred notches would carry the content far past its end, so the offset must stop at the
    // limit. The same number the other way has to stop at the opposite limit.
    EXPECT_TRUE(harness.wheel(-100, insideBoth));
    // The disabled inner view lies under the pointer and still has room to scroll, yet the wheel
    // goes past it.
    EXPECT_FLOAT_EQ(-400, inner->getContentOffset().y);
    EXPECT_FLOAT_EQ(outer->maxContainerOffset().y, outer->getContentOffset().y);
    EXPECT_TRUE(harness.wheel(100, insideBoth));
    EXPECT_FLOAT_EQ(outer->minContainerOffset().y, outer->getContentOffset().y);

    // A view that takes no touches is passed over, except by a delta of -32767.
    outer->setTouchEnabled(false);
    EXPECT_TRUE(harness.wheel(-1, insideBoth));
    EXPECT_FLOAT_EQ(outer->minContainerOffset().y, outer->getContentOffset().y);
    // This message goes straight to the platform, which expects window coordinates counted from
    // the top left, so the point is converted from the engine's bottom-left system first.
    const CCPoint inWindow = harness.director().convertToUI(insideBoth);
    EXPECT_TRUE(platform.OnViewMessage(0, -32767, static_cast<int>(inWindow.x), static_cast<int>(inWindow.y)));
    // The outer view still takes no touches, so it was this delta that got through, and its size
    // carries the content to the end.
    EXPECT_FLOAT_EQ(outer->maxContainerOffset().y, outer->getContentOffset().y);
}

TEST_F(WheelScrollTest, CtrlWheelAndZoomViewsZoom) {
    // One notch with Ctrl scales by 1.05, although the view is registered for scrolling.
    EXPECT_TRUE(harness.wheel(1, insideBoth, cocos2d::CCEGLView::kModifierControl));
    EXPECT_FLOAT_EQ(1.05f, inner->getZoomScale());
    // Registering again turns the inner view into a zoom view, so the plain wheel now scales it
    // too. A notch back multiplies by 0.95, so the scale ends at 0.9975 and not at exactly 1.
    platform.RegisterWheelScrollView(inner, vqWheelScrollList::kZoom);
    EXPECT_TRUE(harness.wheel(-1, insideBoth));
    EXPECT_FLOAT_EQ(1.05f * 0.95f, inner->getZoomScale());
    EXPECT_FLOAT_EQ(1.0f, outer->getZoomScale());
}

// Every kind of modal box keeps the wheel from the views behind it while it is up, as it keeps their
// touches; a view delivered before the box (a list inside a pop-up) still scrolls.
TEST_F(WheelScrollTest, AModalBoxKeepsTheWheelFromTheViewsBehindIt) {
    struct Case {
        const char* name;
        std::function<std::function<void()>()> show;  // shows the box, gives what closes it
    };
    // A row shows its box and hands back the function that closes it, so one loop can treat four
    // unlike interfaces in the same way. The closures keep a plain pointer to the box, which is
    // good for a single close.
    const Case cases[] = {
        {"message box",
         [] {
             vqMsg* box = vqMsg::show("Blogs", "Closed this week", 0, nullptr, nullptr, -1);
             return std::function<void()>([box] { box->CloseAsCancel(); });
         }},
        {"pop-up",
         [] {
             auto* popup = CPopNode::create();
             auto* content = cocos2d::CCNode::create();
             content->setContentSize(CCSize(200, 100));
             popup->SetContent(content);
             popup->Show();
             return std::function<void()>([popup] { popup->Close(); });
         }},
        {"dialog",
         [] {
             auto* dialog = vqDlgBox::create();
             auto* background = cocos2d::CCNode::create();
             background->setContentSize(CCSize(200, 100));
             dialog->SetBackgroundNode(background, 128, 1);
             return std::function<void()>([dialog] { dialog->Close(); });
         }},
        {"waiting box",
         [] {
             EXPECT_TRUE(ShowWaitingBoxOnRunningScene("", {255, 255, 255}, {0, 0, 0}));
             return std::function<void()>(HideWaitingBox);
         }},
    };
    // The waiting box's spinner and the pop-up's rounded box are our own pictures.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
    // With nothing to scroll in the inner view, a notch would reach the outer one, whose offset
    // therefore tells whether the box held it back.
    inner->getContainer()->setContentSize(CCSize(300, 400));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before ended by scrolling the outer view, so it is put back first.
        outer->setContentOffset(CCPoint(0, -1000), false);
        const std::function<void()> close = c.show();
        harness.step();
        // The wheel counts as taken even though nothing moves.
        EXPECT_TRUE(harness.wheel(-1, insideBoth));
        EXPECT_FLOAT_EQ(-1000, outer->getContentOffset().y) << "the view behind the box stays";
        close();
        // Half a second lets the box go completely before the wheel is tried again.
        harness.advance(0.5f);
        EXPECT_TRUE(harness.wheel(-1, insideBoth));
        EXPECT_LT(-1000, outer->getContentOffset().y) << "the view scrolls once the box is gone";
    }

    outer->setContentOffset(CCPoint(0, -1000), false);
    // The inner view gets its scrolling room back, since this time it is the one that should move.
    inner->getContainer()->setContentSize(CCSize(300, 1600));
    // Lower numbers are served first in the engine's touch order, so one less than the pop-up's
    // content priority puts this view ahead of the box.
    inner->setTouchPriority(CPopNode::kContentPriority - 1);
    vqMsg* box = vqMsg::show("Blogs", "Closed this week", 0, nullptr, nullptr, -1);
    harness.step();
    EXPECT_TRUE(harness.wheel(-1, insideBoth));
    EXPECT_LT(-400, inner->getContentOffset().y);
    box->CloseAsCancel();
}

// A list filling the scene takes the page keys; the small one beside it never does.
TEST(KeyScroll, PageAndArrowKeysMoveTheViewCoveringMostOfTheScene) {
    vqtest::EngineHarness harness(CCSize(1000, 1000));
    CPlatformInterfaceWin platform;
    harness.view().setWheelHandler(
        [&](int kind, int delta, int x, int y) { return platform.OnViewMessage(kind, delta, x, y); });
    auto* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    // On a scene of 1000 by 1000 the small view covers a quarter and the big one four fifths. The
    // small one is registered first, and both could scroll.
    auto* small = new vqScrollView();
    small->initWithViewSize(CCSize(500, 500));
    small->autorelease();
    auto* big = new vqScrollView();
    big->initWithViewSize(CCSize(1000, 800));
    big->autorelease();
    for (vqScrollView* view : {small, big}) {
        view->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
        view->setContentSize(CCSize(view->getViewSize().width, 5000));
        // The lowest offset shows the top of the content, because the engine counts upwards from
        // the bottom.
        view->setContentOffset(view->minContainerOffset(), false);
        scene->addChild(view);
        platform.RegisterWheelScrollView(view, vqWheelScrollList::kScroll);
    }
    harness.step();
    const float top = big->getContentOffset().y;
    auto press = [&](int code) {
        const bool taken = harness.view().handleNotice(cocos2d::CCEGLView::kKeyNotice, code);
        // Key moves are animated. Two seconds bring the view to rest, so the offsets below are
        // final.
        harness.advance(2);
        return taken;
    };
    // Page down moves nine tenths of the view height and an arrow one tenth: 720 points for key
    // 34, then 80 more for key 40, together one full height of 800. Keys 35 and 36 go to the end
    // and back to the start.
    EXPECT_TRUE(press(34));
    EXPECT_FLOAT_EQ(top + 0.9f * 800, big->getContentOffset().y);
    EXPECT_TRUE(press(40));
    EXPECT_FLOAT_EQ(top + 1.0f * 800, big->getContentOffset().y);
    EXPECT_TRUE(press(35));
    EXPECT_FLOAT_EQ(0, big->getContentOffset().y);
    EXPECT_TRUE(press(36));
    EXPECT_FLOAT_EQ(top, big->getContentOffset().y);
    EXPECT_FALSE(press(65)) << "other keys are not taken";
    EXPECT_FLOAT_EQ(small->minContainerOffset().y, small->getContentOffset().y);

    platform.EnableWheelScrollView(big, false);
    // With the big view disabled the key is left untaken; the small view does not step in for it.
    EXPECT_FALSE(press(34));
    EXPECT_FLOAT_EQ(top, big->getContentOffset().y);

    // Nor does a list behind a message box.
    platform.EnableWheelScrollView(big, true);
    vqMsg* box = vqMsg::show("Blogs", "Closed this week", 0, nullptr, nullptr, -1);
    harness.step();
    // Unlike the wheel, which a box swallows, a key pressed behind a box is reported as not taken.
    EXPECT_FALSE(press(34));
    EXPECT_FLOAT_EQ(top, big->getContentOffset().y);
    box->CloseAsCancel();
}

// A page view or cover flow that counts its turns.
class TurningView : public CCScrollView, public vqWheelPaging {
public:
    // Keeps the direction of each turn, 1 for forward and -1 for back, so a test can check order
    // as well as number.
    void TurnByWheel(bool forward) override { turns.push_back(forward ? 1 : -1); }
    std::vector<int> turns;
};

TEST(WheelPaging, PageViewsAndCoverFlowsTurnOncePerHalfSecondAndPageViewsDoNotZoom) {
    for (int kind : {vqWheelScrollList::kPage, vqWheelScrollList::kCoverFlow}) {
        SCOPED_TRACE(kind);
        vqtest::EngineHarness harness(CCSize(800, 600));
        int64_t now = 10'000;
        // The list is used directly here, because its constructor takes the clock and the half
        // second can then be tested to the millisecond.
        vqWheelScrollList list([&] { return now; });
        auto* scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        auto* view = new TurningView();
        view->initWithViewSize(CCSize(800, 600));
        view->autorelease();
        scene->addChild(view);
        harness.step();
        list.Register(view, kind);
        const CCPoint middle(400, 300);

        // A negative delta, the wheel turned towards the user, goes forward.
        EXPECT_TRUE(list.OnWheel(false, -120, middle));
        now += 499;
        EXPECT_TRUE(list.OnWheel(false, -120, middle)) << "swallowed, not passed on";
        EXPECT_EQ(std::vector<int>{1}, view->turns);
        // A swallowed notch does not start the wait again: the turn was at 10000, the notch at
        // 10499 was lost, and 10500 is already late enough.
        now += 1;
        EXPECT_TRUE(list.OnWheel(false, 120, middle));
        EXPECT_EQ((std::vector<int>{1, -1}), view->turns);

        // Well past the wait, so what happens next depends on Ctrl alone.
        now += 1000;
        EXPECT_TRUE(list.OnWheel(true, 120, middle));
        EXPECT_FLOAT_EQ(1.0f, view->getZoomScale()) << "Ctrl+wheel never zooms these views";
        // With Ctrl held a page view swallows the notch and stays at two turns, while a cover flow
        // turns as it would without Ctrl.
        EXPECT_EQ(kind == vqWheelScrollList::kPage ? 2u : 3u, view->turns.size());
    }
}

// Five pages as large as the scene.
class FivePages : public CPageTableView {
public:
    int NumberOfPages() override { return 5; }
    cocos2d::CCNode* CreatePageNode(int) override {
        auto* page = cocos2d::CCNode::create();
        // A page is exactly as large as the view, so page n begins n view widths into the content.
        page->setContentSize(getViewSize());
        return page;
    }
};

// Pagers and carousels are table views: a key moves them by its share of the view and they settle by
// themselves, a pager on a whole page, a carousel with an item in the middle.
TEST(KeyScroll, PagersAndCoverFlowsSettleOnAWholePageOrItemAfterAKey) {
    // A page key moves 0.9 * 1000 = 900 points. For the pager that is nearest to one page of 1000,
    // so page 2 becomes 3 or 1. Carousel cells are 1000 / 3 wide, so 900 points are 2.7 cells and
    // settle as three, from 499 to 502 or 496. At the ends three cells fill the view: 997 to 999
    // put 998 in the middle, and 0 to 2 put 1 there.
    struct Case {
        const char* name;
        int kind;
        int key;
        int expected;  // the current page, or the cell in the middle
    };
    // The pager starts on page 2 of 5; the carousel of five items on cell 499 of 1000.
    const Case cases[] = {
        {"pager page down", vqWheelScrollList::kPage, 34, 3},
        {"pager page up", vqWheelScrollList::kPage, 33, 1},
        {"pager arrow on an unzoomed page", vqWheelScrollList::kPage, 39, 2},
        {"pager end", vqWheelScrollList::kPage, 35, 4},
        {"pager home", vqWheelScrollList::kPage, 36, 0},
        {"carousel page down", vqWheelScrollList::kCoverFlow, 34, 502},
        {"carousel page up", vqWheelScrollList::kCoverFlow, 33, 496},
        {"carousel arrow", vqWheelScrollList::kCoverFlow, 37, 499},
        {"carousel end", vqWheelScrollList::kCoverFlow, 35, 998},
        {"carousel home", vqWheelScrollList::kCoverFlow, 36, 1},
    };
    const CCSize sceneSize(1000, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqtest::EngineHarness harness(sceneSize);
        CPlatformInterfaceWin platform;
        harness.view().setWheelHandler(
            [&](int kind, int delta, int x, int y) { return platform.OnViewMessage(kind, delta, x, y); });
        auto* scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        CCScrollView* view = nullptr;
        std::function<int()> settledOn;
        if (c.kind == vqWheelScrollList::kPage) {
            auto* pager = new FivePages();
            pager->InitWithViewSize(sceneSize);
            pager->autorelease();
            // Not animated, so the pager is already at rest on page 2 when the key arrives.
            pager->ScrollToPage(2, false);
            settledOn = [pager] { return pager->GetCurrentPage(); };
            view = pager;
        } else {
            auto* flow = CCoverFlowView::create();
            flow->InitWithSizes(sceneSize, CCSize(300, 300), CCSize(150, 150));
            for (int i = 0; i < 5; ++i)
                flow->AddItem(cocos2d::CCNode::create());
            flow->ReloadItems();
            settledOn = [flow] { return flow->CentreIndex(); };
            view = flow;
        }
        scene->addChild(view);
        harness.step();
        platform.RegisterWheelScrollView(view, c.kind);

        EXPECT_TRUE(harness.view().handleNotice(cocos2d::CCEGLView::kKeyNotice, c.key));
        harness.advance(2);
        EXPECT_EQ(c.expected, settledOn());
        // Settled: the page starts at the left edge, the item's cell is centred (to float precision at
        // offsets of a few hundred thousand points).
        const float slot = c.kind == vqWheelScrollList::kPage ? sceneSize.width : sceneSize.width / 3;
        const float centred = c.kind == vqWheelScrollList::kPage ? 0 : slot;
        // The content offset is the negative of the distance scrolled: page 3 gives -3000, and
        // cell 502 gives 333.3 - 502 * 333.3, about -167000.
        EXPECT_NEAR(centred - c.expected * slot, view->getContentOffset().x, 1.0f);
    }
}

// A screen that takes keys itself gets them before any scroll view.
class KeyTaker : public cocos2d::CCObject {
public:
    bool OnKey(int message, void* key, void*, void*) {
        // The key code travels inside the pointer argument and is read back as a number; the
        // pointer is never followed.
        keys.push_back({message, static_cast<int>(reinterpret_cast<intptr_t>(key))});
        return take;
    }
    std::vector<std::pair<int, int>> keys;
    // The answer OnKey gives: true keeps the key from the scroll views, false passes it on.
    bool take = true;
};

TEST(KeyScroll, TheKeyEventObjectSeesEveryKeyFirst) {
    vqtest::EngineHarness harness(CCSize(1000, 1000));
    vqWheelScrollList list;
    auto* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    auto* view = new vqScrollView();
    view->initWithViewSize(CCSize(1000, 1000));
    view->autorelease();
    view->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    view->setContentSize(CCSize(1000, 5000));
    view->setContentOffset(view->minContainerOffset(), false);
    scene->addChild(view);
    list.Register(view, vqWheelScrollList::kScroll);
    harness.step();
    const float top = view->getContentOffset().y;

    KeyTaker taker;
    WheelScrollKeyEvent.SetHandler(&taker, event_selector(KeyTaker::OnKey), nullptr);
    // The taker claims this key, so the view must not move, although Page Down would scroll it.
    EXPECT_TRUE(list.OnKey(cocos2d::CCEGLView::kKeyDownMessage, 34));
    taker.take = false;
    EXPECT_FALSE(list.OnKey(257, 34)) << "a key-up the taker leaves goes no further";
    harness.advance(2);
    // Checked after both calls: neither the claimed key-down nor the unclaimed key-up has moved
    // the view.
    EXPECT_FLOAT_EQ(top, view->getContentOffset().y);
    EXPECT_TRUE(list.OnKey(cocos2d::CCEGLView::kKeyDownMessage, 34));
    // The event object outlives this test while the taker is a local, so the handler is removed
    // before the taker goes. The scroll has already begun and carries on without it: 0.9 * 1000 =
    // 900 points.
    WheelScrollKeyEvent.ClearHandler();
    harness.advance(2);
    EXPECT_FLOAT_EQ(top + 0.9f * 1000, view->getContentOffset().y);
    // Key-downs arrive as 256 and key-ups as 257. The taker saw all three, whether it claimed them
    // or not.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{256, 34}, {257, 34}, {256, 34}}), taker.keys);
}

}  // namespace
