#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsVqzoMyNewsScene.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsListQueries.h"
#include "tests/features/news/NewsServiceFake.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using MyNews = vqNewsVqzoMyNewsScene;

std::string Article(const std::string& id, int64_t updated, int deletestate = 0,
                    const std::string& reason = "") {
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setStdString("informationid", id);
    data->setStdString("title", "Title " + id);
    data->setInt64("updatetime", updated);
    data->setInt("deletestate", deletestate);
    data->setInt("columnid", 31);
    data->setStdString("reason", reason);
    std::string text;
    body.appendText(&text);
    return text;
}

class NewsMyNewsScreen : public NewsFixture {
protected:
    void TearDown() override {
        harness.director().popToRootScene();
        harness.step();
    }
    void Open(int state) {
        cocos2d::CCScene* scene = MyNews::scene(state);
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
    }
    CLCListView* List() { return dynamic_cast<CLCListView*>(named("ListView_43")); }
    std::vector<std::string> Shown() { return ShownIds(List()); }
    CLCBase* Row(const std::string& id) { return RowOf(List(), id); }
    bool ShowsCount(size_t count) {
        return harness.stepUntil([&] { return Shown().size() == count && !dialogs.IsWaitingBoxShown(); });
    }
    std::vector<std::string> Begins() {
        std::vector<std::string> begins;
        for (const RecordedRequest& request : server.requests())
            if (request.formValue("m") == "GetPublishList")
                begins.push_back(request.formValue("begin"));
        return begins;
    }
    void ShowNext() { List()->listView->Fire(CListView::kShowNext, nullptr, nullptr); }
};

class NewsMyNews : public NewsMyNewsScreen {
protected:
    NewsServiceFake news{server};
};

TEST_F(NewsMyNews, PagesFollowTheTotalAndStopAfterTheLast) {
    struct Case {
        int total;
        std::vector<std::string> begins;
        bool placeholders;
    } cases[] = {
        {25, {"0", "10", "20"}, false},
        {0, {"0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        const size_t before = Begins().size();
        for (int page = 0; page * 10 < std::max(c.total, 1); ++page) {
            std::vector<std::string> ids;
            for (int i = page * 10; i < std::min(c.total, page * 10 + 10); ++i)
                ids.push_back("n" + std::to_string(i));
            news.ReplyFor("GetPublishList", "begin=" + std::to_string(page * 10), IdPage(c.total, ids));
        }
        for (int i = 0; i < c.total; ++i)
            news.ReplyFor("GetInformationInfo", "n" + std::to_string(i),
                          Article("n" + std::to_string(i), 1000 - i));
        news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":1}})");
        Open(MyNews::kDraft);
        for (size_t page = 0; page < c.begins.size(); ++page) {
            // The list may ask for the next page itself as it shows its end.
            if (page > 0 && Begins().size() - before == page) {
                EXPECT_NE(List()->listView->GetBottomSpinner(), nullptr);
                ShowNext();
            }
            ASSERT_TRUE(harness.stepUntil([&] { return Begins().size() - before > page; }));
            ASSERT_TRUE(ShowsCount(std::min<size_t>(c.total, (page + 1) * 10)));
        }
        EXPECT_EQ(List()->listView->GetBottomSpinner(), nullptr);
        ShowNext();
        harness.steps(3);
        const std::vector<std::string> all = Begins();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.begins);
        EXPECT_EQ(Shown().size(), static_cast<size_t>(c.total));
        EXPECT_EQ(named("Image_11_0")->isVisible(), c.placeholders);
        EXPECT_EQ(named("Label_13_0")->isVisible(), c.placeholders);
        harness.director().popToRootScene();
        harness.step();
    }
}

// A repeated id is asked and listed once; the newest update goes first, also past 32 bits of seconds.
TEST_F(NewsMyNews, ItemsStandNewestFirstWithoutRepeats) {
    news.ReplyFor("GetPublishList", "begin=0", IdPage(14, {"a", "b", "c"}));
    news.ReplyFor("GetPublishList", "begin=10", IdPage(14, {"c", "d"}));
    news.ReplyFor("GetInformationInfo", "a", Article("a", 100));
    news.ReplyFor("GetInformationInfo", "b", Article("b", 300));
    news.ReplyFor("GetInformationInfo", "c", Article("c", 200));
    news.ReplyFor("GetInformationInfo", "d", Article("d", int64_t{5000000000}));
    Open(MyNews::kDraft);
    ASSERT_TRUE(ShowsCount(3));
    if (Begins().size() == 1)
        ShowNext();
    ASSERT_TRUE(ShowsCount(4));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"d", "b", "c", "a"}));
    EXPECT_EQ(news.CountOf("GetInformationInfo c"), 1u);
    // Drafts carry no statistics.
    EXPECT_EQ(news.CountOf("GetInformationStat"), 0u);
}

