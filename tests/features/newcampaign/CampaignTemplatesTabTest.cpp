#include "features/newcampaign/templates/vqCampageTemplet.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/kit/vqCampaignScreens.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/templates/vqTemplateData.h"
#include "features/newcampaign/templates/vqTemplateDetailScene.h"
#include "tests/features/newcampaign/CampaignTemplatesFixture.h"
#include "ui/widgets/popups/CGradeMenubar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kCatalogPath = "/rest/activity/api/template/catelog/whole";
constexpr const char* kPagePath = "/rest/activity/api/template/info/paging";
constexpr const char* kTimesPath = "/rest/activity/api/template/info/times";
constexpr const char* kCatalog = R"({"result": 0, "data": [
    {"cate_id": 31, "cate_name": "Reading", "parent_id": 0}, {"cate_id": 32, "cate_name": "Book reports", "parent_id": 31},
    {"cate_id": 35, "cate_name": "Poems", "parent_id": 31}, {"cate_id": 33, "cate_name": "Art", "parent_id": 0}]})";

class CampaignTemplatesTab : public vqtest::CampaignWorksFixture {
protected:
    void SetUp() override {
        vqtest::CampaignWorksFixture::SetUp();
        installTextTables(R"({"RscStrings": {"labeltxt_common_all": "All", "cam_n_m_tpo_time": "Newest",
            "cam_n_m_tpo_use": "Most used"}})");
        server.on("POST", kCatalogPath, vqtest::jsonReply(kCatalog));
        server.on("GET", kTimesPath, vqtest::jsonReply(R"({"result": 0})"));
        answerPages({});
    }
    void TearDown() override {
        vqCampaignScreens::Get().editor = nullptr;
        vqtest::CampaignWorksFixture::TearDown();
    }
    // Pages answered by their query ("p=1&size=10&type=0&stype=0&order=1"); others empty.
    void answerPages(std::map<std::string, std::string> pages) {
        server.on("GET", kPagePath, [pages](const vqtest::RecordedRequest& request) {
            auto found = pages.find(request.query);
            return vqtest::jsonReply(found == pages.end() ? vqtest::TemplatesPage({}) : found->second);
        });
    }
    vqCampageTemplet* show() {
        vqCampageTemplet* tab = vqCampageTemplet::create();
        EXPECT_NE(tab, nullptr);
        tab->setContentSize(cocos2d::CCSize(1080, 1680));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(tab);
        harness.step();
        return tab;
    }
    bool asked(const char* path, size_t count) {
        return harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
    }
    std::string lastQuery(const char* path) {
        const std::vector<vqtest::RecordedRequest> requests = server.requestsTo(path);
        return requests.empty() ? "" : requests.back().query;
    }
    bool listed(vqCampageTemplet* tab, const std::vector<int>& ids) {
        return harness.stepUntil([&] {
            std::vector<int> got;
            for (vqTemplateData* held : tab->cardList()->templates())
                got.push_back(held->tmpId);
            return got == ids;
        });
    }
};

TEST_F(CampaignTemplatesTab, TheFirstEntryAsksForTheCatalogueAndTheFirstPageAndBuildsTheFilters) {
    answerPages({{"p=1&size=10&type=0&stype=0&order=1", vqtest::TemplatesPage({41, 42})}});
    vqCampageTemplet* tab = show();
    ASSERT_NE(tab->filterBar(), nullptr);
    EXPECT_FALSE(tab->filterBar()->isVisible());
    ASSERT_TRUE(asked(kCatalogPath, 1));
    ASSERT_TRUE(asked(kPagePath, 1));
    EXPECT_EQ(lastQuery(kPagePath), "p=1&size=10&type=0&stype=0&order=1");
    EXPECT_TRUE(listed(tab, {41, 42}));
    ASSERT_TRUE(harness.stepUntil([&] { return tab->filterBar()->isVisible(); }));
    CGradeMenubar* bar = tab->filterBar();
    EXPECT_EQ(bar->GetItemOptions(0), (std::vector<std::string>{"All", "Reading", "Art"}));
    EXPECT_EQ(bar->GetItemOptions(1), std::vector<std::string>{"All"});
    EXPECT_EQ(bar->GetItemOptions(2), (std::vector<std::string>{"Newest", "Most used"}));
    EXPECT_EQ(tab->cardList()->state(), vqTemplateViewList::kEnded);
}

