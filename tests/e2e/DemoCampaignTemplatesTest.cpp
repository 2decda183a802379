#include "app/shell/vqAppList.h"
#include "features/newcampaign/editor/vqCampaignNewActivityScene.h"
#include "features/newcampaign/editor/vqCampaignPublishRequest.h"
#include "features/newcampaign/home/vqCampaignApp.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/templates/vqCampageTemplet.h"
#include "features/newcampaign/templates/vqTemplateData.h"
#include "features/newcampaign/templates/vqTemplateDetailScene.h"
#include "features/newcampaign/templates/vqTemplateView.h"
#include "features/newcampaign/templates/vqTemplateViewList.h"
#include "features/newcampaign/vqNewCampaignRegistration.h"

#include "app/uploads/vqUploadBatchProvider.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/CCWaterFlowViewCell.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/popups/CGradeMenubar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A teacher browses the campaign templates of the demo platform from the campaign home's templates tab.
class DemoCampaignTemplates : public vqtest::DemoNoticesShell {
protected:
    vqCampaignApp* openHome() {
        EXPECT_TRUE(signIn("teacher.wang", "teach123"));
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
        // An app opens once the sign-in's app list is in: under load it may come after the zones.
        EXPECT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
        cocos2d::CCScene* scene = openApp(CampaignData::kAppId);
        return scene ? dynamic_cast<vqCampaignApp*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }
    void tapCentre(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    std::vector<std::string> listed(vqCampageTemplet* tab, size_t count) {
        std::vector<std::string> names;
        EXPECT_TRUE(harness.stepUntil([&] {
            names.clear();
            for (vqTemplateData* held : tab->cardList()->templates())
                names.push_back(held->tmpName);
            return names.size() == count && tab->cardList()->state() == vqTemplateViewList::kEnded;
        }));
        return names;
    }
    std::string counts(int id) {
        return platform.db().selectOne("SELECT cnt_view || '/' || cnt_use FROM campaign_templates WHERE id = ?",
                                       {static_cast<int64_t>(id)});
    }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqNewCampaignRegistration campaigns;
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(DemoCampaignTemplates, ATeacherFiltersTheTemplatesOpensOneAndStartsACampaignFromIt) {
    vqCampaignApp* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->tabBar()->GetItemCount(), 4);
    CHorMenuItem* templatesItem = home->tabBar()->GetItem(vqCampaignApp::kTemplates);
    ASSERT_NE(templatesItem, nullptr);
    tapCentre(templatesItem);
    ASSERT_EQ(home->currentTab(), vqCampaignApp::kTemplates);
    auto* tab = dynamic_cast<vqCampageTemplet*>(home->tabLayer(vqCampaignApp::kTemplates));
    ASSERT_NE(tab, nullptr) << "the registration fills the templates tab";
    EXPECT_EQ(listed(tab, 3),
              (std::vector<std::string>{"Spring drawing contest", "Reading aloud", "Book of the month"}));
    ASSERT_TRUE(harness.stepUntil([&] { return tab->filterBar() && tab->filterBar()->isVisible(); }));
    EXPECT_EQ(tab->filterBar()->GetItemOptions(0).size(), 3u) << "all, Reading and Art";
    ASSERT_TRUE(tab->filterBar()->SelectOption(0, 1));
    EXPECT_EQ(tab->filterBar()->GetItemOptions(1).size(), 2u) << "all and Book reports";
    EXPECT_EQ(listed(tab, 2), (std::vector<std::string>{"Reading aloud", "Book of the month"}));
    ASSERT_TRUE(tab->filterBar()->SelectOption(2, 1));
    EXPECT_EQ(listed(tab, 2), (std::vector<std::string>{"Reading aloud", "Book of the month"}))
        << "most used first: 9 uses before 5";
    ASSERT_TRUE(tab->filterBar()->SelectOption(1, 1));
    ASSERT_EQ(listed(tab, 1), std::vector<std::string>{"Book of the month"});

    CCWaterFlowViewCell* cell = tab->cardList()->grid()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    tapCentre(cell);
    auto* detail = running<vqTemplateDetailScene>();
    ASSERT_NE(detail, nullptr) << "the card opened the template";
    EXPECT_EQ(detail->templateData()->tmpName, "Book of the month");
    // Name, poster, the two texts of the content and the counts.
    EXPECT_EQ(detail->contentList()->GetCellCount(), 5);
    ASSERT_TRUE(harness.stepUntil([&] { return counts(41) == "13/5"; })) << "the view is counted";
    cocos2d::CCNode* use = detail->FindControl("Button_preview");
    ASSERT_NE(use, nullptr);
    tapCentre(use);
    ASSERT_TRUE(harness.stepUntil([&] { return counts(41) == "13/6"; })) << "the use is counted";
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqCampaignNewActivityScene>() != nullptr; }))
        << "the editor takes the detail's place";
    auto* editor = running<vqCampaignNewActivityScene>();
    EXPECT_TRUE(editor->isNew());
    EXPECT_STREQ(editor->nameEdit()->GetText(), "Book of the month");
    EXPECT_TRUE(dialogs.texts.empty());
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(running<vqCampaignApp>(), home);
}