TEST_F(NewsMyNews, ARejectedArticleShowsItsFirstReason) {
    struct Case {
        const char* reason;
        const char* shown;
    } cases[] = {
        {R"({"reason":[{"text":"Add a photo."},{"text":"Later one"}]})", "Why: Add a photo."},
        {"not json", "Why: "},
        {R"({"reason":[]})", "Why: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        news.ReplyFor("GetPublishList", "begin=0", IdPage(1, {"r"}));
        news.ReplyFor("GetInformationInfo", "r", Article("r", 100, 0, c.reason));
        Open(MyNews::kRejected);
        ASSERT_TRUE(ShowsCount(1));
        CLCBase* row = Row("r");
        ASSERT_NE(row, nullptr);
        auto* reason = dynamic_cast<CLCText*>(named("Label_99", row));
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(reason->text, c.shown);
        EXPECT_TRUE(named("trash", row)->isVisible());
        harness.director().popToRootScene();
        harness.step();
    }
}

// A passed article deleted since offers its removal, which takes the item out without loading again.
TEST_F(NewsMyNews, RemovingADeletedPassedArticleTakesOnlyItsItemOut) {
    news.ReplyFor("GetPublishList", "begin=0", IdPage(2, {"gone", "kept"}));
    news.ReplyFor("GetInformationInfo", "gone", Article("gone", 200, 2));
    news.ReplyFor("GetInformationInfo", "kept", Article("kept", 100));
    news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":7}})");
    Open(MyNews::kPassed);
    ASSERT_TRUE(ShowsCount(2));
    auto* stat = dynamic_cast<CLCText*>(named("Label_34_0_0_1_2_3_0", Row("kept")));
    ASSERT_NE(stat, nullptr);
    // The statistics find their own cell.
    ASSERT_TRUE(harness.stepUntil([&] { return !stat->text.empty(); }));
    EXPECT_EQ(stat->text.rfind("7 reads", 0), 0u) << stat->text;
    ASSERT_TRUE(harness.stepUntil([&] { return news.CountOf("GetInformationStat") == 2; }));
    CLCBase* gone = Row("gone");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_46", gone))->text, "Deleted");
    EXPECT_FALSE(named("trash", gone)->isVisible());
    // Opening it tells it is deleted and asks nothing.
    tap(named("Label_34", gone));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_have_delete");
    EXPECT_EQ(news.CountOf("GetInformationText"), 0u);
    tap(named("Button_19_0", gone));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_news_is_delete_news");
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().back() == "@msg_news_delete_success"; }));
    EXPECT_EQ(news.CountOf("DeleteInformation gone"), 1u);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(Begins().size(), 1u);
}

// The confirmation keeps the id it was asked for while more pages come in; the delete loads the list again.
TEST_F(NewsMyNews, TheTrashDeletesTheArticleItWasTappedOnAndLoadsAgain) {
    news.ReplyFor("GetPublishList", "begin=0", IdPage(12, {"a", "b"}));
    news.ReplyFor("GetPublishList", "begin=10", IdPage(12, {"c", "d", "e"}));
    for (const char* id : {"a", "b", "c", "d", "e"})
        news.ReplyFor("GetInformationInfo", id, Article(id, id[0]));
    Open(MyNews::kUnderAudit);
    ASSERT_TRUE(harness.stepUntil([&] { return Row("a") != nullptr && !dialogs.IsWaitingBoxShown(); }));
    tap(named("trash", Row("a")));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_news_is_delete_news");
    if (Begins().size() == 1)
        ShowNext();
    ASSERT_TRUE(ShowsCount(5));
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return Begins().size() == 3; }));
    ASSERT_TRUE(ShowsCount(2));
    EXPECT_EQ(news.CountOf("DeleteInformation a"), 1u);
    EXPECT_EQ(news.CountOf("DeleteInformation"), 1u);
    const std::vector<std::string> begins = Begins();
    EXPECT_EQ(std::vector<std::string>(begins.begin(), begins.begin() + 3),
              (std::vector<std::string>{"0", "10", "0"}));
}

// Replies of the load before an entry are dropped: they neither set the pages nor add items.
TEST_F(NewsMyNewsScreen, RepliesOfAnEarlierLoadAreDropped) {
    // The first page reply waits; it would say there are three pages and name another article.
    CannedReply held = jsonReply(IdPage(30, {"old"}));
    held.holdUntilReleased = true;
    std::atomic<bool> first{true};
    server.on("POST", "/information/Detail.ashx", [&](const RecordedRequest& request) {
        const std::string method = request.formValue("m");
        if (method == "GetPublishList")
            return first.exchange(false) ? held : jsonReply(IdPage(1, {"a"}));
        return jsonReply(Article(request.formValue("informationid"), 1));
    });
    Open(MyNews::kDraft);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() == 1; }));
    // Back from another screen: a new load starts while the first page reply is still out.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    ASSERT_TRUE(ShowsCount(1));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !vqApp::GetApiSvr()->GetApiSocket()->IsTransferring(); }));
    harness.steps(5);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(List()->listView->GetBottomSpinner(), nullptr);
    for (const RecordedRequest& request : server.requests())
        EXPECT_NE(request.formValue("informationid"), "old");
}

}  // namespace
