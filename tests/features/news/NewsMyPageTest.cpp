#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsListScene.h"
#include "features/news/vqNewsVqzoCommentScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoMyScene.h"
#include "runtime/CURI.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsServiceFake.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kPersonal = "ScrollView_10";
constexpr const char* kAudit = "ScrollView_10_0";
constexpr const char* kCommentPath = "/gecomment/comment.ashx";

class NewsMyPage : public NewsFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~NewsMyPage() override { server.stop(); }
    void SetUp() override {
        NewsFixture::SetUp();
        server.on("POST", kCommentPath, [this](const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return jsonReply(commentReply);
        });
    }
    void TearDown() override {
        harness.director().popToRootScene();
        harness.step();
        RemoveGlobalParam(vqNewsVqzoMyScene::kAuditPointName);
    }
    // The comment configuration of the portal naming the count's address (none for an empty one).
    void ConfigureCommentCount(const std::string& url) {
        session.commentConfig = std::make_unique<vqJson>();
        const std::string entry =
            url.empty() ? "" : R"({"method":"GetUserCommentCnt","url":")" + url + R"("})";
        ASSERT_TRUE(session.commentConfig->parse((R"({"method":[{"method":"GetComments","url":"x"})" +
                                                  std::string(entry.empty() ? "" : ",") + entry + "]}")
                                                     .c_str()));
    }
    void Open(int mode) {
        cocos2d::CCScene* scene = vqNewsVqzoMyScene::scene(mode);
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    }
    cocos2d::CCNode* Button(const char* panel, const char* name) { return named(name, named(panel)); }
    std::string Count(const char* panel, const char* button, const char* label = "Label_38") {
        auto* text = dynamic_cast<CLCText*>(named(label, Button(panel, button)));
        return text ? text->text : "<none>";
    }
    bool OnTop() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        return running && dynamic_cast<vqNewsVqzoMyScene*>(running->getUserObject());
    }

    // The forms of the comment count's requests, from the server's own record.
    std::vector<std::vector<std::string>> CommentForms() const {
        std::vector<std::vector<std::string>> forms;
        for (const RecordedRequest& request : server.requestsTo(kCommentPath))
            forms.push_back(Fields(request));
        return forms;
    }
    void ReplyToCommentCount(const std::string& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        commentReply = reply;
    }

    NewsServiceFake news{server};
    std::mutex mutex;  // the route reads the reply on the server's thread
    std::string commentReply = R"({"result":0,"ret":{"cnt":4}})";
};

TEST_F(NewsMyPage, PersonalCountsFillTheirLabelsAndTheCommentCountComesFromItsAddress) {
    news.Reply("GetStatPersonal",
               R"({"result":0,"data":{"collect":1,"recommend":2,"audit":3,"pass":4,"unpass":5,"drafts":6}})");
    ConfigureCommentCount(server.baseUrl() + kCommentPath);
    Open(0);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return Count(kPersonal, "Button_66") == "4" && Count(kPersonal, "Button_61_0_1_0") == "6"; }));
    EXPECT_EQ(Count(kPersonal, "Button_65", "Label_35"), "1");
    EXPECT_EQ(Count(kPersonal, "Button_61_0_0"), "2");
    EXPECT_EQ(Count(kPersonal, "Button_61"), "3");
    EXPECT_EQ(Count(kPersonal, "Button_61_0"), "4");
    EXPECT_EQ(Count(kPersonal, "Button_61_0_1"), "5");
    EXPECT_EQ(Count(kPersonal, "Button_61_0_1_0"), "6");
    ASSERT_FALSE(CommentForms().empty());
    EXPECT_EQ(CommentForms().front(),
              (std::vector<std::string>{"m=get_user_comment_cnt", "app_id=1104", "user_id=1201"}));
    // The login cookie names the user; the statistics carry no user of their own.
    ASSERT_EQ(news.CountOf("GetStatPersonal"), 1u);
    EXPECT_TRUE(news.Requests().front().form.empty());
    EXPECT_TRUE(named(kPersonal)->isVisible());
    EXPECT_EQ(named(kAudit), nullptr);
    EXPECT_TRUE(named("Panel_81")->isVisible());
    // With comments counted, their button opens the list of them.
    tap(Button(kPersonal, "Button_66"));
    cocos2d::CCScene* running = harness.director().getRunningScene();
    EXPECT_NE(running ? dynamic_cast<vqNewsVqzoCommentScene*>(running->getUserObject()) : nullptr, nullptr);
}

// The audit panel's buttons lie under the personal ones: a tap on a personal button opens its own list.
TEST_F(NewsMyPage, APersonalButtonOpensItsOwnList) {
    news.Reply("GetCollectList", R"({"result":0,"total":0,"data":[]})");
    Open(0);
    tap(Button(kPersonal, "Button_65"));
    for (const std::string& text : dialogs.boxTexts())
        EXPECT_NE(text, "@msg_news_no_unpass_news");
    cocos2d::CCScene* running = harness.director().getRunningScene();
    EXPECT_NE(running ? dynamic_cast<vqNewsVqzoMyScene::vqNewsListScene*>(running->getUserObject()) : nullptr,
              nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return news.CountOf("GetCollectList") == 1 && !dialogs.IsWaitingBoxShown(); }));
}

