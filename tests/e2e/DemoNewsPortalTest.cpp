#include "app/public/vqAppEntry.h"
#include "engine/core/CCScene.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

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

}  // namespace
