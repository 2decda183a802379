#include "features/comment/vqCommentFeature.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/content/vqCampcntWorksView.h"
#include "features/newcampaign/home/vqCampaignApp.h"
#include "features/newcampaign/newwork/vqCampaignNewWorkScene.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "features/newcampaign/vqNewCampaignRegistration.h"
#include "features/newcampaign/works/vqCLCWork.h"
#include "features/newcampaign/works/vqCLCWorkList.h"
#include "features/newcampaign/works/vqCLCWorkComment.h"
#include "features/newcampaign/works/vqCapWorkListScene.h"
#include "features/newcampaign/works/vqMiniImageListView.h"

#include "app/uploads/vqUploadBatchProvider.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "runtime/CURI.h"
#include "base/vqJson.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A campaign's works tabs against the demo platform: teacher Wang opens her class's campaign "Reading
// week" (7) by its link and reads its works as cards, newest first, with their total.
class DemoCampaignWorksTabs : public vqtest::DemoNoticesShell {
protected:
    vqCampaignContentScene* openCampaign(const char* login, const char* password, int campaignId) {
        EXPECT_TRUE(signIn(login, password));
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return !stores->Zones().Zones().empty(); }));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        CURI link(("vqshell://huodong?id=" + std::to_string(campaignId) + "&worksid=0").c_str());
        cocos2d::CCScene* scene = vqCampaignApp::scene(&link);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* content = running<vqCampaignContentScene>();
        EXPECT_TRUE(content && harness.stepUntil([&] { return content->campaign() != nullptr; }));
        return content;
    }
    // Taps the tab as a finger would.
    void tapTab(vqCampaignContentScene* content, int tab) {
        CHorMenuBar* bar = content->tabBar();
        for (int i = 0; i < bar->GetItemCount(); ++i) {
            if (bar->GetItem(i)->GetId() == tab) {
                tapNode(bar->GetItem(i));
                return;
            }
        }
        ADD_FAILURE() << "no tab " << tab;
    }
    std::vector<int> listed(vqCLCWorkList* list) {
        EXPECT_TRUE(harness.stepUntil([&] { return list->state() == vqCLCWorkList::kEnded; }));
        std::vector<int> ids;
        for (vqWorkData* work : list->works())
            ids.push_back(work->worksId);
        return ids;
    }
    vqCLCWork* cardOf(vqCLCWorkList* list, int worksId) {
        for (unsigned int i = 0; i < list->works().size(); ++i) {
            if (list->works()[i]->worksId != worksId)
                continue;
            CCWaterFlowViewCell* cell = list->grid()->cellAtIndex(i);
            return cell ? dynamic_cast<vqCLCWork*>(cell->getChildByTag(vqCLCWorkList::kCardTag)) : nullptr;
        }
        return nullptr;
    }
    std::string db(const char* sql) { return platform.db().selectOne(sql, {}); }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqCommentFeature comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    vqtest::FakeDownloadImageNodes pictureNodes;
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqNewCampaignRegistration campaigns;
};

