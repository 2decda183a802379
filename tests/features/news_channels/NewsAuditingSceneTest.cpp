#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsAuditingScene.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "testing/ListRows.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Screen = vqNewsMyScene::vqAuditingScene;

// Column 70 takes contributions and has a tab, 71 takes them but is hidden, 72 takes none and 73 is the
// home-page column.
constexpr const char* kColumns =
    R"({"result":0,"data":[{"column_id":70,"column_name":"Life","column_type":0,"if_contribute":1,"if_visible":1},)"
    R"({"column_id":71,"column_name":"Hidden","column_type":0,"if_contribute":1,"if_visible":0},)"
    R"({"column_id":72,"column_name":"Notices","column_type":0,"if_contribute":0,"if_visible":1},)"
    R"({"column_id":73,"column_name":"Home","column_type":1,"if_contribute":1,"if_visible":1}]})";

std::string Page(const std::vector<std::string>& ids, int total) {
    std::string body = R"({"result":0,"data":{"total":)" + std::to_string(total) + R"(,"news_data":[)";
    for (size_t i = 0; i < ids.size(); ++i)
        body += (i ? "," : "") + std::string(R"({"news_id":")") + ids[i] + R"(","news_title":"Title )" +
                ids[i] +
                R"(","channel_name":"Seven","column_name":"Life","creator_uname":"Li","read_cnt":4})";
    return body + "]}}";
}

class NewsAuditList : public NewsChannelFixture {
protected:
    void SetUp() override {
        NewsChannelFixture::SetUp();
        vqNewsChannelScreens::details = [this](const vqNewsItemInfo& news, int mode) {
            opened.push_back(news.newsId + " " + std::to_string(mode) + " " + news.title + " " +
                             news.creatorName);
            return cocos2d::CCScene::create();
        };
        ASSERT_NO_FATAL_FAILURE(OpenHome(true));
        news.Reply("getColumnListByUser", kColumns);
    }
    void TearDown() override {
        vqNewsChannelScreens::details = nullptr;
        NewsChannelFixture::TearDown();
    }
    // What the first page shows once it came: a row for each article, the refusal's notice, or neither (the
    // notice hidden).
    enum class FirstPage { Rows, Notice, Empty };
    // The screen once its first page shows (the column list's reply may hide the shared waiting box before
    // the page's comes, so the rows or the notice are waited for).
    Screen* OpenScreen(int filter, FirstPage expected = FirstPage::Rows) {
        cocos2d::CCScene* scene = Screen::scene(filter);
        if (!scene)
            return nullptr;
        const size_t before = Pages().size();
        auto* screen = dynamic_cast<Screen*>(scene->getUserObject());
        harness.director().pushScene(scene);
        harness.step();
        EXPECT_TRUE(harness.stepUntil([&] {
            if (Pages().size() <= before || dialogs.IsWaitingBoxShown())
                return false;
            cocos2d::CCNode* notice = named("Label_13_0");
            switch (expected) {
                case FirstPage::Rows:
                    return screen && !screen->Articles().empty() &&
                           Rows().size() == screen->Articles().size();
                case FirstPage::Notice:
                    return notice && notice->isVisible();
                case FirstPage::Empty:
                    return notice && !notice->isVisible();
            }
            return false;
        }));
        return screen;
    }
    std::vector<RecordedRequest> Pages() {
        std::vector<RecordedRequest> pages = server.requestsTo("/edunews/getAuditNewsInfoList.ashx");
        for (const RecordedRequest& page : server.requestsTo("/edunews/getMyAuditNewsInfList.ashx"))
            pages.push_back(page);
        return pages;
    }
    std::vector<CLCBase*> Rows() { return ListRows(List("ListView_43")); }
    static std::string Ids(Screen* screen) {
        std::string ids;
        for (const vqNewsItemInfo& article : screen->Articles())
            ids += (ids.empty() ? "" : " ") + article.newsId;
        return ids;
    }

    std::vector<std::string> opened;
};

