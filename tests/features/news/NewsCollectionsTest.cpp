#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsListScene.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsListQueries.h"
#include "tests/features/news/NewsServiceFake.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using ListScene = vqNewsVqzoMyScene::vqNewsListScene;

// A collections page: each id with its collection time.
std::string Collected(int total, const std::vector<std::pair<std::string, int64_t>>& entries) {
    std::string list;
    for (const auto& [id, time] : entries)
        list += std::string(list.empty() ? "" : ",") + R"({"content":")" + id + R"(","collecttime":)" +
                std::to_string(time) + "}";
    return R"({"result":0,"total":)" + std::to_string(total) + R"(,"data":[)" + list + "]}";
}

class NewsCollections : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":2}})");
    }
    void TearDown() override {
        harness.director().popToRootScene();
        harness.step();
    }
    void Open(int mode) {
        cocos2d::CCScene* scene = ListScene::scene(mode);
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
    }
    CLCListView* List() { return dynamic_cast<CLCListView*>(named("ListView_43")); }
    std::vector<std::string> Shown() {
        std::vector<std::string> ids;
        for (CLCBase* row : ListRows(List()->listView))
            if (auto* title = dynamic_cast<CLCText*>(named("Label_34", row)))
                ids.push_back(title->text.substr(6));
        return ids;
    }
    CLCBase* Row(const std::string& id) {
        for (CLCBase* row : ListRows(List()->listView))
            if (auto* title = dynamic_cast<CLCText*>(named("Label_34", row));
                title && title->text == "Title " + id)
                return row;
        return nullptr;
    }
    // Each cell's statistics line is empty until the statistics' reply is handled.
    bool StatisticsShown() {
        for (CLCBase* row : ListRows(List()->listView)) {
            if (!named("Label_34", row))
                continue;
            auto* line = dynamic_cast<CLCText*>(named("Label_34_0_0_1_2_3_0", row));
            if (!line || line->text.empty())
                return false;
        }
        return true;
    }
    // Every cell shown and its statistics in: the replies handled, not only asked for.
    bool ShowsCount(size_t count) {
        return harness.stepUntil(
            [&] { return Shown().size() == count && StatisticsShown() && !dialogs.IsWaitingBoxShown(); });
    }
    size_t PagesAsked() { return news.CountOf("GetCollectList"); }

    NewsServiceFake news{server};
};

