#include "features/live/vqLiveItemListView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "tests/features/live/LiveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveData;
using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLiveItemListView;

namespace {

constexpr float kCardHeight = 300;

// A list whose cards are plain layers, and which records the pages it is asked for.
class PlainList : public vqLiveItemListView, public vqLiveVideoV2::vqLiveItemListDelegate {
public:
    PlainList() { setDelegate(this); }
    void requestPage(vqLiveItemListView*, int page) override {
        asked.push_back(page);
        setEndState(kLoading);
    }
    // Answers the page asked last with records of the given ids.
    void answer(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            vqLiveItemInfo* record = vqLiveItemInfo::create();
            record->id = id;
            addRecord(record);
        }
        setEndState(ids.size() < static_cast<size_t>(vqLiveData::kPageSize) ? kEnded : kMore);
        refresh();
    }
    std::vector<int> asked;

protected:
    cocos2d::CCNode* createItemView(int) override {
        return cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 255), 500, kCardHeight);
    }
};

std::vector<std::string> Ids(int first, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back("L" + std::to_string(first + i));
    return ids;
}

class LiveList : public live_test::LiveFixture {
protected:
    PlainList* makeList(float height = 1800) {
        PlainList* list = new PlainList();
        list->autorelease();
        list->setColumnWidth(500);
        list->setContentSize(cocos2d::CCSize(1000, height));
        vqLiveData* hub = new vqLiveData();
        list->setHub(hub);
        hub->release();
        empty = cocos2d::CCNode::create();
        list->setEmptyNode(empty);
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
        list->reload();
        harness.step();
        return list;
    }
    std::vector<std::string> ids(PlainList* list) {
        std::vector<std::string> out;
        for (vqLiveItemInfo* record : list->records())
            out.push_back(record->id);
        return out;
    }
    cocos2d::CCNode* empty = nullptr;
};

TEST_F(LiveList, AFullPageAsksForTheNextOnTheFollowingFrameAndAShortOneEnds) {
    PlainList* list = makeList();
    EXPECT_EQ(std::vector<int>{1}, list->asked);
    list->answer(Ids(1, 4));
    // The cell standing for more came into view: it asks on the next frame, once.
    EXPECT_EQ(std::vector<int>{1}, list->asked);
    harness.step();
    EXPECT_EQ((std::vector<int>{1, 2}), list->asked);
    harness.steps(3);
    EXPECT_EQ((std::vector<int>{1, 2}), list->asked);
    // The same lesson in the next page is shown once.
    list->answer({"L4", "L5", "L6"});
    EXPECT_EQ((std::vector<std::string>{"L1", "L2", "L3", "L4", "L5", "L6"}), ids(list));
    EXPECT_EQ(vqLiveItemListView::kEnded, list->endState());
    harness.steps(3);
    EXPECT_EQ((std::vector<int>{1, 2}), list->asked);
    EXPECT_EQ(6u, list->flowView()->placedCellCount());
}

// The page that ends the list shows a card for each of its lessons, its first one too: the cell that stood
// for more gives its place up before the list lays its cells out again.
TEST_F(LiveList, EveryLessonOfTheLastPageGetsItsCard) {
    const std::vector<std::vector<int>> cases = {{2}, {4, 3}, {4, 4, 0}};
    for (const std::vector<int>& pages : cases) {
        PlainList* list = makeList(4000);
        int first = 1;
        for (int count : pages) {
            list->answer(Ids(first, count));
            first += count;
            harness.step();
        }
        const unsigned int lessons = static_cast<unsigned int>(first - 1);
        ASSERT_EQ(lessons, list->flowView()->placedCellCount()) << pages.size() << " pages";
        for (unsigned int i = 0; i < lessons; ++i) {
            cocos2d::CCNode* cell = list->flowView()->cellAtIndex(i);
            EXPECT_TRUE(cell && cell->getChildByTag(2)) << "lesson " << i << " of " << lessons;
        }
        list->removeFromParent();
    }
}

TEST_F(LiveList, AListThatEndsEmptyShowsItsEmptyNode) {
    PlainList* list = makeList();
    list->answer({});
    EXPECT_EQ(empty, list->flowView()->getFooterNode());
}

TEST_F(LiveList, TwelveRecordsLessTwoAskForPageThreeAgain) {
    PlainList* list = makeList(8000);
    list->answer(Ids(1, 4));
    harness.step();
    list->answer(Ids(5, 4));
    harness.step();
    list->answer(Ids(9, 4));
    // Before the end cell asks for page 4, two lessons are deleted: page 3 now starts at the tenth.
    vqLiveItemListView::RemoveLessonEverywhere("L2");
    vqLiveItemListView::RemoveLessonEverywhere("L7");
    harness.steps(2);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 10 / 4 + 1}), list->asked);
    list->answer({"L11", "L12", "L13"});
    EXPECT_EQ(
        (std::vector<std::string>{"L1", "L3", "L4", "L5", "L6", "L8", "L9", "L10", "L11", "L12", "L13"}),
        ids(list));
}

TEST_F(LiveList, ADeletedLessonLeavesEveryList) {
    PlainList* first = makeList();
    PlainList* second = makeList();
    first->answer({"L1", "L2"});
    second->answer({"L2", "L3"});
    vqLiveItemListView::RemoveLessonEverywhere("L2");
    EXPECT_EQ(std::vector<std::string>{"L1"}, ids(first));
    EXPECT_EQ(std::vector<std::string>{"L3"}, ids(second));
    EXPECT_EQ(1u, first->flowView()->placedCellCount());
}

TEST_F(LiveList, AFailedPageIsAskedAgain) {
    PlainList* list = makeList();
    list->answer(Ids(1, 4));
    harness.step();
    ASSERT_EQ((std::vector<int>{1, 2}), list->asked);
    list->pageFailed();
    list->requestNextPage();
    EXPECT_EQ((std::vector<int>{1, 2, 2}), list->asked);
}

}  // namespace
