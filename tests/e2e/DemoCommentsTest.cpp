#include "features/comment/CPrizeInfo.h"
#include "features/comment/vqComment.h"
#include "features/comment/vqPrizeVorinScene.h"
#include "features/comment/vqCommentController.h"
#include "features/comment/vqReportBox.h"

#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingCommentManager.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Event = vqtest::RecordingCommentManager::Event;
constexpr int kPupil = 2001;

// The comment client of a school news article, signed in as a pupil.
class DemoComments : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        ASSERT_TRUE(signIn("pupil01", "pupil123"));
        harness.director().runWithScene(cocos2d::CCScene::create());
        manager.appId = 1041;
        manager.tweetId = "news-01";
        manager.pageSize = 20;
        manager.waitingBox = true;
        for (int kind : {0, 1, 2, 3, 4, 5, 7})
            manager.paths[kind] = "/gecomment/comment.ashx";
        controller = vqCommentController::create();
        controller->retain();
    }
    ~DemoComments() override { CC_SAFE_RELEASE(controller); }

    void run(int kind, int code, intptr_t param = 0) {
        manager.events.clear();
        ASSERT_TRUE(controller->execute(&manager, kind, code, param)) << kind << "/" << code;
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; })) << kind << "/" << code;
    }
    std::vector<int> ids(int pageKey) {
        std::vector<int> seen;
        for (int i = 0; vqJson* record = controller->getComment(i, pageKey); ++i)
            seen.push_back(record->getInt("id", 0));
        return seen;
    }

    // The id of a comment cell the block shows beyond the seeded comments 1 to 3; 0 when none.
    int newCommentId(vqComment* block) {
        for (int id = 4; id < 100; ++id) {
            if (block->GetCommentCell(id))
                return id;
        }
        return 0;
    }

    // Taps the control of the pop-up at its centre.
    void tap(CLCBase* popup, const char* name) {
        cocos2d::CCNode* target = popup ? popup->FindByName(name) : nullptr;
        ASSERT_NE(target, nullptr) << name;
        const cocos2d::CCSize& size = target->getContentSize();
        harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }

    vqtest::RecordingCommentManager manager;
    vqCommentController* controller = nullptr;
    vqtest::ScopedSourceResources resources;
};

// The pupil reads the article's comments with their replies, likes the article and a comment, writes a
// comment and deletes it again; the platform keeps every change.
TEST_F(DemoComments, APupilReadsLikesWritesAndDeletesCommentsThroughTheClient) {
    ASSERT_NO_FATAL_FAILURE(run(0, vqCommentController::kLoadPage, 0));
    EXPECT_EQ(manager.events.front(), (Event{0, -92, 0, 2}));
    EXPECT_EQ(ids(0), (std::vector<int>{2, 1})) << "newest first";
    ASSERT_TRUE(harness.stepUntil([&] { return ids(2) == std::vector<int>{3}; })) << "the thread's reply";
    EXPECT_EQ(controller->getComment(0, 2)->getString("comment", ""), std::string("I liked the relay most."));

    ASSERT_NO_FATAL_FAILURE(run(0, vqCommentController::kFetchCounts));
    EXPECT_EQ(manager.events, (std::vector<Event>{{0, -93, 2, 0}, {2, -93, 2, 0}}));
    ASSERT_NO_FATAL_FAILURE(run(2, vqCommentController::kLoadPage));
    EXPECT_EQ(manager.events, (std::vector<Event>{{2, -93, 2, 0}, {2, -94, 0, 0}}));
    ASSERT_NO_FATAL_FAILURE(run(2, vqCommentController::kToggleLike));
    EXPECT_EQ(manager.events, (std::vector<Event>{{2, -93, 3, 0}, {2, -94, 1, 0}}));
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM content_thumbs WHERE content_id = 'news-01' AND user_id = ?",
                      {int64_t{kPupil}}),
              "1");
    ASSERT_NO_FATAL_FAILURE(run(3, 1));
    EXPECT_EQ(manager.events, (std::vector<Event>{{3, -100, 1, 0}}));

    vqJson comment;
    comment.parse(R"({"comment_id":0,"author":0,"level":0,"comment":"Our class won the relay & the tug of war"})");
    ASSERT_NO_FATAL_FAILURE(run(0, vqCommentController::kAddComment, reinterpret_cast<intptr_t>(&comment)));
    ASSERT_EQ(ids(0).size(), 3u);
    const int added = ids(0).front();
    EXPECT_EQ(controller->getComment(0, 0)->getString("comment", ""),
              std::string("Our class won the relay & the tug of war"));
    EXPECT_EQ(controller->getCount(4), 3);
    EXPECT_EQ(dbValue("SELECT from_user || ':' || comment FROM comments WHERE id = ?", {int64_t{added}}),
              "2001:Our class won the relay & the tug of war");

    ASSERT_NO_FATAL_FAILURE(run(0, vqCommentController::kDeleteComment, added));
    EXPECT_EQ(manager.events, (std::vector<Event>{{0, -93, 2, 0}, {0, -99, added, 0}}));
    EXPECT_EQ(ids(0), (std::vector<int>{2, 1}));
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM comments WHERE id = ?", {int64_t{added}}), "0");
    controller->ClearListener(&manager);
}

