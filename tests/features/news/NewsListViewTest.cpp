#include "engine/core/CCScene.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsVqzoContentListView.h"
#include "features/news/vqNewsVqzoListView.h"
#include "runtime/vqAppContentParser.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsServiceFake.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

// The news app's parser, recording the articles it is asked to open.
class OpeningParser : public vqAppContentParser {
public:
    bool OpenContentScene(const std::string& reference, int, int, int, const std::string&) override {
        opened->push_back(reference);
        return true;
    }
    std::vector<std::string>* opened = nullptr;
};

class NewsParsers : public vqContentParserServices {
public:
    vqAppContentParser* CreateForApp(int appId) override {
        if (appId != vqNewsVqzoListView::kAppId)
            return nullptr;
        auto* parser = new OpeningParser();
        parser->opened = &opened;
        parser->autorelease();
        return parser;
    }
    std::vector<std::string> opened;
};

class SharingScreens : public vqNewsScreenServices {
public:
    bool ShareArticle(const vqNewsArticle& article) override {
        shared.push_back(article.informationid + " " + article.title);
        return true;
    }
    std::vector<std::string> shared;
};

std::string Article(const std::string& id, int64_t updated, const std::string& extra = "") {
    return R"({"result":0,"data":{"informationid":")" + id + R"(","columnid":31,"title":"Title )" + id +
           R"(","updatetime":)" + std::to_string(updated) + extra + "}}";
}

class NewsListView : public NewsFixture {
protected:
    // The service's canned replies go with the test: no request may still be answered from them.
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
        server.stop();
    }
    // The feed of column 31 in a running scene of its own, its first page asked.
    vqNewsVqzoListView* Show() {
        auto* view = vqNewsVqzoListView::create();
        if (!view || !view->initWithColumn(cocos2d::CCPointZero, cocos2d::CCSize(1080, 1600), 31))
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(view);
        harness.director().pushScene(scene);
        harness.step();
        view->loadPage(0);
        return view;
    }
    std::vector<std::string> CellIds(vqNewsVqzoListView* view) {
        std::vector<std::string> ids;
        for (CLCBase* row : ListRows(view->listView))
            ids.push_back(row ? row->name : "?");
        return ids;
    }
    NewsServiceFake news{server};
    NewsParsers parsers;
    ScopedService<vqContentParserServices> parsersRegistered{parsers};
};

// A total of 7 makes two pages: the first turns next-page paging on, the second off; each page is asked
// once; an id the list shows already is asked no second time; cells stand newest first under the carousel.
TEST_F(NewsListView, TwoPagesOfAColumnNewestFirstWithoutRepeats) {
    news.ReplyFor("GetInformationList", "begin=0", R"({"total":7,"data":["a1","a2","a3","a4","a5","a6"]})");
    news.ReplyFor("GetInformationList", "begin=6", R"({"total":7,"data":["a7","a3"]})");
    for (int i = 1; i <= 7; ++i)
        news.ReplyFor("GetInformationInfo", "a" + std::to_string(i),
                      Article("a" + std::to_string(i), 100 + i));
    news.Reply("GetCarouselImages",
               R"({"result":0,"data":"{\"ScrollImage\":[{\"img\":\"\",\"text\":\"One\"}]}"})");
    news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":3}})");
    vqNewsVqzoListView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetGlobalParam(vqNewsVqzoListView::kPublishedName), view->listView);
    ASSERT_TRUE(harness.stepUntil([&] { return CellIds(view).size() >= 7; }));
    EXPECT_EQ(view->GetPaging().lastPage, 1);
    // The list may have asked for the next page itself, as it shows its end; until that page is in, next-page
    // paging is on, and asking again while it comes is idle.
    if (view->GetPaging().page == 0) {
        EXPECT_NE(view->listView->GetBottomSpinner(), nullptr);
    }
    view->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return CellIds(view).size() == 8; }));
    EXPECT_EQ(CellIds(view),
              (std::vector<std::string>{"Panel_81", "a7", "a6", "a5", "a4", "a3", "a2", "a1"}));
    EXPECT_EQ(news.CountOf("GetInformationInfo a3"), 1u);
    EXPECT_EQ(view->GetPaging().page, 1);
    EXPECT_EQ(view->listView->GetBottomSpinner(), nullptr);
    std::vector<std::string> begins;
    for (const RecordedRequest& request : news.Requests())
        if (request.formValue("m") == "GetInformationList")
            begins.push_back(request.formValue("columnid") + "/" + request.formValue("begin"));
    EXPECT_EQ(begins, (std::vector<std::string>{"31/0", "31/6"}));
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* stat =
            dynamic_cast<CLCText*>(FindChildAs<CLCBase>(view->FindCell("a7"), "Label_34_0_0_1_2_3_0"));
        return stat && stat->text.rfind("3 ", 0) == 0;
    }));
}

// A deleted article tells the reader so and opens nothing; one its author deleted still opens through
// the news app's content reference.
TEST_F(NewsListView, DeletedArticlesDoNotOpen) {
    news.Reply("GetInformationList", R"({"total":2,"data":["gone","kept"]})");
    news.ReplyFor("GetInformationInfo", "gone", Article("gone", 200, R"(,"deletestate":2)"));
    news.ReplyFor("GetInformationInfo", "kept", Article("kept", 100, R"(,"deletestate":1)"));
    vqNewsVqzoListView* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return view->FindCell("gone") && view->FindCell("kept"); }));
    harness.steps(2);
    tap(view->FindCell("gone"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_news_have_delete");
    EXPECT_TRUE(parsers.opened.empty());
    tap(view->FindCell("kept"));
    EXPECT_EQ(parsers.opened, (std::vector<std::string>{"kept"}));
}

// An unreadable first page hides the view.
TEST_F(NewsListView, AnUnreadableFirstPageHidesTheView) {
    news.Reply("GetInformationList", "not json");
    vqNewsVqzoListView* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !view->isVisible(); }));
}

// The comment bar's share fetches the article and shares it; favourite and 11 are taken with no request;
// the rest are the bar's own.
TEST_F(NewsListView, TheContentListSharesTheArticleOfItsBar) {
    SharingScreens screens;
    ScopedService<vqNewsScreenServices> screensRegistered{screens};
    news.ReplyFor("GetInformationInfo", "n4", Article("n4", 100));
    auto* list = vqNewsVqzoContentListView::create();
    ASSERT_NE(list, nullptr);
    list->retain();
    list->SetArticleId("n4");
    struct Case {
        int event;
        bool handled;
    } cases[] = {{1, true}, {11, true}, {2, false}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(list->OnBarEvent(c.event), c.handled);
    }
    ASSERT_TRUE(harness.stepUntil([&] { return !screens.shared.empty(); }));
    EXPECT_EQ(screens.shared, (std::vector<std::string>{"n4 Title n4"}));
    EXPECT_EQ(news.Asked(), (std::vector<std::string>{"GetInformationInfo n4"}));
    list->release();
}

}  // namespace
