#include "ui/widgets/content/CLCMultiListView.h"

#include "base/vqJson.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/CListViewTestSupport.h"
#include "ui/layers/CHorMenuBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Answers 1001 with the list the test prepared for the tab, or not at all.
class ListScreen : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void* p2, void*) {
        if (id != CLCMultiListView::kEventNeedList)
            return false;
        auto* request = static_cast<CLCMultiListView::ListRequest*>(p2);
        asked.push_back(request->tabIndex);
        if (request->tabIndex >= static_cast<int>(lists.size()) || !lists[request->tabIndex])
            return false;
        request->list = lists[request->tabIndex];
        return true;
    }
    std::vector<CListView*> lists;
    std::vector<int> asked;
};

class MultiListTest : public UiSceneTest {
protected:
    ~MultiListTest() override {
        for (CListView* list : lists) {
            list->SetDelegate(nullptr);
            list->release();
        }
    }
    // A list of rows of those heights, 200 high in view.
    CListView* List(std::vector<float> heights) {
        delegates.push_back(std::make_unique<RowDelegate>(heights));
        CListView* list = CListView::create();
        list->InitWithViewSize(CCSize(500, 200), CListView::kDirectionVertical, 0);
        list->SetDelegate(delegates.back().get());
        for (size_t i = 0; i < heights.size(); ++i)
            list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int>(i)));
        list->Reload();
        list->retain();
        lists.push_back(list);
        return list;
    }
    CLCMultiListView* Control(std::vector<const char*> titles, float height, const char* key = "") {
        CLCMultiListView* control = CLCMultiListView::create();
        control->lrBorderGap = control->tbBorderGap = control->borderGap = 0;
        control->settingsKey = key;
        control->InitMultiList(height, 600);
        for (size_t i = 0; i < titles.size(); ++i)
            control->AddTab(titles[i], static_cast<int>(10 + i));
        control->event.SetHandler(&screen, event_selector(ListScreen::OnEvent), nullptr);
        scene->addChild(control);
        return control;
    }
    void TapTab(CLCMultiListView* control, int index) {
        cocos2d::CCNode* item = control->GetTabBar()->GetItem(index);
        ASSERT_NE(item, nullptr);
        const CCSize size = item->getContentSize();
        harness.tap(item->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }

    vqtest::FakeScreenApp app;
    ListScreen screen;
    std::vector<std::unique_ptr<RowDelegate>> delegates;
    std::vector<CListView*> lists;
};

TEST_F(MultiListTest, ASingleTabShowsNoBarAndItsListFillsTheControl) {
    screen.lists = {List({100, 100, 100, 100})};
    CLCMultiListView* control = Control({"Only"}, 700);
    ASSERT_TRUE(control->Build());
    EXPECT_EQ(screen.asked, std::vector<int>{0});
    EXPECT_EQ(control->barHeight, 0);
    EXPECT_EQ(control->GetTabBar()->getParent(), nullptr);
    ASSERT_EQ(control->GetShownList(), screen.lists[0]);
    EXPECT_FLOAT_EQ(screen.lists[0]->getViewSize().height, 700);
    EXPECT_FLOAT_EQ(screen.lists[0]->getViewSize().width, 600);
    EXPECT_FLOAT_EQ(control->contentNode->getContentSize().height, 700);
}

TEST_F(MultiListTest, AStoredTabOutsideTheTabsFallsBackToTheFirstAndATapIsStored) {
    for (int stored : {7, -3}) {
        SCOPED_TRACE(stored);
        vqJson settings;
        settings.setInt("tab.key", stored);
        app.userSettings = &settings;
        screen.lists = {List({50}), List({60}), List({70})};
        screen.asked.clear();
        CLCMultiListView* control = Control({"A", "B", "C"}, 500, "tab.key");
        ASSERT_TRUE(control->Build());
        EXPECT_EQ(control->selectedTab, 0);
        EXPECT_EQ(control->GetShownList(), screen.lists[0]);
        EXPECT_GT(control->barHeight, 0);
        EXPECT_FLOAT_EQ(screen.lists[0]->getViewSize().height, 500 - control->barHeight);
        TapTab(control, 2);
        EXPECT_EQ(control->GetShownList(), screen.lists[2]);
        EXPECT_EQ(screen.lists[0]->getParent(), nullptr) << "the earlier list leaves the control";
        EXPECT_EQ(settings.getInt("tab.key", -1), 2);
        EXPECT_EQ(screen.asked, (std::vector<int>{0, 2}));
        app.userSettings = nullptr;
    }
}

TEST_F(MultiListTest, ATabWhoseListTheScreenDoesNotGiveIsAskedForAgain) {
    screen.lists = {List({50}), nullptr};
    CLCMultiListView* control = Control({"A", "B"}, 500);
    ASSERT_TRUE(control->Build());
    TapTab(control, 1);
    EXPECT_EQ(control->GetShownList(), nullptr);
    TapTab(control, 0);
    TapTab(control, 1);
    EXPECT_EQ(screen.asked, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(control->GetTabs()[1].list, nullptr);
}

TEST_F(MultiListTest, AGrowingControlFollowsItsListAndTheListsOwnReceiverStillHearsIt) {
    CListView* list = List({100, 150});
    EventLog own;
    own.Listen(list);
    screen.lists = {list, List({80})};
    CLCMultiListView* control = Control({"A", "B"}, 0);
    ASSERT_TRUE(control->Build());
    const float bar = control->barHeight;
    EXPECT_FLOAT_EQ(control->contentNode->getContentSize().height, bar + 250);
    EXPECT_FLOAT_EQ(list->getViewSize().height, 250) << "all rows show";
    EXPECT_FLOAT_EQ(control->GetTabBar()->getPosition().y, 250);

    const float before = control->getContentSize().height;
    list->AddCell(vqListViewCellNodeData::createWithId(1));
    delegates[0] = std::make_unique<RowDelegate>(std::vector<float>{100, 150, 0});
    list->SetDelegate(delegates[0].get());
    list->Relayout(0);
    EXPECT_FLOAT_EQ(control->contentNode->getContentSize().height, bar + list->getContentSize().height);
    EXPECT_GE(control->getContentSize().height, before);
    EXPECT_GE(own.Count(CListView::kAfterReload), 1) << "the list's events reach its own receiver";
}

}  // namespace