TEST_F(CampaignTemplatesTab, AFailedCatalogueLeavesTheBarHiddenAndListsAllTemplates) {
    server.on("POST", kCatalogPath, vqtest::jsonReply(R"({"result": 5, "msg": "Down"})"));
    answerPages({{"p=1&size=10&type=0&stype=0&order=1", vqtest::TemplatesPage({41})}});
    vqCampageTemplet* tab = show();
    ASSERT_TRUE(asked(kCatalogPath, 1));
    EXPECT_TRUE(listed(tab, {41}));
    // The refusal is shown once its reply was read.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() || !dialogs.toasts.empty(); }));
    EXPECT_FALSE(tab->filterBar()->isVisible());
}

TEST_F(CampaignTemplatesTab, TenTemplatesLeaveTheListOpenAndNineEndIt) {
    answerPages({{"p=1&size=10&type=0&stype=0&order=1", vqtest::TemplatesPage(vqtest::Ids(1, 10))},
                 {"p=2&size=10&type=0&stype=0&order=1", vqtest::TemplatesPage(vqtest::Ids(11, 9))}});
    vqCampageTemplet* tab = show();
    ASSERT_TRUE(listed(tab, vqtest::Ids(1, 10)));
    EXPECT_NE(tab->cardList()->state(), vqTemplateViewList::kEnded);
    ASSERT_TRUE(harness.stepUntil([&] {
        const cocos2d::CCPoint offset = tab->cardList()->grid()->getContentOffset();
        tab->cardList()->grid()->setContentOffset(cocos2d::CCPoint(0, std::min(0.0f, offset.y + 1000)));
        return tab->cardList()->templates().size() == 19;
    }));
    EXPECT_EQ(lastQuery(kPagePath), "p=2&size=10&type=0&stype=0&order=1");
    EXPECT_EQ(tab->cardList()->state(), vqTemplateViewList::kEnded);
    EXPECT_EQ(tab->cardList()->footerKind(), "end");
}

TEST_F(CampaignTemplatesTab, EachFilterChangeAsksAgainWithItsValues) {
    vqCampageTemplet* tab = show();
    ASSERT_TRUE(asked(kPagePath, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return tab->filterBar()->isVisible(); }));
    CGradeMenubar* bar = tab->filterBar();
    const struct {
        int item;
        int option;
        bool reloads;
        const char* query;
        std::vector<std::string> subcategories;
    } steps[] = {
        {2, 1, true, "p=1&size=10&type=0&stype=0&order=2", {"All"}},
        {2, 1, false, "p=1&size=10&type=0&stype=0&order=2", {"All"}},
        {0, 1, true, "p=1&size=10&type=31&stype=0&order=2", {"All", "Book reports", "Poems"}},
        {1, 2, true, "p=1&size=10&type=31&stype=35&order=2", {"All", "Book reports", "Poems"}},
        {1, 2, false, "p=1&size=10&type=31&stype=35&order=2", {"All", "Book reports", "Poems"}},
        {0, 0, true, "p=1&size=10&type=0&stype=0&order=2", {"All"}},
        {2, 0, true, "p=1&size=10&type=0&stype=0&order=1", {"All"}},
    };
    for (const auto& step : steps) {
        void* before = tab->cardList()->loadTicket();
        const size_t sent = server.requestsTo(kPagePath).size();
        bar->SelectOption(step.item, step.option);
        EXPECT_EQ(tab->cardList()->loadTicket() != before, step.reloads) << step.query;
        if (step.reloads) {
            ASSERT_TRUE(asked(kPagePath, sent + 1)) << step.query;
        }
        EXPECT_EQ(lastQuery(kPagePath), step.query);
        EXPECT_EQ(bar->GetItemOptions(1), step.subcategories) << step.query;
        EXPECT_EQ(bar->GetItemText(2), step.query[std::string(step.query).size() - 1] == '1' ? "Newest" : "Most used")
            << "the order taken shows as the item's caption";
    }
    EXPECT_EQ(bar->GetItemText(1), "All");
    // Options beyond the lists are refused and change nothing.
    void* before = tab->cardList()->loadTicket();
    EXPECT_FALSE(tab->OnCategorySelected(3, 0));
    EXPECT_FALSE(tab->OnCategorySelected(-1, 0));
    EXPECT_FALSE(tab->OnSubcategorySelected(1, 0)) << "no category is chosen";
    EXPECT_FALSE(tab->OnOrderSelected(2, 0));
    EXPECT_EQ(tab->cardList()->loadTicket(), before);
    EXPECT_EQ(tab->type(), 0);
}