// The pupil reports the article with a typed reason through the report pop-up; the platform files it
// and only then does the client confirm.
TEST_F(DemoComments, APupilReportsTheArticleWithATypedReasonAndIsToldOnlyOnceItIsFiled) {
    auto box = std::make_unique<vqReportBox>();
    harness.step();
    cocos2d::CCScene* scene = harness.director().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(box->ShowReportPopup(scene, manager.appId, kPupil, 0));
    harness.step();
    ASSERT_NO_FATAL_FAILURE(tap(box->GetPopup(), "CheckBox_radio_6"));
    ASSERT_NO_FATAL_FAILURE(tap(box->GetPopup(), "TextField_22"));
    harness.typeText("It names a pupil & mocks him");
    harness.step();
    ASSERT_NO_FATAL_FAILURE(tap(box->GetPopup(), "Button_determine"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_chat_complain"});
    EXPECT_EQ(dbValue("SELECT reporter || ':' || type || ':' || user_id || ':' || reason || ':' || content "
                      "FROM complaints",
                      {}),
              "2001:1041:2001:0:It names a pupil & mocks him");
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(box->GetPopup(), nullptr);
}

// The pupil reads the article's comment block, writes a comment in its input and deletes it again from its
// cell: the platform stores and removes it, and the block shows each change.
TEST_F(DemoComments, APupilWritesAndDeletesACommentInTheCommentBlockOfAnArticle) {
    harness.step();
    ASSERT_NE(harness.director().getRunningScene(), nullptr);
    vqComment* block = vqComment::create(4 | 16, vqComment::kFull, 1080, 1001, 0);
    ASSERT_NE(block, nullptr);
    block->appId = manager.appId;
    block->SetTweetId(manager.tweetId);
    for (int kind : {0, 1, 2, 3, 4, 5, 7})
        block->setActionUrl(kind, "/gecomment/comment.ashx");
    harness.director().getRunningScene()->addChild(block);
    ASSERT_TRUE(harness.stepUntil([&] { return block->GetCommentCell(1) && block->GetCommentCell(2); }));
    EXPECT_EQ(block->GetShownCount(), 2);

    ASSERT_NO_FATAL_FAILURE(tap(block->GetActionBar(), "TextField_6"));
    ASSERT_TRUE(block->IsInputShown());
    harness.typeText("Well run, everyone!");
    harness.step();
    ASSERT_NO_FATAL_FAILURE(tap(block->GetInputPanel(), "Button_5"));
    int added = 0;
    ASSERT_TRUE(harness.stepUntil([&] {
        added = newCommentId(block);
        return added > 0;
    }));
    EXPECT_STREQ(block->GetInput()->GetText(), "");
    EXPECT_EQ(dbValue("SELECT from_user || ':' || comment FROM comments WHERE id = ?", {int64_t{added}}),
              "2001:Well run, everyone!");

    ASSERT_NO_FATAL_FAILURE(tap(block->GetCommentCell(added), "Button_5_0_1_0"));
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return block->GetCommentCell(added) == nullptr; }));
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM comments WHERE id = ?", {int64_t{added}}), "0");
    EXPECT_EQ(block->GetShownCount(), 2);
}

