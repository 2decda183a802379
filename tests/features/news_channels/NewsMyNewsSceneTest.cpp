#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsMyNewsScene.h"
#include "testing/ListRows.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Screen = vqNewsMyNewsScene;

struct Article {
    std::string id;
    std::string titleImage;
    int delStatus = 0;
    std::string abstract = "About it";
};

std::string PageReply(const std::vector<Article>& articles, int total) {
    std::string body = R"({"result":0,"data":{"total":)" + std::to_string(total) + R"(,"news_data":[)";
    for (size_t i = 0; i < articles.size(); ++i) {
        const Article& a = articles[i];
        body += (i ? "," : "") + std::string(R"({"news_id":")") + a.id + R"(","news_title":"Title )" + a.id +
                R"(","title_img":")" + Escaped(a.titleImage) + R"(","news_abstract":")" + a.abstract +
                R"(","channel_name":"Seven","column_name":"Life","del_status":)" +
                std::to_string(a.delStatus) +
                R"(,"read_cnt":4,"fail_cause":"too short","release_date":"2026-12-01 10:00:00"})";
    }
    return body + "]}}";
}

// Records the article details opened, as "id mode reads".
class RecordingDetails {
public:
    RecordingDetails() {
        vqNewsChannelScreens::details = [this](const vqNewsItemInfo& news, int mode) {
            opened.push_back(news.newsId + " " + std::to_string(mode) + " " + std::to_string(news.readCount));
            return cocos2d::CCScene::create();
        };
    }
    ~RecordingDetails() { vqNewsChannelScreens::details = nullptr; }
    std::vector<std::string> opened;
};

class NewsMyArticles : public NewsChannelFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~NewsMyArticles() override { server.stop(); }
    void SetUp() override {
        NewsChannelFixture::SetUp();
        // Each state lists its own articles, ten a page.
        server.on("POST", "/edunews/getMyNewsInfList.ashx", [this](const RecordedRequest& request) {
            const std::vector<Article>& all = byState[request.formValue("action")];
            const size_t first = (std::atoi(request.formValue("pidx").c_str()) - 1) * 10;
            std::vector<Article> page;
            for (size_t i = first; i < all.size() && i < first + 10; ++i)
                page.push_back(all[i]);
            CannedReply reply = jsonReply(PageReply(page, static_cast<int>(all.size())));
            reply.holdUntilReleased = hold;
            return reply;
        });
    }
    Screen* OpenScreen() {
        cocos2d::CCScene* scene = Screen::scene();
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = dynamic_cast<Screen*>(scene->getUserObject());
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        return screen;
    }
    std::vector<RecordedRequest> Pages() { return server.requestsTo("/edunews/getMyNewsInfList.ashx"); }
    std::vector<CLCBase*> Rows() { return ListRows(List("ListView_43")); }
    // The title button of a row: the row itself, or the body inside a whole cell.
    static CLCBase* TitleOf(CLCBase* row) {
        if (dynamic_cast<CLCButton*>(row))
            return row;
        CLCBase* title = row->FindByName("Button_31");
        return title ? title : row->FindByName("Button_31_1_0");
    }
    static bool Shows(CLCBase* parent, const char* name) {
        CLCBase* node = parent ? parent->FindByName(name) : nullptr;
        return node && node->isVisible();
    }
    static std::string Text(CLCBase* parent, const char* name) {
        auto* text = dynamic_cast<CLCText*>(parent ? parent->FindByName(name) : nullptr);
        return text && text->isVisible() ? text->text : "<hidden>";
    }
    void Tab(const char* name) {
        tap(name);
        harness.step();
    }

    std::map<std::string, std::vector<Article>> byState;
    std::atomic<bool> hold{false};
    RecordingDetails details;
};

std::vector<Article> Numbered(int count, const std::string& prefix) {
    std::vector<Article> articles;
    for (int i = 1; i <= count; ++i)
        articles.push_back({prefix + std::to_string(i)});
    return articles;
}

// 25 articles come in three pages as the list reaches its end, and nothing is asked after the third; an
// article listed again gets no second row.
TEST_F(NewsMyArticles, PagesFollowTheTotalAndRepeatsAreDropped) {
    byState["passed"] = Numbered(25, "p");
    byState["passed"][12].id = "p1";
    ASSERT_NE(OpenScreen(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        List("ListView_43")->ScrollToEnd(false);
        return Pages().size() == 3 && !dialogs.IsWaitingBoxShown();
    }));
    for (int i = 0; i < 5; ++i) {
        List("ListView_43")->ScrollToEnd(false);
        harness.step();
    }
    ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == 24; }));
    EXPECT_EQ(Pages().size(), 3u);
    std::vector<std::string> asked;
    for (const RecordedRequest& page : Pages())
        asked.push_back(page.formValue("action") + " " + page.formValue("pidx") + " " +
                        page.formValue("psize"));
    EXPECT_EQ(asked, (std::vector<std::string>{"passed 1 10", "passed 2 10", "passed 3 10"}));
}