// The home's add button opens the editor; a template's campaign is given her class, a ready-made cover of the
// platform and a new name, and the publish button sends it to the platform, which stores it for the class.
TEST_F(DemoCampaignTemplates, ATeacherPublishesACampaignFromATemplateForHerClassThroughTheEditor) {
    vqCampaignApp* home = openHome();
    ASSERT_NE(home, nullptr);
    home->OnAddClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqCampaignNewActivityScene>() != nullptr; }))
        << "the add button opens the editor";
    EXPECT_TRUE(running<vqCampaignNewActivityScene>()->isNew());
    harness.director().popScene();
    harness.step();

    tapCentre(home->tabBar()->GetItem(vqCampaignApp::kTemplates));
    auto* tab = dynamic_cast<vqCampageTemplet*>(home->tabLayer(vqCampaignApp::kTemplates));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(listed(tab, 3).back(), "Book of the month");
    tab->OnTemplateAction(tab->cardList(), tab->cardList()->templates().back(), 1);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqCampaignNewActivityScene>() != nullptr; }));
    auto* editor = running<vqCampaignNewActivityScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->covers().empty(); })) << "the platform's covers";
    tapCentre(editor->panel("Panel_cover")->FindByName("Button_62"));
    EXPECT_EQ(editor->campaign()->posterImage, editor->covers().front().covers.front());
    editor->OnScopeSelected({{}, {}, {601}, {}}, nullptr);
    editor->nameEdit()->SetText("Book of the term");
    tapCentre(editor->FindControl("Button_submit"));
    const char* stored = "SELECT COUNT(*) FROM campaigns WHERE name = 'Book of the term' AND class_id = 601 "
                         "AND creator_id = 1001";
    ASSERT_TRUE(harness.stepUntil([&] { return platform.db().selectOne(stored, {}) == "1"; }))
        << (dialogs.texts.empty() ? "no message" : dialogs.texts.back());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.texts.empty(); }));
    EXPECT_EQ(dialogs.texts.back(), "@campaign_new_successed");
}

// The campaign a template prepares goes out through the publish request as the editor will send it, and the
// platform stores it for the class; a second request as an edit changes it.
TEST_F(DemoCampaignTemplates, ACampaignPreparedFromATemplateIsPublishedForHerClassAndThenChanged) {
    vqCampaignApp* home = openHome();
    ASSERT_NE(home, nullptr);
    tapCentre(home->tabBar()->GetItem(vqCampaignApp::kTemplates));
    auto* tab = dynamic_cast<vqCampageTemplet*>(home->tabLayer(vqCampaignApp::kTemplates));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(listed(tab, 3).back(), "Book of the month");
    // Held as the editor holds its record while the frames run.
    cocos2d::CCRetained<CampaignData> campaign(NewCampaignFromTemplate(*tab->cardList()->templates().back()));
    EXPECT_EQ(campaign->publish_user, "Wang Fang");
    campaign->limit_zone = {601};
    campaign->begin_time = 1830000000;
    campaign->end_time = campaign->begin_time + 7 * 86400;
    ASSERT_TRUE(vqCampaignPublishRequest::Post(*campaign.get(), {}, nullptr, nullptr));
    const char* stored = "SELECT COUNT(*) FROM campaigns WHERE name = 'Book of the month' AND class_id = 601 "
                         "AND creator_id = 1001 AND works_type = 3";
    ASSERT_TRUE(harness.stepUntil([&] { return platform.db().selectOne(stored, {}) == "1"; }));
    campaign->active_id =
        std::stoi(platform.db().selectOne("SELECT id FROM campaigns WHERE name = 'Book of the month'", {}, "0"));
    campaign->active_name = "Book of the term";
    ASSERT_TRUE(vqCampaignPublishRequest::Post(*campaign.get(), {}, nullptr, nullptr));
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne("SELECT name FROM campaigns WHERE id = ?",
                                       {static_cast<int64_t>(campaign->active_id)}) ==
               "Book of the term";
    }));
}

}  // namespace
