#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqAuditingScene.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsListQueries.h"
#include "tests/features/news/NewsServiceFake.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Queue = vqNewsVqzoMyScene::vqAuditingScene;

std::string Article(const std::string& id, int64_t updated, int deletestate = 0) {
    return R"({"result":0,"data":{"informationid":")" + id + R"(","title":"Title )" + id +
           R"(","updatetime":)" + std::to_string(updated) + R"(,"deletestate":)" +
           std::to_string(deletestate) + "}}";
}

class NewsAuditQueue : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":2}})");
        // The texts open nothing: the tests look at the queue, not at the details.
        news.Reply("GetInformationText", R"({"result":0,"data":""})");
    }
    void TearDown() override {
        RemoveGlobalParam(Queue::kAuditedName);
        harness.director().popToRootScene();
        harness.step();
    }
    void Open(int kind) {
        cocos2d::CCScene* scene = Queue::scene(kind);
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
    }
    CLCListView* List() { return dynamic_cast<CLCListView*>(named("ListView_43")); }
    bool Shows(size_t count) {
        return harness.stepUntil(
            [&] { return ShownIds(List()).size() == count && !dialogs.IsWaitingBoxShown(); });
    }
    size_t PagesAsked() { return news.CountOf("GetWaitAuditList") + news.CountOf("GetAuditList"); }
    // Another screen over the queue and back.
    void ComeBack() {
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        harness.director().popScene();
        harness.step();
    }

    NewsServiceFake news{server};
};

TEST_F(NewsAuditQueue, TheTotalGivesTheLastPage) {
    struct Case {
        int total;
        int ids;
        bool next;
    } cases[] = {{10, 10, false}, {11, 10, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        std::vector<std::string> ids;
        for (int i = 0; i < c.ids; ++i) {
            ids.push_back("t" + std::to_string(c.total) + "-" + std::to_string(i));
            news.ReplyFor("GetInformationInfo", ids.back(), Article(ids.back(), 100 + i));
        }
        news.ReplyFor("GetWaitAuditList", "begin=0", IdPage(c.total, ids));
        news.ReplyFor("GetWaitAuditList", "begin=10", IdPage(c.total, {}));
        const size_t asked = PagesAsked();
        Open(Queue::kPending);
        ASSERT_TRUE(Shows(ids.size()));
        // A list whose spinner came into view at once has asked for the next page already.
        const bool offersNext = List()->listView->GetBottomSpinner() != nullptr || PagesAsked() > asked + 1;
        EXPECT_EQ(offersNext, c.next);
        // An empty reply hides the empty picture too.
        EXPECT_FALSE(named("Image_11_0")->isVisible());
        harness.director().popToRootScene();
        harness.step();
    }
}

TEST_F(NewsAuditQueue, PendingArticlesStandOldestFirstTheOthersNewestFirst) {
    struct Case {
        int kind;
        const char* method;
        std::vector<std::string> shown;
        size_t statistics;
        bool statisticsShown;
    } cases[] = {
        {Queue::kPending, "GetWaitAuditList", {"a", "c", "b"}, 0, false},
        {Queue::kPassed, "GetAuditList", {"b", "c", "a"}, 3, true},
    };
    news.ReplyFor("GetInformationInfo", "a", Article("a", 100));
    news.ReplyFor("GetInformationInfo", "b", Article("b", int64_t{5000000000}));
    news.ReplyFor("GetInformationInfo", "c", Article("c", 300));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        news.Reply(c.method, IdPage(3, {"a", "b", "c"}));
        const size_t before = news.CountOf("GetInformationStat");
        Open(c.kind);
        ASSERT_TRUE(Shows(3));
        ASSERT_TRUE(
            harness.stepUntil([&] { return news.CountOf("GetInformationStat") == before + c.statistics; }));
        EXPECT_EQ(ShownIds(List()), c.shown);
        for (const std::string& id : c.shown) {
            CLCBase* stat = FindChildAs<CLCBase>(RowOf(List(), id), "Label_34_0_0_1_2_3_0");
            ASSERT_NE(stat, nullptr) << id;
            EXPECT_EQ(stat->isVisible(), c.statisticsShown) << id;
        }
        harness.director().popToRootScene();
        harness.step();
    }
}

// Back from an opened article: the pending queue drops it only when it was audited, without asking the
// service; the passed queue loads again.
TEST_F(NewsAuditQueue, ComingBackDropsOnlyTheAuditedPendingArticle) {
    struct Case {
        int kind;
        bool audited;
        std::vector<std::string> shown;
        size_t pages;
    } cases[] = {
        {Queue::kPending, true, {"b"}, 1},
        {Queue::kPending, false, {"a", "b"}, 1},
        {Queue::kPassed, true, {"b", "a"}, 2},
    };
    news.ReplyFor("GetInformationInfo", "a", Article("a", 100));
    news.ReplyFor("GetInformationInfo", "b", Article("b", 200));
    news.Reply("GetWaitAuditList", IdPage(2, {"a", "b"}));
    news.Reply("GetAuditList", IdPage(2, {"a", "b"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.audited ? " audited" : " not audited"));
        const size_t before = PagesAsked();
        Open(c.kind);
        ASSERT_TRUE(Shows(2));
        const size_t texts = news.CountOf("GetInformationText a");
        tap(named("Label_34", RowOf(List(), "a")));
        ASSERT_TRUE(harness.stepUntil([&] {
            return news.CountOf("GetInformationText a") == texts + 1 && !dialogs.IsWaitingBoxShown();
        }));
        if (c.audited)
            SetGlobalParam(Queue::kAuditedName, GlobalParamInt(1));
        ComeBack();
        ASSERT_TRUE(
            harness.stepUntil([&] { return ShownIds(List()) == c.shown && !dialogs.IsWaitingBoxShown(); }));
        EXPECT_EQ(PagesAsked() - before, c.pages);
        RemoveGlobalParam(Queue::kAuditedName);
        harness.director().popToRootScene();
        harness.step();
    }
}

TEST_F(NewsAuditQueue, AnArticleDeletedByItsWriterOpensNothingAndItsRecordCanBeDeleted) {
    news.Reply("GetWaitAuditList", IdPage(1, {"d"}));
    news.ReplyFor("GetInformationInfo", "d", Article("d", 100, 1));
    Open(Queue::kPending);
    ASSERT_TRUE(Shows(1));
    const std::vector<CLCBase*> rows = ListRows(List()->listView);
    ASSERT_EQ(rows.size(), 3u);
    tap(named("Label_34", rows[0]));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_have_delete_by_creater");
    EXPECT_EQ(news.CountOf("GetInformationText"), 0u);
    tap(named("Button_19", rows[1]));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_news_is_delete_news");
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return PagesAsked() == 2 && Shows(1); }));
    EXPECT_EQ(news.CountOf("DeleteInformation d"), 1u);
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_delete_success");
}

}  // namespace