// A tab tap while the first page loads changes nothing; a page of the tab left behind is dropped.
TEST_F(NewsMyArticles, TabsIgnoreTapsWhileLoadingAndDropRepliesOfAnotherTab) {
    byState["passed"] = Numbered(3, "p");
    byState["review"] = Numbered(2, "r");
    hold = true;
    cocos2d::CCScene* scene = Screen::scene();
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    auto* screen = dynamic_cast<Screen*>(scene->getUserObject());
    harness.step();
    ASSERT_TRUE(harness.stepUntil([&] { return Pages().size() == 1; }));
    // The entry's page is not a tab's: a tap now switches, and its own first page is then awaited.
    Tab("CheckBox_shz");
    EXPECT_EQ(screen->GetState(), 1);
    ASSERT_TRUE(harness.stepUntil([&] { return Pages().size() == 2; }));
    Tab("CheckBox_cg");
    EXPECT_EQ(screen->GetState(), 1) << "a tap while the tab's first page loads";
    hold = false;
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsLoadingFirstPage() && Rows().size() == 2; }));
    harness.steps(3);
    std::vector<std::string> ids;
    for (const vqNewsItemInfo& record : screen->Records())
        ids.push_back(record.newsId);
    EXPECT_EQ(ids, (std::vector<std::string>{"r1", "r2"}));
    // The current tab reloads from its first page.
    Tab("CheckBox_shz");
    ASSERT_TRUE(harness.stepUntil([&] { return Pages().size() == 3 && !screen->IsLoadingFirstPage(); }));
    EXPECT_EQ(Pages().back().formValue("pidx"), "1");
    EXPECT_EQ(Pages().back().formValue("action"), "review");
}

// Each state's cell: removed released articles offer to be taken off, articles in review that were removed
// get none, rejected ones show the cause and no delete button, drafts a delete button; three-picture cells
// without an abstract are shorter.
TEST_F(NewsMyArticles, CellsFollowTheStateAndThePictures) {
    const std::string three = R"({"name1":"http://x/1.png","name3":"http://x/3.png"})";
    struct Case {
        const char* tab;
        const char* action;
        Article article;
        bool row, removeButton, deleteButton;
        const char* notice;  // "Label_46" of removed, "Label_99" of rejected, "Label_46_0" of review
    } cases[] = {
        {"CheckBox_ytg", "passed", {"a", ""}, true, false, false, "<none>"},
        {"CheckBox_ytg", "passed", {"b", "", 1}, true, true, false, "Deleted"},
        {"CheckBox_shz", "review", {"c", ""}, true, false, false, "Auditing"},
        {"CheckBox_shz", "review", {"d", "", 1}, false, false, false, "<none>"},
        {"CheckBox_wtg", "unpassed", {"e", three}, true, false, false, "Wrong: too short"},
        {"CheckBox_cg", "outline", {"f", three}, true, false, true, "<none>"},
    };
    ASSERT_NE(OpenScreen(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.article.id);
        byState.clear();
        byState[c.action] = {c.article};
        const size_t before = Pages().size();
        Tab(c.tab);
        ASSERT_TRUE(
            harness.stepUntil([&] { return Pages().size() == before + 1 && !dialogs.IsWaitingBoxShown(); }));
        ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == (c.row ? 1u : 0u); }));
        const std::vector<CLCBase*> rows = Rows();
        if (!c.row)
            continue;
        CLCBase* title = TitleOf(rows[0]);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(Shows(rows[0], "Button_19_0"), c.removeButton);
        EXPECT_EQ(Shows(title, "Button_54"), c.deleteButton);
        const std::string notice = std::string(c.notice) == "Deleted"    ? Text(rows[0], "Label_46")
                                   : std::string(c.notice) == "Auditing" ? Text(title, "Label_46_0")
                                   : c.article.id == "e"                 ? Text(rows[0], "Label_99")
                                                                         : "<none>";
        EXPECT_EQ(notice, c.notice);
        EXPECT_EQ(Text(title, "Label_34_0"), "In Seven-Life");
        EXPECT_EQ(Shows(title, "Label_34_0_0"), std::string(c.action) == "passed");
    }
}

