#include "features/mooc/detail/CMoocShow.h"
#include "features/mooc/list/CMoocRec.h"
#include "features/mooc/orders/CMoocOrderRec.h"
#include "features/mooc/orders/CMoocOrderSummary.h"
#include "features/mooc/orders/CMoocOrdersTab.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/CMoocOrderInfo.h"
#include "features/mooc/vqMoocRegistration.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingUserList.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/layers/CPageListLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCUnderBarMenu.h"
#include "ui/widgets/controls/CLCPageNoBar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The author of a paid course opens its detail from the course home and pages through who bought it.
class DemoOnlineCourseOrders : public vqtest::DemoPlatformShell {
protected:
    DemoOnlineCourseOrders() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    void tapMiddle(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    CMoocShow* shownShow() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<CMoocShow*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }
    template <class Row>
    std::vector<Row*> rows() {
        std::vector<Row*> out;
        auto* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<Row*>(list->GetCellAt(i)->GetNode()))
                out.push_back(row);
        return out;
    }
    CMoocRec* cellTitled(const std::string& title) {
        for (CMoocRec* cell : rows<CMoocRec>())
            if (cell->GetCourse()->title == title)
                return cell;
        return nullptr;
    }
    std::vector<std::string> buyerNames() {
        std::vector<std::string> names;
        for (CMoocOrderRec* row : rows<CMoocOrderRec>())
            names.push_back(row->GetBuyerName());
        return names;
    }
    static cocos2d::CCNode* tabTitle(CMoocShow* show, int tab) {
        CLCUnderBarMenu* bar = show->GetTabBar();
        for (int i = 0; bar && i < bar->GetItemCount(); ++i)
            if (bar->GetItem(i)->value == tab)
                return bar->GetTitleNode(i);
        return nullptr;
    }
    static cocos2d::CCNode* pageLabel(CLCPageNoBar* bar, const std::string& text) {
        for (unsigned i = 0; bar && bar->bar && i < bar->bar->getChildrenCount(); ++i) {
            auto* label = static_cast<cocos2d::CCLabelTTF*>(bar->bar->getChildren()->objectAtIndex(i));
            if (std::string(label->getString()) == text)
                return label;
        }
        return nullptr;
    }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqMoocRegistration mooc;
    vqtest::RecordingUserList database;
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistered{database};
    vqtest::LoginSessionStores stores;
};

TEST_F(DemoOnlineCourseOrders, TheAuthorPagesThroughTheBuyersOfHisPaidCourse) {
    installTextTables(R"({"RscStrings":{"mooc_s_dir":"Lessons","mysetup_btn_order":"Orders",
        "mooc_o_cnt":"%d orders","mooc_o_sum":"Sum %.2f","common_price":"Price","common_username":"Name",
        "common_date":"Date","labeltxt_common_prevpage":"<","labeltxt_common_nextpage":">"},"MsgStrings":{}})");
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(1155, true, nullptr, &handled);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    ASSERT_TRUE(harness.stepUntil([&] { return cellTitled("Reading aloud with feeling") && !dialogs.waitingShown; }));
    tapMiddle(cellTitled("Reading aloud with feeling"));
    ASSERT_TRUE(harness.stepUntil([&] { return shownShow() && shownShow()->GetTabBar(); }))
        << "the author's detail offers the orders tab";
    CMoocShow* show = shownShow();
    tapMiddle(tabTitle(show, CMoocShow::kTabOrders));

    ASSERT_TRUE(harness.stepUntil([&] { return rows<CMoocOrderRec>().size() == 10; }));
    ASSERT_EQ(rows<CMoocOrderSummary>().size(), 1u);
    EXPECT_EQ(rows<CMoocOrderSummary>()[0]->count, 11) << "the eleven seeded buyers";
    EXPECT_NEAR(rows<CMoocOrderSummary>()[0]->sum, 218.9f, 0.001f);
    EXPECT_EQ(CMoocOrderRec::PriceText(rows<CMoocOrderRec>()[0]->GetOrder()->price), "19.90");
    EXPECT_EQ(CMoocOrderRec::TimeText(rows<CMoocOrderRec>()[0]->GetOrder()->time), "2026-12-20 14:05")
        << "the newest order first, to the minute";
    ASSERT_TRUE(harness.stepUntil([&] { return buyerNames()[0] == "Omar"; })) << "the buyers' names arrive";

    ASSERT_EQ(rows<CLCPageNoBar>().size(), 1u);
    EXPECT_EQ(rows<CLCPageNoBar>()[0]->pageCount, 2);
    tapMiddle(pageLabel(rows<CLCPageNoBar>()[0], " 2 "));
    ASSERT_TRUE(harness.stepUntil([&] { return rows<CMoocOrderRec>().size() == 1 && !dialogs.waitingShown; }));
    EXPECT_EQ(rows<CMoocOrderRec>()[0]->GetOrder()->buyer, 2005);
    ASSERT_TRUE(harness.stepUntil([&] { return buyerNames() == std::vector<std::string>{"Eli Pupil"}; }));
    EXPECT_EQ(rows<CLCPageNoBar>()[0]->currentPage, 1);
}

}  // namespace
