/*
 * Covers the way from the submit button of a campaign to the screen for a new work. The work types
 * of a campaign decide which kinds the sheet offers; a chosen kind opens an edit screen and leaves
 * a pending item, and the return to the campaign decides what happens to it. An item finished with
 * a content opens the new work, and one finished without is dropped. The edit screen and the new
 * work screen are replaced by plain scenes through global hooks, which TearDown clears again.
 */
#include "features/newcampaign/content/vqCampaignSubmitStart.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/vqEventIds.h"
#include "tests/features/newcampaign/CampaignFixture.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The work types are bits, and each known bit adds its kinds in a fixed order. Type 7 sets the
// three lowest bits and gives six kinds, and 0x1F joins the lists of 7 and 0x18. With no bit set,
// or only the unknown 0x20, the sheet stays empty.
TEST(CampaignSubmitKinds, TheSheetOffersTheKindsOfTheCampaignsWorkTypes) {
    const struct {
        int worksType;
        std::vector<int> kinds;
    } cases[] = {
        {0, {}},
        {1, {23}},
        {7, {23, 1, 2, 3, 10, 11}},
        {0x18, {15, 16, 20}},
        {0x1F, {23, 1, 2, 3, 10, 11, 15, 16, 20}},
        {0x20, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> kinds;
        for (const auto& [kind, picture] : vqCampaignSubmitStart::KindsOf(c.worksType)) {
            kinds.push_back(kind);
            // Searching backwards from position 0 can only match at the start, so this tests the
            // prefix of the path.
            EXPECT_EQ(std::string(picture).rfind("images/multicontent/", 0), 0u) << picture;
        }
        EXPECT_EQ(kinds, c.kinds) << c.worksType;
    }
    // Several kinds share one content type. Kind 4 is in no list and gets 0.
    const std::pair<int, int> types[] = {{1, 21}, {2, 21}, {3, 21}, {10, 22}, {11, 22},
                                         {15, 30}, {16, 30}, {20, 51}, {23, 10}, {4, 0}};
    for (const auto& [kind, type] : types)
        EXPECT_EQ(vqCampaignSubmitStart::ContentTypeOf(kind), type) << kind;
}

// The text editor a recording stand-in: a plain scene.
cocos2d::CCScene* TextEditor() {
    return cocos2d::CCScene::create();
}

class CampaignSubmit : public vqtest::CampaignFixture {
protected:
    void SetUp() override {
        // The pupil is in class 601, the zone that the open campaigns below are limited to.
        switchTo(vqtest::SessionUser::pupil(2001).inClass(601, 501));
        SetEditSceneFunction(vqEditScreen::Text, TextEditor);
    }
    void TearDown() override {
        // The editor hook, the factory and the campaign manager are global, so they are cleared
        // here lest they reach into the next test.
        SetEditSceneFunction(vqEditScreen::Text, nullptr);
        vqCampaignSubmitStart::SetNewWorkFactory(nullptr);
        vqCampaignMgr::shutDown();
        vqtest::CampaignFixture::TearDown();
    }
    vqCampaignContentScene* open(const char* record) {
        cocos2d::CCScene* scene = vqCampaignContentScene::scene(vqtest::CampaignOf(record));
        // The screen is stored as an untyped pointer and has to pass through CCObject before
        // dynamic_cast can check its class. It belongs to the scene, so the result must not be
        // used after the scene is gone.
        auto* content = dynamic_cast<vqCampaignContentScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return content;
    }
    // Another screen over the campaign and back, as an edit screen does.
    void visitAndReturn() {
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
};

TEST_F(CampaignSubmit, TheSubmitButtonShowsOnlyWhileTheUserMayJoin) {
    // The first campaign is open to class 601 and still running. The second ended at time 2000,
    // and the third is limited to zone 777, where the pupil does not belong.
    const struct {
        const char* record;
        bool shown;
    } cases[] = {
        {R"({"active_id": 3, "limit_zone": [601], "begin_time": 1000, "end_time": 99999999999})", true},
        {R"({"active_id": 3, "limit_zone": [601], "begin_time": 1000, "end_time": 2000})", false},
        {R"({"active_id": 3, "limit_zone": [777], "begin_time": 1000, "end_time": 99999999999})", false},
    };
    for (const auto& c : cases) {
        vqCampaignContentScene* content = open(c.record);
        ASSERT_NE(content, nullptr);
        CLCBase* submit = CLCBase::AsControl(content->rootControl)->FindByName("Button_29");
        // A button that is missing counts as hidden.
        EXPECT_EQ(submit != nullptr && submit->isVisible(), c.shown) << c.record;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(CampaignSubmit, AFirstItemWithAContentOpensTheNewWork) {
    std::vector<std::string> opened;
    // The lambda keeps a reference to a local list, so the factory must not be called once this
    // test has ended. Each call notes the campaign id and the content type of the item.
    vqCampaignSubmitStart::SetNewWorkFactory([&opened](CampaignData* campaign, CCommonEditParamInfo* item) {
        opened.push_back(std::to_string(campaign->active_id) + "/" + std::to_string(item->contentType));
        return cocos2d::CCScene::create();
    });
    vqCampaignContentScene* content =
        open(R"({"active_id": 3, "limit_zone": [601], "begin_time": 1000, "end_time": 99999999999})");
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->OnSubmitClicked(vqEvents::kClicked, nullptr, nullptr, nullptr));
    vqCampaignSubmitStart* start = content->submitStart();
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->sheet(), nullptr) << "the sheet opened";
    // A text: its edit screen opens; given up, nothing follows.
    ASSERT_TRUE(start->Choose(23));
    harness.step();
    ASSERT_NE(start->pending(), nullptr);
    EXPECT_EQ(start->pending()->contentType, CCommonEditParamInfo::kText);
    // Finished without a result, which is how an edit given up looks to the campaign when it
    // returns to the front.
    start->pending()->Finish();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_TRUE(opened.empty()) << "an item without a content opens no new work";
    EXPECT_EQ(start->pending(), nullptr);
    // Still on its way: nothing yet; done with a content: the new work opens once.
    ASSERT_TRUE(start->Choose(23));
    harness.step();
    // The item has not been finished, so it stays pending through this detour and can still take
    // its result below.
    visitAndReturn();
    EXPECT_TRUE(opened.empty());
    vqJson* text = new vqJson();
    text->setInt("type", CCommonEditParamInfo::kText);
    start->pending()->SetResult(text);
    start->pending()->Finish();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    // Campaign 3 and content type 10, the type that belongs to kind 23.
    EXPECT_EQ(opened, std::vector<std::string>{"3/10"});
    // The item was used up by the first return, so coming back once more must not open a second
    // new work.
    visitAndReturn();
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