TEST_F(NewsMyArticles, AThreePictureCellWithoutAbstractIsShorter) {
    const std::string three =
        R"({"name1":"http://x/1.png","name2":"http://x/2.png","name3":"http://x/3.png"})";
    byState["passed"] = {{"with", three}, {"without", three, 0, ""}};
    ASSERT_NE(OpenScreen(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == 2; }));
    const float with = Rows()[0]->getContentSize().height;
    const float without = Rows()[1]->getContentSize().height;
    EXPECT_LT(without, with);
    EXPECT_FALSE(Shows(Rows()[1], "Label_34_1_0"));
}

// Released and in-review articles open in the detail, the released with one more read; rejected ones and
// drafts open in the editor, with the list's title picture when the reply has none; a removed article
// only tells so.
TEST_F(NewsMyArticles, ArticlesOpenByTheirState) {
    news.Reply("getNewsDetailByID", R"({"result":0,"data":{"news_id":"p1","news_title":"T","read_cnt":9}})");
    news.Reply("getReviewNewsDetailByID",
               R"({"result":0,"data":{"news_id":"r1","news_title":"T","read_cnt":9}})");
    news.Reply("getOutlineNewsDetailByID",
               R"({"result":0,"data":{"news_id":"o1","news_title":"T","title_img":""}})");
    byState["passed"] = {{"p1", ""}, {"gone", "", 1}};
    byState["review"] = {{"r1", ""}};
    byState["outline"] = {{"o1", "http://x/cover.png"}};
    Screen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == 2; }));
    tap(TitleOf(Rows()[1]));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_have_delete"});
    EXPECT_TRUE(server.requestsTo("/edunews/getNewsDetailByID.ashx").empty());
    tap(TitleOf(Rows()[0]));
    ASSERT_TRUE(harness.stepUntil([&] { return details.opened.size() == 1; }));
    EXPECT_EQ(details.opened[0], "p1 1 10");
    EXPECT_EQ(server.requestsTo("/edunews/getNewsDetailByID.ashx").at(0).formValue("newsid"), "p1");
    harness.director().popScene();
    harness.step();

    Tab("CheckBox_shz");
    ASSERT_TRUE(harness.stepUntil(
        [&] { return screen->GetState() == 1 && Rows().size() == 1 && !screen->IsLoadingFirstPage(); }));
    tap(TitleOf(Rows()[0]));
    ASSERT_TRUE(harness.stepUntil([&] { return details.opened.size() == 2; }));
    EXPECT_EQ(details.opened[1], "r1 3 9");
    harness.director().popScene();
    harness.step();

    Tab("CheckBox_cg");
    ASSERT_TRUE(harness.stepUntil(
        [&] { return screen->GetState() == 3 && Rows().size() == 1 && !screen->IsLoadingFirstPage(); }));
    tap(TitleOf(Rows()[0]));
    vqNewsEditScene* editor = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        editor = running ? dynamic_cast<vqNewsEditScene*>(running->getUserObject()) : nullptr;
        return editor != nullptr;
    }));
    EXPECT_EQ(editor->GetMode(), vqNewsEditScene::kOwnDraft);
    EXPECT_EQ(editor->GetEditedNews().newsId, "o1");
    EXPECT_EQ(editor->GetEditedNews().titleImage, "http://x/cover.png");
}

// A removed article's button takes exactly its row off without a reload; a draft's delete asks, deletes that
// draft and reloads the drafts.
TEST_F(NewsMyArticles, RemovingAndDeletingTakeTheTappedArticle) {
    news.Reply("delNewsInfByCreaterId", R"({"result":0})");
    news.Reply("delDraftByCreaterId", R"({"result":0})");
    byState["passed"] = {{"p1", ""}, {"gone", "", 1}, {"p3", ""}};
    byState["outline"] = {{"d1", ""}, {"d2", ""}, {"d3", ""}};
    Screen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == 3; }));
    tap(Rows()[1]->FindByName("Button_19_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == 2 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(server.requestsTo("/edunews/delNewsInfByCreaterId.ashx").at(0).formValue("newsid"), "gone");
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_delete_success");
    EXPECT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Text(TitleOf(Rows()[1]), "Label_34"), "Title p3");

    Tab("CheckBox_cg");
    ASSERT_TRUE(harness.stepUntil([&] { return Rows().size() == 3 && !screen->IsLoadingFirstPage(); }));
    dialogs.boxes.clear();
    tap(TitleOf(Rows()[1])->FindByName("Button_54"));
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_is_delete_news"});
    EXPECT_TRUE(server.requestsTo("/edunews/getOutlineNewsDetailByID.ashx").empty())
        << "the delete button only";
    const size_t pages = Pages().size();
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(
        harness.stepUntil([&] { return Pages().size() == pages + 1 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(server.requestsTo("/edunews/delDraftByCreaterId.ashx").at(0).formValue("newsid"), "d2");
    EXPECT_EQ(Pages().back().formValue("action"), "outline");
}

}  // namespace
