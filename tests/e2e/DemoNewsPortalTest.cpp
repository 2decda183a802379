#include "app/public/vqAppEntry.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/news/vqColumnListScene.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsVqzoEditScrollImageScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoScrollImageScene.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/CURI.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCText.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNewsLabels.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the article a reader opens.
class RecordingDetails : public vqNewsScreenServices {
public:
    cocos2d::CCScene* CreateDetailsToRead(const vqNewsArticle& article) override {
        opened.push_back(article.informationid + ": " + article.text);
        return cocos2d::CCScene::create();
    }
    std::vector<std::string> opened;
};

class DemoNewsPortal : public vqtest::DemoNoticesShell {
protected:
    std::vector<std::string> rowIds(vqNewsVqzoHomeScene* home) {
        auto* list = dynamic_cast<CLCListView*>(home->FindControl("ListView_43"));
        std::vector<std::string> ids;
        for (CLCBase* row : rows(list->listView))
            ids.push_back(row ? row->name : "?");
        return ids;
    }

    // The titles of the column tabs after the recommend tab, left to right.
    std::vector<std::string> columnTabs(vqNewsVqzoHomeScene* home) {
        auto* tabs = dynamic_cast<CLCListView*>(home->FindControl("ListView_38"));
        std::vector<std::string> titles;
        for (CLCBase* tab : rows(tabs->listView))
            if (auto* button = dynamic_cast<CLCButton*>(tab))
                titles.push_back(button->title);
        if (!titles.empty())
            titles.erase(titles.begin());
        return titles;
    }
    // The open column picker, which lies over the home's layout.
    static CLCBase* openPicker(vqNewsVqzoHomeScene* home) {
        cocos2d::CCObject* child = nullptr;
        CCARRAY_FOREACH(home->getChildren(), child) {
            CLCBase* control = CLCBase::AsControl(static_cast<cocos2d::CCNode*>(child));
            if (control && control->name == "Panel_216")
                return control;
        }
        return nullptr;
    }

    RecordingDetails details;
    vqtest::ScopedService<vqNewsScreenServices> detailsRegistered{details};
    vqAppEntryRegistration portal{vqNewsVqzoHomeScene::kAppId, vqNewsVqzoHomeScene::sceneFromApp};
};

// A pupil opens the portal: the school's columns as tabs, its carousel and the recommended articles by
// rate; a column shows its own article; opening an article reads its body and marks it read for the next
// time.
TEST_F(DemoNewsPortal, APupilReadsTheRecommendedAndAColumnsArticles) {
    ASSERT_TRUE(signIn());
    ASSERT_NE(openApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    // The school's carousel leads the list.
    ASSERT_TRUE(harness.stepUntil([&] { return rowIds(home).size() == 3; }));
    EXPECT_EQ(rowIds(home), (std::vector<std::string>{"Panel_81", "news-01", "news-02"}));
    ASSERT_EQ(home->GetColumns().size(), 2u);
    EXPECT_EQ(home->GetColumns()[1].name, "Announcements");
    EXPECT_EQ(home->GetSegments().size(), 3u);
    // The teacher who wrote the first article has a label, which the platform's label service gives.
    ASSERT_TRUE(harness.stepUntil([&] {
        const vqNewsArticle* article = home->FindArticle("news-01");
        return article && !article->labelimage.empty();
    }));
    EXPECT_EQ(home->FindArticle("news-01")->labelimage,
              platform.baseUrl() + "/rest/dl/news-label-teacher.png");
    EXPECT_EQ(home->FindArticle("news-02")->labelimage, "");
    // Its picture stands beside the statistics line once downloaded.
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::NewsLabelShown(home, "news-01"); }));

    home->SelectColumn(32);
    ASSERT_TRUE(harness.stepUntil([&] { return rowIds(home) == std::vector<std::string>{"news-21"}; }));

    tapNode(home->FindArticleRow("news-21"));
    ASSERT_TRUE(harness.stepUntil([&] { return !details.opened.empty(); }));
    EXPECT_EQ(details.opened.front(),
              R"(news-21: {"list":[{"type":10,"text":"Term starts on 1 September."}]})");
    EXPECT_TRUE(home->isRead("news-21"));
    EXPECT_EQ(vqNewsReadList::ForSession()->Ids(), (std::vector<std::string>{"news-21"}));
    EXPECT_EQ(platform.db().selectOne("SELECT reads FROM news_articles WHERE information_id = 'news-21'", {}),
              "1");
}

