/*
 * Tests the row of page links: which pages it shows for a width, how they are spaced and which
 * page a tap reports. Pages are counted from 0 in the code and from 1 in the texts. The fixture
 * builds a row and joins its labels into one string, so a whole row compares with one literal. A
 * tap recorder owned by the fixture receives the pages.
 */
#include "ui/layers/CPageListLayer.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;

namespace {

// Records the pages of the tapped labels.
class PageTaps : public cocos2d::CCObject {
public:
    // The handler is called with a touch phase; counting the tapped phase alone gives one entry
    // for one tap.
    void OnPage(CCNode* label, int phase) {
        if (phase == kTouchNodeTapped)
            pages.push_back(CPageListLayer::PageOf(label));
    }
    std::vector<int> pages;
};

class PageList : public ::testing::Test {
protected:
    PageList() {
        auto tables = std::make_unique<rapidjson::Document>();
        // One-character arrows keep the rows short and the widths easy to add up: 10 points each
        // at font size 20.
        tables->Parse(R"({"RscStrings":{"labeltxt_common_prevpage":"<","labeltxt_common_nextpage":">"}})");
        vqSetTextTables(std::move(tables));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    ~PageList() override {
        // The text tables are global, so they are cleared for the tests that follow.
        vqSetTextTables(nullptr);
        taps->release();
    }

    // The labels' texts from left to right, "" when Init fails.
    std::string Row(float width, int current, int count) {
        // Each call makes a new layer and replaces the pointer, so a test reads the layer of its
        // latest row.
        layer = CPageListLayer::create();
        if (!layer->Init(width, current, count, 20, taps, touchnode_selector(PageTaps::OnPage)))
            return "";
        std::string row;
        float lastX = -1e9f;
        for (unsigned i = 0; i < layer->getChildren()->count(); ++i) {
            auto* label = static_cast<CCLabelTTF*>(layer->getChildren()->objectAtIndex(i));
            EXPECT_GE(label->getPositionX(), lastX) << "left to right";
            lastX = label->getPositionX();
            row += std::string(row.empty() ? "" : "|") + label->getString();
        }
        return row;
    }

    vqtest::EngineHarness harness;
    PageTaps* taps = new PageTaps();
    CPageListLayer* layer = nullptr;
};

TEST_F(PageList, ShowsThePagesThatFitAroundTheCurrentOne) {
    // The first and the last page, the current one and the arrows that apply stay at any width: at
    // 100 points they are wider than the row and are still shown. Dots stand for the left-out
    // pages, and an arrow is missing where there is no page to go to. A current page outside 0 to
    // count - 1 fails, and so does a count of 0. The last case shows that very large page numbers
    // work.
    struct Case {
        float width;
        int current, count;
        const char* row;
    } cases[] = {
        {1000, 0, 1, " 1 "},
        {1000, 0, 20,
         " 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14 | 15 | 16 | 17 | 18 | 19 | 20 |>"},
        {400, 0, 20, " 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12 |...| 20 |>"},
        {400, 10, 20, "<| 1 |...| 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14 |...| 20 |>"},
        {1000, 1, 3, "<| 1 | 2 | 3 |>"},
        {400, 19, 20, "<| 1 |...| 12 | 13 | 14 | 15 | 16 | 17 | 18 | 19 | 20 "},
        {100, 10, 20, "<| 1 |...| 11 |...| 20 |>"},
        {1000, 20, 20, ""},
        {1000, -1, 20, ""},
        {1000, 0, 0, ""},
        {600, 500000000, 1000000000, "<| 1 |...| 500000000 | 500000001 | 500000002 |...| 1000000000 |>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " wide, page " << c.current << " of " << c.count);
        EXPECT_EQ(Row(c.width, c.current, c.count), c.row);
    }
}

TEST_F(PageList, ANarrowRowShrinksItsSpacingBeforeDroppingPagesAndIsCentred) {
    // The seven labels take 10 + 30 + 30 + 40 + 30 + 40 + 10 = 190 of the 210 points, which leaves
    // 20 for all the gaps together.
    ASSERT_EQ(Row(210, 10, 20), "<| 1 |...| 11 |...| 20 |>") << "only the fixed labels";
    cocos2d::CCArray* labels = layer->getChildren();
    auto* firstLabel = static_cast<CCNode*>(labels->objectAtIndex(0));
    auto* second = static_cast<CCNode*>(labels->objectAtIndex(1));
    const float spacing =
        second->getPositionX() - firstLabel->getPositionX() - firstLabel->getContentSize().width;
    EXPECT_LT(spacing, 40);
    EXPECT_GE(spacing, 0);
    auto* lastLabel = static_cast<CCNode*>(labels->objectAtIndex(labels->count() - 1));
    // The space left of the first label must equal the space right of the last one, within a point
    // for rounding. The sum takes a label's position as its left edge.
    EXPECT_NEAR(firstLabel->getPositionX(),
                210 - lastLabel->getPositionX() - lastLabel->getContentSize().width, 1);
}

TEST_F(PageList, ATappedLabelCarriesItsPage) {
    Row(400, 10, 20);
    // The layer joins the scene before the next frame, since create() gives an object that nobody
    // else holds yet.
    harness.director().getRunningScene()->addChild(layer);
    harness.step();
    for (unsigned i = 0; i < layer->getChildren()->count(); ++i) {
        auto* label = static_cast<CCLabelTTF*>(layer->getChildren()->objectAtIndex(i));
        const cocos2d::CCSize size = label->getContentSize();
        harness.tap(label->convertToWorldSpace(ccp(size.width / 2, size.height / 2)));
        harness.advance(0.2f);
    }
    // The current page and the dots take no taps.
    EXPECT_EQ(taps->pages, (std::vector<int>{9, 0, 6, 7, 8, 9, 11, 12, 13, 19, 11}));
}

}  // namespace