TEST_F(NewsMyPage, WithoutAUsableCountAddressTheCommentsButtonTellsThereAreNone) {
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"no entry", ""},
        // The request would carry the login cookie to another host.
        {"a host of no platform", "http://203.0.113.9/gecomment/comment.ashx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigureCommentCount(c.url);
        Open(0);
        EXPECT_EQ(Count(kPersonal, "Button_66"), "");
        tap(Button(kPersonal, "Button_66"));
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_no_comment");
        EXPECT_TRUE(OnTop());
        harness.director().popToRootScene();
        harness.step();
    }
    EXPECT_TRUE(CommentForms().empty());
}

TEST_F(NewsMyPage, AFailedCommentCountShowsTheServiceMessageOrTheUnknownError) {
    struct Case {
        const char* reply;
        const char* shown;
    } cases[] = {
        {R"({"result":3,"msg":"Service resting"})", "Service resting"},
        {R"({"result":3})", "Unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ReplyToCommentCount(c.reply);
        dialogs.boxes.clear();
        ConfigureCommentCount(server.baseUrl() + kCommentPath);
        Open(0);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
        EXPECT_EQ(dialogs.boxTexts().back(), c.shown);
        EXPECT_EQ(Count(kPersonal, "Button_66"), "");
        harness.director().popToRootScene();
        harness.step();
    }
}

TEST_F(NewsMyPage, AuditCountsGateTheirQueuesAndLeavingTellsWhetherAuditsWait) {
    struct Case {
        int pending;
        bool dot;
        const char* pendingClick;  // the notice of a click on the pending queue; empty when it opens
        intptr_t auditPoint;
    } cases[] = {
        {0, false, "@msg_news_no_auditing_news", -1},
        {3, true, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending);
        news.Reply("GetStatAudit", R"({"result":0,"data":{"auditcount":)" + std::to_string(c.pending) +
                                       R"(,"passcount":0,"unpasscount":2}})");
        dialogs.boxes.clear();
        Open(1);
        EXPECT_TRUE(named(kAudit)->isVisible());
        EXPECT_EQ(named(kPersonal), nullptr);
        EXPECT_FALSE(named("Panel_81")->isVisible());
        EXPECT_EQ(Count(kAudit, "Button_61"), std::to_string(c.pending));
        EXPECT_EQ(named("Image_92", Button(kAudit, "Button_61"))->isVisible(), c.dot);
        EXPECT_EQ(Count(kAudit, "Button_61_0"), "0");
        EXPECT_EQ(Count(kAudit, "Button_61_0_1"), "2");
        tap(Button(kAudit, "Button_61_0"));
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_no_pass_news");
        dialogs.boxes.clear();
        tap(Button(kAudit, "Button_61"));
        if (*c.pendingClick) {
            ASSERT_FALSE(dialogs.boxTexts().empty());
            EXPECT_EQ(dialogs.boxTexts().back(), c.pendingClick);
        } else {
            for (const std::string& text : dialogs.boxTexts())
                EXPECT_NE(text, "@msg_news_no_auditing_news");
        }
        harness.director().popToRootScene();
        harness.step();
        Open(1);
        tap("Button_back");
        EXPECT_FALSE(OnTop());
        EXPECT_EQ(reinterpret_cast<intptr_t>(GetGlobalParam(vqNewsVqzoMyScene::kAuditPointName)),
                  c.auditPoint);
    }
    // The user id goes with the audit statistics.
    EXPECT_EQ(Fields(news.Requests().front()), (std::vector<std::string>{"m=GetStatAudit", "userid=1201"}));
}

TEST_F(NewsMyPage, LeavingThePersonalPageClearsTheAuditPoint) {
    SetGlobalParam(vqNewsVqzoMyScene::kAuditPointName, GlobalParamInt(1));
    Open(0);
    tap("Button_back");
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetGlobalParam(vqNewsVqzoMyScene::kAuditPointName)), -1);
}

TEST_F(NewsMyPage, EveryEntryAsksTheCountsAgain) {
    Open(1);
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    ASSERT_TRUE(harness.stepUntil([&] { return news.CountOf("GetStatAudit") == 2; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
}

TEST_F(NewsMyPage, TheCarouselAndLabelButtonsNeedThePortalsAuditRight) {
    Open(1);
    for (const char* name : {"Button_63_0_0", "Button_63_0_1"})
        EXPECT_FALSE(Button(kAudit, name)->isVisible()) << name << " without a portal";
    harness.director().popToRootScene();
    harness.step();

    session.powers[vqNewsVqzoHomeScene::kAuditApp] = {};
    news.Reply("GetColumnList", R"({"result":0,"data":[{"columnid":31,"name":"Life"}]})");
    news.Reply("GetRecomInformationList", R"({"total":0,"data":[]})");
    CURI params("vqapp://x");
    vqAppEntry entry;
    entry.appId = vqNewsVqzoHomeScene::kAppId;
    entry.params = &params;
    harness.director().pushScene(vqNewsVqzoHomeScene::sceneFromApp(entry));
    ASSERT_TRUE(harness.stepUntil([] {
        vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered();
        return home && home->HoldsAuditRight();
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    Open(1);
    for (const char* name : {"Button_63_0_0", "Button_63_0_1"})
        EXPECT_TRUE(Button(kAudit, name)->isVisible()) << name << " for an auditor";
    harness.director().popToRootScene();
    EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
}

}  // namespace