// The head teacher edits the portal: on the carousel list she opens the column's carousel, moves its
// second picture first and saves; the platform keeps the new order and the portal shows it when the column
// is opened.
TEST_F(DemoNewsPortal, AnEditorReordersAColumnsCarouselAndThePortalShowsIt) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetColumns().size() == 2 && !dialogs.waitingShown; }));
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::NewsLabelShown(home, "news-01"); }));

    harness.director().pushScene(vqNewsVqzoScrollImageScene::scene());
    harness.steps(2);
    auto* carousels =
        dynamic_cast<CLCListView*>(running<vqNewsVqzoScrollImageScene>()->FindControl("ListView_72"));
    CLCBase* column = nullptr;
    for (CLCBase* row : rows(carousels->listView))
        if (auto* name = row ? dynamic_cast<CLCText*>(row->FindByName("Label_75")) : nullptr;
            name && name->text == "School life")
            column = row->FindByName("Panel_73");
    tapNode(column);
    auto* editor = running<vqNewsVqzoEditScrollImageScene>();
    ASSERT_NE(editor, nullptr);
    auto* list = dynamic_cast<CLCListView*>(editor->FindControl("ListView_12"));
    std::vector<CLCBase*> items;
    for (CLCBase* row : rows(list->listView))
        if (row && row->name == "Panel_81_00")
            items.push_back(row);
    ASSERT_EQ(items.size(), 2u);
    auto click = [&](CLCBase* button) {
        ASSERT_NE(button, nullptr);
        button->event.Fire(vqEvents::kClicked, button, nullptr);
        harness.step();
    };
    click(items[1]->FindByName("Button_76"));
    click(CLCBase::AsControl(editor->FindControl("Button_22")));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->IsChanged() && !dialogs.waitingShown; }));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_update_success");
    const std::string stored =
        platform.db().selectOne("SELECT text FROM news_carousels WHERE carousel_id = 31", {});
    EXPECT_LT(stored.find("Science fair"), stored.find("Sports day")) << stored;

    harness.director().popToSceneStackLevel(2);
    harness.step();
    home->SelectColumn(31);
    auto* articles = dynamic_cast<CLCListView*>(home->FindControl("ListView_43"));
    ASSERT_TRUE(harness.stepUntil([&] {
        std::vector<CLCBase*> shown = rows(articles->listView);
        return !shown.empty() && shown.front() && shown.front()->name == "Panel_81";
    }));
    auto* caption = dynamic_cast<CLCText*>(rows(articles->listView).front()->FindByName("Label_83"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Science fair");
    EXPECT_TRUE(harness.stepUntil([&] { return vqtest::NewsLabelShown(home, "news-01"); }));
}

// A teacher of the campus with six columns opens the column order from the picker and drags its last
// column to the top: the tabs follow at once, and again when she opens the portal another time.
TEST_F(DemoNewsPortal, ATeacherPutsTheLastColumnFirstAndTheTabsKeepThatOrder) {
    ASSERT_TRUE(signIn("teacher.sun", "teach123"));
    ASSERT_NE(openApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetColumns().size() == 6 && !dialogs.waitingShown; }));
    ASSERT_EQ(columnTabs(home),
              (std::vector<std::string>{"Campus life", "Sports", "Music", "Science", "Library", "Parents"}));

    tapNode(home->FindControl("Button_7"));
    CLCBase* picker = openPicker(home);
    ASSERT_NE(picker, nullptr);
    tapNode(picker->FindByName("Button_220_0"));
    auto* order = running<vqNewsVqzoHomeScene::vqColumnListScene>();
    ASSERT_NE(order, nullptr);
    auto* columns = dynamic_cast<CLCListView*>(order->FindControl("ListView_45"));
    const std::vector<CLCBase*> shown = rows(columns->listView);
    ASSERT_EQ(shown.size(), 6u);
    std::vector<cocos2d::CCNode*> path(shown.rbegin(), shown.rend());
    longPressDrag(path);
    tapNode(order->FindControl("Button_22"));
    ASSERT_EQ(running<vqNewsVqzoHomeScene>(), home);
    const std::vector<std::string> chosen = {"Parents", "Campus life", "Sports",
                                             "Music",   "Science",     "Library"};
    EXPECT_EQ(columnTabs(home), chosen);

    harness.director().popScene();
    harness.step();
    ASSERT_NE(pushApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* again = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return again->GetColumns().size() == 6 && !dialogs.waitingShown; }));
    EXPECT_EQ(columnTabs(again), chosen);
}

// A teacher of the campus with six columns, more than the bar holds, opens the portal on its last column:
// that column is selected and its tab shows at the end of the bar.
TEST_F(DemoNewsPortal, AHomeOpenedOnTheLastColumnShowsItsTab) {
    ASSERT_TRUE(signIn("teacher.sun", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    CURI params("vqapp://news?columnid=56");
    int handled = -1;
    cocos2d::CCScene* opened = app->OpenApp(vqNewsVqzoHomeScene::kAppId, false, &params, &handled);
    ASSERT_NE(opened, nullptr);
    harness.director().pushScene(opened);
    harness.step();
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetColumns().size() == 6 && !dialogs.waitingShown; }));
    EXPECT_EQ(home->GetRequestedColumnId(), 56);
    auto* bar = dynamic_cast<CLCListView*>(home->FindControl("ListView_38"));
    ASSERT_NE(bar, nullptr);
    const float view = bar->GetViewSize().width;
    ASSERT_GT(bar->listView->getContentSize().width, view) << "the tabs need more room than the bar has";
    CLCBase* last = rows(bar->listView).back();
    ASSERT_EQ(dynamic_cast<CLCButton*>(last)->title, "Parents");
    const float left = bar->listView->convertToNodeSpace(last->convertToWorldSpace(cocos2d::CCPointZero)).x;
    EXPECT_GE(left, 0);
    EXPECT_NEAR(left + last->getContentSize().width * last->getScaleX(), view, 1);
}

}  // namespace
