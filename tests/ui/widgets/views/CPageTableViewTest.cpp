#include "ui/widgets/views/CPageTableView.h"

#include "engine/core/CCLayerColor.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Four zoomable 400 x 300 pages.
class FourPages : public CPageTableView {
public:
    static FourPages* create() {
        auto* pager = new FourPages();
        pager->InitWithViewSize(CCSize(400, 300));
        pager->autorelease();
        return pager;
    }
    int NumberOfPages() override { return 4; }
    CCNode* CreatePageNode(int) override { return CImageCell::create(this, CCSize(400, 300)); }
    float PageZoom(CCNode* page) override { return static_cast<CImageCell*>(page)->getZoomScale(); }
    void SetPageZoom(CCNode* page, float zoom) override { static_cast<CImageCell*>(page)->setZoomScale(zoom); }
};

// Records each event with its sender (the page number for event 0).
class PageEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void* sender, void*) {
        events.push_back(id == 0 ? static_cast<int>(reinterpret_cast<intptr_t>(sender)) * 10 : id);
        return true;
    }
    // 0, 10, 20, 30: page 0..3 became current; 1 a tap; 2 a double tap.
    std::vector<int> events;
};

class PageTableViewTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        pager = FourPages::create();
        pager->SetHandler(&answers, event_selector(PageEvents::OnEvent), nullptr);
        scene->addChild(pager);
        harness.step();
    }
    // From x to x + dx at height 150 in small steps, then held holdMs before the release.
    void Swipe(float x, float dx, int holdMs) {
        harness.touchBegin(CCPoint(x, 150));
        for (int i = 1; i <= 8; ++i)
            harness.touchMove(CCPoint(x + dx * i / 8, 150));
        if (holdMs)
            clock.advance(holdMs);
        harness.touchEnd(CCPoint(x + dx, 150));
        harness.advance(1);
    }

    PageEvents answers;
    FourPages* pager = nullptr;
};

TEST_F(PageTableViewTest, ScrollsOnlyToPagesThatExist) {
    EXPECT_FALSE(pager->ScrollToPage(-1, false));
    EXPECT_FALSE(pager->ScrollToPage(pager->NumberOfPages(), false));
    EXPECT_EQ(pager->GetCurrentPage(), 0);
    EXPECT_TRUE(answers.events.empty());
    EXPECT_TRUE(pager->ScrollToPage(2, false));
    EXPECT_EQ(pager->getContentOffset(), CCPoint(-800, 0));
    EXPECT_FALSE(pager->NextPage() && pager->NextPage());
    EXPECT_EQ(answers.events, (std::vector<int>{20, 30}));
}

TEST_F(PageTableViewTest, SnapsToWholePagesAndTurnsOnQuickSwipes) {
    const struct {
        const char* name;
        int fromPage;
        float dx;
        int holdMs;
        int page;
    } cases[] = {
        {"quick 15-point swipe left on the last page", 3, -15, 0, 3},
        {"quick 15-point swipe left", 1, -15, 0, 2},
        {"quick 15-point swipe right", 1, 15, 0, 0},
        {"slow drag 60 % into the next page", 1, -254, 500, 2},
        {"slow drag 30 % into the next page", 1, -134, 500, 1},
    };
    for (const auto& c : cases) {
        pager->ScrollToPage(c.fromPage, false);
        harness.step();
        clock.advance(1000);
        Swipe(300, c.dx, c.holdMs);
        EXPECT_EQ(pager->GetCurrentPage(), c.page) << c.name;
        EXPECT_FLOAT_EQ(pager->getContentOffset().x, -400.0f * c.page) << c.name;
    }
}

TEST_F(PageTableViewTest, ATapRestoresAZoomedPageInsteadOfReportingIt) {
    harness.tap(CCPoint(200, 150));
    clock.advance(400);
    harness.tap(CCPoint(200, 150));
    clock.advance(100);
    harness.tap(CCPoint(201, 150));
    EXPECT_EQ(answers.events, (std::vector<int>{1, 1, 2}));

    auto* page = static_cast<CImageCell*>(pager->PageNodeAt(0));
    ASSERT_NE(page, nullptr);
    answers.events.clear();
    page->setZoomScale(2);
    EXPECT_FLOAT_EQ(pager->PageSize(page).width, 800);
    // A tap that ends right after the pinch does nothing.
    clock.advance(100);
    harness.tap(CCPoint(200, 150));
    EXPECT_FLOAT_EQ(page->getZoomScale(), 2);
    clock.advance(400);
    harness.tap(CCPoint(200, 150));
    EXPECT_FLOAT_EQ(page->getZoomScale(), 1);
    EXPECT_EQ(answers.events, std::vector<int>{0});
}

}  // namespace