// The page of the filter before arrives after the new filter's page: it is not listed.
TEST_F(CampaignTemplatesTab, APageOfTheFilterBeforeIsDroppedWhenItComesLate) {
    vqtest::CannedReply late = vqtest::jsonReply(vqtest::TemplatesPage({41, 42}));
    late.holdUntilReleased = true;
    server.on("GET", kPagePath, [late](const vqtest::RecordedRequest& request) {
        return request.queryValue("type") == "0" ? late : vqtest::jsonReply(vqtest::TemplatesPage({43}));
    });
    vqCampageTemplet* tab = show();
    ASSERT_TRUE(asked(kPagePath, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return tab->filterBar()->isVisible(); }));
    tab->filterBar()->SelectOption(0, 2);
    ASSERT_TRUE(listed(tab, {43}));
    server.release();
    harness.steps(30);
    EXPECT_TRUE(listed(tab, {43}));
}

TEST_F(CampaignTemplatesTab, UsingATemplateCountsItAndPutsTheFilledEditorInTheRunningScenesPlace) {
    std::vector<std::string> edited;
    cocos2d::CCScene* editorScene = nullptr;
    vqCampaignScreens::Get().editor = [&](CampaignData* campaign) {
        edited.push_back(campaign->active_name + "|" + campaign->active_content + "|" + campaign->posterImage +
                         "|" + std::to_string(campaign->join_role) + "|" +
                         std::to_string(campaign->active_works_type) + "|" + std::to_string(campaign->active_id));
        editorScene = cocos2d::CCScene::create();
        return editorScene;
    };
    const std::string content = R"({"summary": "S", "poster": {"image": "p.png"}})";
    answerPages({{"p=1&size=10&type=0&stype=0&order=1", "{\"result\": 0, \"data\": [" +
                                                            vqtest::TemplateElement(41, content) + "]}"}});
    vqCampageTemplet* tab = show();
    ASSERT_TRUE(listed(tab, {41}));
    vqTemplateData* chosen = tab->cardList()->templates()[0];
    tab->onTemplateAction(tab->cardList(), chosen, vqTemplateViewList::kTemplateOpened, 0);
    ASSERT_TRUE(asked(kTimesPath, 1));
    EXPECT_EQ(lastQuery(kTimesPath), "id=41&type=1");
    cocos2d::CCScene* detail = vqTemplateDetailScene::scene(chosen);
    ASSERT_NE(detail, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(detail);
    harness.step();
    tab->onTemplateAction(nullptr, chosen, vqTemplateViewList::kUseTemplate, 0);
    ASSERT_TRUE(asked(kTimesPath, 2));
    EXPECT_EQ(lastQuery(kTimesPath), "id=41&type=2");
    EXPECT_EQ(edited, std::vector<std::string>{"Template 41|" + content + "|p.png|5|3|0"});
    harness.step();
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), editorScene);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
}

TEST_F(CampaignTemplatesTab, UsingATemplateWithoutTheEditorTellsTheUser) {
    vqCampageTemplet* tab = show();
    vqTemplateData* chosen = vqtest::Template(41);
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    tab->onTemplateAction(nullptr, chosen, vqTemplateViewList::kUseTemplate, 0);
    harness.step();
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), running);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

}  // namespace