TEST_F(NewsCollections, TheTotalGivesTheLastPage) {
    struct Case {
        int total;
        int ids;
        bool next;
    } cases[] = {{6, 6, false}, {7, 6, true}, {0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        std::vector<std::pair<std::string, int64_t>> entries;
        for (int i = 0; i < c.ids; ++i) {
            entries.push_back({"t" + std::to_string(c.total) + "-" + std::to_string(i), 100 - i});
            news.ReplyFor("GetInformationInfo", entries.back().first, TitledArticle(entries.back().first));
        }
        news.ReplyFor("GetCollectList", "begin=0", Collected(c.total, entries));
        news.ReplyFor("GetCollectList", "begin=6", Collected(c.total, {}));
        const size_t pages = PagesAsked();
        Open(ListScene::kCollections);
        ASSERT_TRUE(ShowsCount(static_cast<size_t>(c.ids)));
        // The list may have asked for the next page already, whose empty answer takes the spinner away.
        EXPECT_EQ(List()->listView->GetBottomSpinner() != nullptr || PagesAsked() > pages + 1, c.next);
        EXPECT_FALSE(named("Image_11_0")->isVisible());
        if (c.next) {
            // The last rows fit on the screen: the next page is asked for at once, and comes empty.
            ASSERT_TRUE(harness.stepUntil([&] { return List()->listView->GetBottomSpinner() == nullptr; }));
            EXPECT_EQ(PagesAsked(), pages + 2);
            EXPECT_EQ(Shown().size(), static_cast<size_t>(c.ids));
            EXPECT_FALSE(named("Image_11_0")->isVisible()) << "an empty later page says nothing is there";
        }
        harness.director().popToRootScene();
        harness.step();
    }
}

TEST_F(NewsCollections, AnEmptyListSaysSoByMode) {
    struct Case {
        int mode;
        const char* method;
        const char* text;
    } cases[] = {
        {ListScene::kCollections, "GetCollectList", "Nothing collected"},
        {ListScene::kRecommended, "GetBeRecommendList", "Nothing recommended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        news.Reply(c.method, R"({"result":0,"total":0,"data":[]})");
        Open(c.mode);
        ASSERT_TRUE(harness.stepUntil([&] { return named("Image_11_0")->isVisible(); }));
        EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_13_0"))->text, c.text);
        EXPECT_TRUE(named("Label_13_0")->isVisible());
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        harness.director().popToRootScene();
        harness.step();
    }
    // The recommended list names its user.
    for (const RecordedRequest& request : news.Requests()) {
        if (request.formValue("m") == "GetBeRecommendList") {
            EXPECT_EQ(request.formValue("userid"), "1201");
        }
    }
}

// The latest collected first, times read whole; a repeated id is listed once.
TEST_F(NewsCollections, CellsFollowTheCollectionTimeNewestFirst) {
    news.ReplyFor("GetCollectList", "begin=0",
                  Collected(3, {{"b", 100}, {"a", int64_t{5000000000}}, {"c", 300}, {"b", 100}}));
    for (const char* id : {"a", "b", "c"})
        news.ReplyFor("GetInformationInfo", id, TitledArticle(id));
    Open(ListScene::kCollections);
    ASSERT_TRUE(ShowsCount(3));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(news.CountOf("GetInformationInfo b"), 1u);
}

// A collected article deleted by its creator still opens and gets the removal panel below it; one the
// portal deleted does not open; the removal takes it out of the collections and loads from page 0.
TEST_F(NewsCollections, DeletedArticlesShowThePanelAndTheRemovalLoadsAgain) {
    news.ReplyFor("GetCollectList", "begin=0", Collected(2, {{"byCreator", 200}, {"gone", 100}}));
    news.ReplyFor("GetInformationInfo", "byCreator", TitledArticle("byCreator", 1));
    news.ReplyFor("GetInformationInfo", "gone", TitledArticle("gone", 2));
    news.Reply("GetInformationText", R"({"result":0,"data":""})");
    Open(ListScene::kCollections);
    ASSERT_TRUE(ShowsCount(2));
    const std::vector<CLCBase*> rows = ListRows(List()->listView);
    // Each cell, its panel, its gap.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], Row("byCreator"));
    auto* panelText = dynamic_cast<CLCText*>(named("Label_34_1", rows[1]));
    ASSERT_NE(panelText, nullptr);
    EXPECT_EQ(panelText->text, "It was deleted");

    tap(named("Label_34", Row("byCreator")));
    // The platform keeps no text for it: the reader is told rather than left with a tap that does nothing.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"@msg_news_no_text"}));
    EXPECT_EQ(news.CountOf("GetInformationText byCreator"), 1u);
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());
    tap(named("Label_34", Row("gone")));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_have_delete");
    EXPECT_EQ(news.CountOf("GetInformationText gone"), 0u);

    tap(named("Button_19", rows[1]));
    // The reload took every cell away, so the cells shown with their statistics are the new page's.
    ASSERT_TRUE(harness.stepUntil([&] { return PagesAsked() == 2; }));
    ASSERT_TRUE(ShowsCount(2));
    EXPECT_EQ(news.CountOf("GetInformationStat"), 4u);
    std::vector<std::string> removal;
    for (const RecordedRequest& request : news.Requests())
        if (request.formValue("m") == "Collect")
            removal = Fields(request);
    EXPECT_EQ(removal,
              (std::vector<std::string>{"m=Collect", "userid=1201", "content=byCreator", "collect=0"}));
}

}  // namespace