// Each filter asks its own list; the total decides how many pages there are, and a page repeating an
// article adds nothing for it.
TEST_F(NewsAuditList, FiltersAskTheirListAndTotalsMakeThePages) {
    struct Case {
        int filter;
        int total;
        const char* path;
        NameValues form;
        int pages;
    } cases[] = {
        {0, 10, "/edunews/getAuditNewsInfoList.ashx", {{"pidx", "1"}, {"psize", "10"}, {"mchaid", "7"}}, 1},
        {1,
         11,
         "/edunews/getMyAuditNewsInfList.ashx",
         {{"pidx", "1"}, {"psize", "10"}, {"mchaid", "7"}, {"action", "passed"}},
         2},
        {2,
         0,
         "/edunews/getMyAuditNewsInfList.ashx",
         {{"pidx", "1"}, {"psize", "10"}, {"mchaid", "7"}, {"action", "unpassed"}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const size_t before = server.requestsTo(c.path).size();
        news.Reply("getAuditNewsInfoList", Page({"a1", "a2", "a1"}, c.total));
        news.Reply("getMyAuditNewsInfList", Page({"a1", "a2", "a1"}, c.total));
        Screen* screen = OpenScreen(c.filter);
        ASSERT_NE(screen, nullptr);
        const std::vector<RecordedRequest> pages = server.requestsTo(c.path);
        ASSERT_EQ(pages.size(), before + 1);
        EXPECT_EQ(pages.back().form, c.form);
        EXPECT_EQ(screen->GetPageCount(), c.pages);
        EXPECT_EQ(Ids(screen), "a1 a2");
        EXPECT_EQ(Rows().size(), 2u);
        EXPECT_FALSE(named("Panel_102")->isVisible());
        harness.director().popScene();
        harness.step();
    }
}

// Contribution columns of type 0 are kept; the visible ones get a tab after "all", and a tab narrows the
// list to its column from page 1.
TEST_F(NewsAuditList, ColumnTabsNarrowTheList) {
    news.Reply("getAuditNewsInfoList", Page({"a1"}, 1));
    Screen* screen = OpenScreen(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(server.requestsTo("/edunews/getColumnListByUser.ashx").at(0).form,
              (NameValues{{"chaid", "7"}}));
    std::vector<int> kept;
    for (const vqNewsColumnInfo& column : screen->Columns())
        kept.push_back(column.columnId);
    EXPECT_EQ(kept, (std::vector<int>{70, 71}));
    const std::vector<CLCBase*> tabs = ListRows(List("ListView_38"));
    std::vector<std::string> titles;
    for (CLCBase* tab : tabs)
        titles.push_back(dynamic_cast<CLCButton*>(tab) ? dynamic_cast<CLCButton*>(tab)->title : "?");
    ASSERT_EQ(titles, (std::vector<std::string>{"Every column", "Life"}));
    EXPECT_EQ(Pages().at(0).form, (NameValues{{"pidx", "1"}, {"psize", "10"}, {"mchaid", "7"}}));

    news.Reply("getAuditNewsInfoList", Page({"b1", "b2"}, 2));
    tap(tabs[1]);
    // The tab's page is in once its rows show, whenever the waiting box came and went.
    ASSERT_TRUE(harness.stepUntil([&] { return Ids(screen) == "b1 b2" && !dialogs.IsWaitingBoxShown(); }));
    ASSERT_EQ(Pages().size(), 2u);
    EXPECT_EQ(Pages().at(1).formValue("colid"), "70");
    EXPECT_EQ(Pages().at(1).formValue("pidx"), "1");
}

// An empty page hides the notice without rows; a refused first page shows it.
TEST_F(NewsAuditList, TheNoticeFollowsTheFirstPage) {
    struct Case {
        const char* reply;
        bool notice;
    } cases[] = {
        {R"({"result":0,"data":{"total":0,"news_data":[]}})", false},
        {R"({"result":3,"msg":"Not yours"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        news.Reply("getAuditNewsInfoList", c.reply);
        ASSERT_NE(OpenScreen(0, c.notice ? FirstPage::Notice : FirstPage::Empty), nullptr);
        EXPECT_EQ(named("Label_13_0")->isVisible(), c.notice);
        EXPECT_TRUE(Rows().empty());
        harness.director().popScene();
        harness.step();
    }
}

// Pending and failed articles open in the review detail, passed ones in the reading detail (marked read);
// the list is asked again from page 1 on the way back.
TEST_F(NewsAuditList, ArticlesOpenByTheirListAndTheListReloads) {
    struct Case {
        int filter;
        const char* detailPath;
        std::string opened;
    } cases[] = {
        {0, "/edunews/getReviewNewsDetailByID.ashx", "a1 2 Full Li"},
        {2, "/edunews/getReviewNewsDetailByID.ashx", "a1 3 Full Li"},
        {1, "/edunews/getNewsDetailByID.ashx", "a1 1 Full Li"},
    };
    news.Reply("getAuditNewsInfoList", Page({"a1"}, 1));
    news.Reply("getMyAuditNewsInfList", Page({"a1"}, 1));
    const char* detail = R"({"result":0,"data":{"news_id":"a1","news_title":"Full","read_cnt":8}})";
    news.Reply("getReviewNewsDetailByID", detail);
    news.Reply("getNewsDetailByID", detail);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        opened.clear();
        const size_t pagesBefore = Pages().size();
        const size_t detailsBefore = server.requestsTo(c.detailPath).size();
        Screen* screen = OpenScreen(c.filter);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(Rows().size(), 1u);
        EXPECT_EQ(dynamic_cast<CLCText*>(Rows()[0]->FindByName("Label_34_0"))->text, "In Seven-Life");
        tap(Rows()[0]);
        ASSERT_TRUE(harness.stepUntil([&] { return opened.size() == 1; }));
        EXPECT_EQ(opened[0], c.opened);
        EXPECT_EQ(server.requestsTo(c.detailPath).at(detailsBefore).form, (NameValues{{"newsid", "a1"}}));
        EXPECT_EQ(vqNewsHomeScene::Registered()->isNewsRead("a1"), c.filter == 1);
        harness.step();
        harness.director().popScene();
        ASSERT_TRUE(harness.stepUntil([&] {
            return Pages().size() == pagesBefore + 2 && Ids(screen) == "a1" && !dialogs.IsWaitingBoxShown();
        }));
        EXPECT_EQ(Pages().back().formValue("pidx"), "1");
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
