/*
 * Checks a page number bar through the labels it builds and the page events it fires. The fixture
 * builds each bar in the scene and attaches the recording handler after Build, so only events from
 * later touches are recorded. Tests read labels by their text and pass touches straight to the
 * bar. Page numbers are zero-based in the calls and one-based on the labels.
 */
#include "ui/widgets/controls/CLCPageNoBar.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CPageListLayer.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using cocos2d::CCLabelTTF;

namespace {

class ChosenPages : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void* p2, void*) {
        if (id != CLCPageNoBar::kEventPageChosen)
            return false;
        // The page number travels inside the pointer argument itself, so p1 is converted back to
        // an integer and never dereferenced.
        pages.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
        sender = p2;
        return true;
    }
    std::vector<int> pages;
    void* sender = nullptr;
};

class PageNoBarTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"labeltxt_common_prevpage":"<","labeltxt_common_nextpage":">"}})");
    }
    CLCPageNoBar* Make(int current, int count) {
        CLCPageNoBar* bar = CLCPageNoBar::create();
        scene->addChild(bar);
        bar->lrBorderGap = 0;
        // Setup and Build are expected to return true even for page values that give no bar; a
        // refusal shows only as a null bar->bar.
        EXPECT_TRUE(bar->Setup(current, count, 20, 600));
        EXPECT_TRUE(bar->Build());
        bar->event.SetHandler(&chosen, event_selector(ChosenPages::OnEvent), nullptr);
        return bar;
    }
    static std::vector<std::string> Labels(CLCPageNoBar* bar) {
        std::vector<std::string> texts;
        for (unsigned i = 0; bar->bar && i < bar->bar->getChildrenCount(); ++i)
            texts.push_back(static_cast<CCLabelTTF*>(bar->bar->getChildren()->objectAtIndex(i))->getString());
        return texts;
    }
    // Matches the whole text, spaces included, and needs a non-null bar->bar, which callers assert
    // first.
    static CCLabelTTF* Find(CLCPageNoBar* bar, const char* text) {
        for (unsigned i = 0; i < bar->bar->getChildrenCount(); ++i) {
            auto* label = static_cast<CCLabelTTF*>(bar->bar->getChildren()->objectAtIndex(i));
            if (std::string(label->getString()) == text)
                return label;
        }
        return nullptr;
    }

    vqtest::FakeScreenApp app;
    ChosenPages chosen;
};

TEST_F(PageNoBarTest, OnePageBuildsABarWithThatPage) {
    CLCPageNoBar* bar = Make(0, 1);
    ASSERT_NE(bar->bar, nullptr);
    EXPECT_EQ(Labels(bar), std::vector<std::string>{" 1 "});
    EXPECT_GT(bar->contentNode->getContentSize().height, 0);
}

TEST_F(PageNoBarTest, NextAndPreviousReportTheNeighbouringPages) {
    CLCPageNoBar* bar = Make(2, 10);
    ASSERT_NE(bar->bar, nullptr);
    CCLabelTTF* next = Find(bar, ">");
    CCLabelTTF* previous = Find(bar, "<");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    // A touch that only begins must report nothing: the recorded list further down starts with the
    // 3 from the tap.
    bar->OnPageTouch(next, kTouchNodeBegan);
    bar->OnPageTouch(next, kTouchNodeTapped);
    EXPECT_EQ(bar->currentPage, 3);
    // This label reports 1, which is 2 - 1 from the page at build time, although currentPage is
    // already 3.
    bar->OnPageTouch(previous, kTouchNodeTapped);
    EXPECT_EQ(chosen.pages, (std::vector<int>{3, 1}));
    EXPECT_EQ(chosen.sender, bar);
}

TEST_F(PageNoBarTest, ARefusedSetUpLeavesAnEmptyHolder) {
    // No pages at all, an index one past the last (three pages end at index 2), and a negative
    // index.
    struct Case {
        int current, count;
    } cases[] = {{0, 0}, {3, 3}, {-1, 5}};
    for (const Case& c : cases) {
        CLCPageNoBar* bar = Make(c.current, c.count);
        EXPECT_EQ(bar->bar, nullptr) << c.current << "/" << c.count;
        ASSERT_NE(bar->contentNode, nullptr);
        EXPECT_EQ(bar->contentNode->getContentSize().height, 0);
        EXPECT_EQ(bar->contentNode->getChildrenCount(), 0u);
    }
}

}  // namespace