// Hears each change of the reward info.
class RewardListener : public cocos2d::CCObject {
public:
    void OnChange() { ++changes; }
    int changes = 0;
};

// The reward info of the article reads its rewards and rewarders from the platform's reward module.
TEST_F(DemoComments, TheRewardInfoOfAnArticleReadsItsRewardsFromThePlatform) {
    RewardListener listener;
    CPrizeInfo* info = new CPrizeInfo();
    info->Set(manager.appId, manager.tweetId, 1001, "Sports day", &listener,
              (cocos2d::SEL_CallFunc)(&RewardListener::OnChange));
    info->SetModuleUrl(CPrizeInfo::kGetRewardUsers, "/gecomment/reward.ashx");
    info->Refresh();
    EXPECT_TRUE(harness.stepUntil([&] { return info->IsLoaded(); }));
    EXPECT_EQ(listener.changes, 2);
    EXPECT_EQ(info->GetTotal(), 2);
    EXPECT_EQ(info->GetCoins(), 70);
    EXPECT_EQ(info->GetRewarders(), (std::vector<int>{2003, 2002})) << "newest first";
    info->release();
}

// The pupil rewards the article's author with 50 points: the platform files the reward, takes the points
// from the pupil's balance and answers the new counts, which the screen shows.
TEST_F(DemoComments, APupilRewardsTheAuthorOfAnArticleWithPoints) {
    // The balance the pupil's session holds (the platform's seed: 120 Vorin points) and the news app's
    // comment configuration.
    session.balances[3] = 120;
    session.setCommentConfig(R"({"config":{"coin_list":"20,50","max_reward":10}})");
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
    CPrizeInfo* info = new CPrizeInfo();
    info->Set(manager.appId, manager.tweetId, 1001, "Sports day", nullptr, nullptr);
    info->SetModuleUrl(CPrizeInfo::kAddReward, "/gecomment/reward.ashx");
    harness.step();
    cocos2d::CCScene* scene = vqPrizeVorinScene::scene(info);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* screen = dynamic_cast<vqPrizeVorinScene*>(scene->getUserObject());
    ASSERT_EQ(screen->GetBoxes().size(), 2u);
    CLCBase* root = CLCBase::AsControl(screen->FindControl("Button_15")->getParent());
    ASSERT_NO_FATAL_FAILURE(tap(CLCBase::AsControl(screen->GetBoxes().at(1)->getParent()), "CheckBox_21_0"));
    ASSERT_NO_FATAL_FAILURE(tap(root, "Button_15"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(screen->GetBalance(), 70);
    EXPECT_EQ(info->GetTotal(), 3) << "two seeded rewards and this one";
    EXPECT_EQ(dbValue("SELECT from_user || ':' || to_user || ':' || coin FROM rewards ORDER BY id DESC LIMIT 1", {}),
              "2001:1001:50");
    EXPECT_EQ(dbValue("SELECT amount FROM assets WHERE user_id = 2001 AND currency_id = 3", {}), "70");
    info->release();
}

// A pupil's ban request reaches the platform, which bars only on an administrator's word: the pupil is
// shown the refusal and nobody is barred.
TEST_F(DemoComments, ThePlatformRefusesABanThatAPupilAsksFor) {
    harness.step();
    vqComment* block = vqComment::create(4, vqComment::kFull, 1080, 1001, 0);
    block->appId = manager.appId;
    block->SetTweetId(manager.tweetId);
    harness.director().getRunningScene()->addChild(block);
    harness.step();
    block->onCommentEvent(0, -90, 2002, 0);
    harness.advance(1.2f);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() + dialogs.toasts.size() == 2; }));
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM comment_bans", {}), "0");
}

}  // namespace
