#include "features/newcampaign/log/vqUserActionUpload.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/records/vqCampaignWorkRequests.h"
#include "features/newcampaign/records/vqWorkData.h"

#include "app/public/vqAppClients.h"
#include "app/zones/vqZoneList.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "tests/e2e/DemoNoticesShell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the platform answered, kept for the test.
class Replies : public cocos2d::CCObject {
public:
    ~Replies() override {
        for (vqJson* reply : replies)
            delete reply;
    }
    void OnReply(int status, vqHttpResponse* response, void*) {
        vqJson* json = status == 200 && response ? response->getJson() : nullptr;
        replies.push_back(json ? json->clone() : new vqJson());
        checked.push_back(CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) != nullptr);
    }
    std::vector<vqJson*> replies;
    std::vector<bool> checked;
};

// Teacher Wang reads her class's works of her campaign "Reading week" (7), gets her rights on Ben's work,
// gives it a red flower, pins it and removes it, while the campaign app reports her stay.
class DemoCampaignWorks : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        ASSERT_TRUE(signIn("teacher.wang", "teach123"));
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    bool answered(size_t count) {
        return harness.stepUntil([&] { return replies.replies.size() >= count; });
    }
    std::string db(const char* sql) { return platform.db().selectOne(sql, {}); }
    SEL_HttpResponse handler() { return httpresponse_selector(Replies::OnReply); }

    Replies replies;
};

TEST_F(DemoCampaignWorks, ATeacherFlowersPinsAndRemovesAWorkOfHerCampaign) {
    vqHttpParams page;
    page.addInt("class_id", 601);
    page.addInt("page", 1);
    page.addInt("page_size", 20);
    ASSERT_TRUE(vqApp::GetApiClient()->PostForm("/rest/activity/getclsdata.ashx", &replies, handler(),
                                                nullptr, true, &page));
    ASSERT_TRUE(answered(1));
    vqJson campaignObject;
    ASSERT_TRUE(campaignObject.parse(R"({"active_id": 7, "active_name": "Reading week", "create_user": 1001,
        "group_mode": 100, "limit_zone": [601]})"));
    CampaignData* campaign = CampaignData::create(campaignObject);
    campaign->retain();
    vqWorkData* ben = nullptr;
    for (vqJsonNode* node : *replies.replies[0]->getArray("data")) {
        vqJson* element = node ? node->getObject() : nullptr;
        if (element && element->getInt("active_id", 0) == 7 && element->getInt("user_id", 0) == 2002)
            ben = campaign->GetWork(*element);
    }
    ASSERT_NE(ben, nullptr) << "Ben's work is in the class's feed";
    EXPECT_EQ(ben->worksId, 32);
    EXPECT_EQ(ben->workName, "A book about the sea");
    EXPECT_EQ(ben->rights,
              vqWorkData::WorkRightDelete | vqWorkData::WorkRightRecommend | vqWorkData::WorkRightFlower)
        << "the creator of a group-mode campaign who teaches the class";

    ASSERT_TRUE(
        GiveCampaignWorkFlower(campaign->active_id, ben->worksId, ben->authorId, &replies, handler()));
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(db("SELECT giver_id FROM campaign_work_flowers WHERE work_id = 32"), "1001");
    EXPECT_FALSE(dialogs.waitingShown) << "the reply check hides the box";

    ASSERT_TRUE(RecommendCampaignWork(ben->worksId, true, &replies, handler(), nullptr));
    ASSERT_TRUE(answered(3));
    EXPECT_TRUE(replies.checked[2]);
    EXPECT_EQ(db("SELECT is_recommend FROM campaign_works WHERE id = 32"), "1");

    ASSERT_TRUE(RemoveCampaignWork(CampaignData::kAppId, campaign->active_id, ben->worksId, &replies,
                                   handler(), nullptr));
    ASSERT_TRUE(answered(4));
    EXPECT_TRUE(replies.checked[3]);
    EXPECT_EQ(db("SELECT del FROM campaign_works WHERE id = 32"), "1");
    campaign->release();
}

TEST_F(DemoCampaignWorks, TheCampaignAppReportsTheStayAndTheLeave) {
    auto* log = new vqUserActionUpload();
    log->Start(0, 1, "7");
    harness.advance(5.1f);
    ASSERT_TRUE(harness.stepUntil([&] { return db("SELECT COUNT(*) FROM campaign_action_log") == "1"; }));
    log->Stop();
    ASSERT_TRUE(harness.stepUntil([&] { return db("SELECT COUNT(*) FROM campaign_action_log") == "2"; }));
    EXPECT_EQ(db("SELECT group_concat(user_id || ' ' || sub_id || ' ' || res_id || ' ' || action || ' ' || "
                 "online_time, ', ') FROM (SELECT * FROM campaign_action_log ORDER BY id)"),
              "1001 1 7 5 5, 1001 1 7 6 0");
    log->release();
}

}  // namespace
