#include "features/newcampaign/templates/vqTemplateViewList.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/templates/vqTemplateData.h"
#include "features/newcampaign/templates/vqTemplateDetailScene.h"
#include "features/newcampaign/templates/vqTemplateView.h"
#include "tests/features/newcampaign/CampaignTemplatesFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/CLCShowText.h"
#include "ui/widgets/CCWaterFlowViewCell.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using cocos2d::CCNode;
using vqtest::RecordingTemplatesHost;

namespace {

class CampaignTemplateList : public vqtest::CampaignWorksFixture {
protected:
    vqTemplateViewList* show(RecordingTemplatesHost* host) {
        vqTemplateViewList* list = vqTemplateViewList::create(host);
        EXPECT_NE(list, nullptr);
        list->setContentSize(cocos2d::CCSize(1080, 1680));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
        harness.step();
        return list;
    }
    static void feed(vqTemplateViewList* list, const std::vector<int>& ids) {
        for (int id : ids)
            list->appendTemplate(vqtest::Template(id));
        if (ids.size() < 10)
            list->setState(vqTemplateViewList::kEnded);
        list->DoReloadEnd();
    }
    static vqTemplateView* cardAt(vqTemplateViewList* list, unsigned int index) {
        CCWaterFlowViewCell* cell = list->grid()->cellAtIndex(index);
        if (!cell || !cell->getChildren() || cell->getChildren()->count() == 0)
            return nullptr;
        return dynamic_cast<vqTemplateView*>(cell->getChildren()->objectAtIndex(0));
    }
};

TEST_F(CampaignTemplateList, AListNeverReloadedShowsNothingAndAsksForNoPage) {
    RecordingTemplatesHost host;
    vqTemplateViewList* list = show(&host);
    harness.steps(5);
    EXPECT_TRUE(host.pages.empty());
    EXPECT_EQ(list->grid()->placedCellCount(), 0u);
    list->reload();
    harness.step();
    EXPECT_EQ(host.pages, std::vector<int>{1});
    EXPECT_EQ(list->footerKind(), "waiting");
}

TEST_F(CampaignTemplateList, AFullPageAsksForTheNextAndAShortOneEndsTheList) {
    RecordingTemplatesHost host;
    vqTemplateViewList* list = show(&host);
    list->reload();
    harness.step();
    feed(list, vqtest::Ids(1, 10));
    EXPECT_TRUE(harness.stepUntil([&] {
        const cocos2d::CCPoint offset = list->grid()->getContentOffset();
        list->grid()->setContentOffset(cocos2d::CCPoint(0, std::min(0.0f, offset.y + 1000)));
        return host.pages.size() >= 2;
    }));
    EXPECT_EQ(host.pages, (std::vector<int>{1, 2}));
    feed(list, {1, 11});
    EXPECT_EQ(list->templates().size(), 11u);
    EXPECT_EQ(list->footerKind(), "end");
    EXPECT_TRUE(list->containsTemplate(11));
    EXPECT_FALSE(list->containsTemplate(12));
    list->reload();
    harness.step();
    EXPECT_TRUE(list->templates().empty());
    feed(list, {});
    EXPECT_EQ(list->footerKind(), "empty");
}

// Rows from the top: title, poster, summary, the counts, the spacer.
TEST_F(CampaignTemplateList, ACardShowsTitlePosterSummaryCountsAndSpacerFromTheTop) {
    vqTemplateData* record = vqtest::Template(7, R"({"summary": "Read and tell", "poster": {"image": "p.png"}})");
    vqTemplateView* card = vqTemplateView::create(record, 500);
    ASSERT_NE(card, nullptr);
    std::vector<std::string> rows;
    for (int i = static_cast<int>(card->getChildrenCount()) - 1; i >= 0; --i) {
        auto* row = dynamic_cast<CLCBase*>(card->getChildren()->objectAtIndex(static_cast<unsigned>(i)));
        ASSERT_NE(row, nullptr);
        std::string kind = row->name;
        if (kind == "Panel_31_0")
            kind += " " + std::string(dynamic_cast<CLCText*>(row->FindByName("Label_60_0"))->text) + "/" +
                    dynamic_cast<CLCText*>(row->FindByName("Label_60"))->text;
        if (kind == "Panel_12") {
            EXPECT_EQ(row->FindByName("Panel_30"), nullptr);
        }
        rows.push_back(kind);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Panel_30", "Panel_12", "Panel_content", "Panel_31_0 4/12", "Panel_18"}));
    float top = card->getContentSize().height;
    for (int i = static_cast<int>(card->getChildrenCount()) - 1; i >= 0; --i) {
        auto* row = static_cast<CCNode*>(card->getChildren()->objectAtIndex(static_cast<unsigned>(i)));
        EXPECT_FLOAT_EQ(row->getPositionY() + row->getContentSize().height, top) << i;
        top = row->getPositionY();
    }
    EXPECT_FLOAT_EQ(top, 0);
    vqTemplateView* bare = vqTemplateView::create(vqtest::Template(8, "{}"), 500);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getChildrenCount(), 3u);
}

TEST_F(CampaignTemplateList, ATappedCardIsReportedOpenedBeforeItsDetailAndTheDetailUsesIt) {
    RecordingTemplatesHost host;
    vqTemplateViewList* list = show(&host);
    cocos2d::CCScene* home = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    list->reload();
    harness.step();
    feed(list, {5});
    harness.step();
    vqTemplateView* card = cardAt(list, 0);
    ASSERT_NE(card, nullptr);
    vqtest::TapMiddle(harness, card);
    harness.steps(3);
    ASSERT_EQ(host.actions, (std::vector<RecordingTemplatesHost::Action>{{true, 5, 2}}));
    EXPECT_EQ(host.pushedWhenReported[0], home);
    cocos2d::CCScene* detail = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    vqTemplateDetailScene* screen = vqTemplateDetailScene::screenOf(detail);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->templateData()->tmpId, 5);
    // The name, the poster and the counts: the content has no items.
    EXPECT_EQ(screen->contentList()->GetCellCount(), 3);
    CCNode* use = screen->FindControl("Button_preview");
    ASSERT_NE(use, nullptr);
    for (const char* gone : {"Panel_sort", "Panel_43", "ListView_54", "ListView_42"})
        EXPECT_EQ(screen->FindControl(gone), nullptr) << gone;
    vqtest::TapMiddle(harness, use);
    harness.steps(3);
    EXPECT_EQ(host.actions, (std::vector<RecordingTemplatesHost::Action>{{true, 5, 2}, {false, 5, 1}}));
    // The template outlives a reload of the list under its open detail.
    list->reload();
    harness.step();
    EXPECT_EQ(screen->templateData()->tmpName, "Template 5");
}

}  // namespace