TEST_F(DemoCampaignWorksTabs, ATeacherReadsTheWorksAsCardsAndGivesARedFlower) {
    vqCampaignContentScene* content = openCampaign("teacher.wang", "teach123", 7);
    ASSERT_NE(content, nullptr);
    tapTab(content, vqCampaignContentScene::kWorks);
    auto* works = dynamic_cast<vqCampcntWorksView*>(content->tabView(vqCampaignContentScene::kWorks));
    ASSERT_NE(works, nullptr) << "the works tab shows its view";
    ASSERT_NE(works->list(), nullptr);
    EXPECT_EQ(listed(works->list()), (std::vector<int>{32, 31})) << "newest first, not the withdrawn one";
    EXPECT_EQ(works->total(), 2);
    EXPECT_EQ(works->list()->footerKind(), "end");
    ASSERT_NE(works->sortBar(), nullptr) << "the creator sees the sort bar";

    vqCLCWorkComment* comments = works->list()->commentLayer(32);
    ASSERT_TRUE(comments && comments->widget()) << "each work has its comment block";
    EXPECT_GT(comments->getContentSize().height, 0) << "the block takes its room under the card";
    // A red flower for Ben's work: the confirmation, the gift and the award, then the panel goes.
    vqCLCWork* ben = cardOf(works->list(), 32);
    ASSERT_NE(ben, nullptr) << "the card is in view";
    EXPECT_TRUE(ben->pinButton() && ben->pinButton()->isVisible()) << "she may pin in a group-mode campaign";
    ASSERT_NE(ben->flowerPanel(), nullptr);
    const float before = ben->getContentSize().height;
    tapNode(ben->flowerPanel()->FindByName("Button_81"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@redflower_show_set");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return db("SELECT awarded FROM campaign_work_flowers WHERE work_id = 32") == "1"; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    ben = cardOf(works->list(), 32);
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(ben->flowerPanel(), nullptr);
    EXPECT_TRUE(ben->flowerIcon() && ben->flowerIcon()->isVisible());
    EXPECT_LT(ben->getContentSize().height, before);

    // Sorted by praise, the list starts again from the ranking service.
    tapNode(works->praiseBox());
    EXPECT_TRUE(works->sort());
    EXPECT_EQ(listed(works->list()), (std::vector<int>{31, 32})) << "Ada's work has the most praise";
}

TEST_F(DemoCampaignWorksTabs, AWorkOfPicturesShowsItsGalleryNoteAndAttachment) {
    vqCampaignContentScene* content = openCampaign("teacher.wang", "teach123", 10);
    ASSERT_NE(content, nullptr);
    tapTab(content, vqCampaignContentScene::kWorks);
    auto* works = dynamic_cast<vqCampcntWorksView*>(content->tabView(vqCampaignContentScene::kWorks));
    ASSERT_NE(works, nullptr);
    EXPECT_EQ(listed(works->list()), (std::vector<int>{36, 35}));
    vqCLCWork* pictures = cardOf(works->list(), 35);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->sections(),
              (std::vector<std::string>{"name", "main", "note", "attachment", "author"}));
    auto* gallery = dynamic_cast<vqMiniImageListView*>(pictures->mainControl());
    ASSERT_NE(gallery, nullptr) << "three pictures show in the gallery";
    EXPECT_EQ(gallery->thumbnails().size(), 3u);
    EXPECT_EQ(works->list()->works()[1]->shareMedia.find("/rest/dl/chat-board.png") != std::string::npos,
              true);
    vqCLCWork* poem = cardOf(works->list(), 36);
    ASSERT_NE(poem, nullptr);
    EXPECT_EQ(poem->sections(), (std::vector<std::string>{"name", "main", "author"}));
    ASSERT_NE(poem->mainControl(), nullptr);
    EXPECT_FLOAT_EQ(poem->mainControl()->getContentSize().width, 500) << "the text fits the card";
    EXPECT_LT(poem->mainControl()->getContentSize().height, 400) << "and is as high as its lines";
}

// Pupil Ada finishes a text work of "Reading week" on the new-work screen the campaign opens once her
// first item is written; the platform stores it and her works tab lists it at its next entry.
TEST_F(DemoCampaignWorksTabs, APupilHandsInATextWorkAndTheWorksTabListsIt) {
    vqCampaignContentScene* content = openCampaign("pupil01", "pupil123", 7);
    ASSERT_NE(content, nullptr);
    tapTab(content, vqCampaignContentScene::kWorks);
    auto* works = dynamic_cast<vqCampcntWorksView*>(content->tabView(vqCampaignContentScene::kWorks));
    ASSERT_NE(works, nullptr);
    EXPECT_EQ(listed(works->list()), (std::vector<int>{32, 31}));
    CCommonEditParamInfo* item = CCommonEditParamInfo::create();
    item->contentType = CCommonEditParamInfo::kText;
    vqJson text;
    text.setInt("type", 10);
    text.setString("text", "My favourite poem is about the sea.");
    item->resultJson = text.clone();
    cocos2d::CCScene* scene =
        vqCampaignNewWorkScene::scene(content->campaign(), item, [content] { content->OnWorkSubmitted(); });
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.steps(2);
    auto* screen = running<vqCampaignNewWorkScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->participantItems().empty()) << "she hands in for herself only";
    screen->titleEdit()->SetText("The sea");
    tapNode(dynamic_cast<cocos2d::CCNode*>(screen->FindControl("Button_submit")));
    ASSERT_TRUE(harness.stepUntil([&] {
        return db("SELECT COUNT(*) FROM campaign_works WHERE campaign_id = 7 AND user_id = 2001") == "2";
    })) << "the platform stored the work";
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !dialogs.texts.empty() && dialogs.texts.back() == "@campaign_works_new_successed"; }));
    dialogs.boxes.back().press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(running<vqCampaignContentScene>(), content) << "the success box closes the screen";
    ASSERT_TRUE(harness.stepUntil([&] { return works->list()->works().size() == 3; }))
        << "the works tab starts again and lists the new work first";
    EXPECT_EQ(works->list()->works()[0]->workName, "The sea");
}

}  // namespace
