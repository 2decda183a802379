#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsVqzoPersonalPageScene.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsListQueries.h"
#include "tests/features/news/NewsServiceFake.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Page = vqNewsVqzoPersonalPageScene;

constexpr int kAuthor = 1007;

class NewsPersonalPage : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        news.Reply("GetBeRecommendList",
                   R"({"result":0,"total":2,"data":[{"informationid":"r1","rate":9}]})");
        news.ReplyFor("GetPublishList", "begin=0", IdPage(7, {"p1", "p2"}));
        news.ReplyFor("GetPublishList", "begin=6", IdPage(9, {"p7"}));
        for (const char* id : {"p1", "p2", "p7", "r1"})
            news.ReplyFor("GetInformationInfo", id, TitledArticle(id));
        news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":1}})");
    }
    void TearDown() override {
        harness.director().popToRootScene();
        harness.step();
    }
    Page* Open() {
        cocos2d::CCScene* scene = Page::scene(kAuthor);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<Page*>(scene->getUserObject());
    }
    CLCListView* List() { return dynamic_cast<CLCListView*>(named("ListView_43")); }
    std::string Count(const char* tab) {
        auto* label = dynamic_cast<CLCText*>(named("Label_121", named(tab)));
        return label ? label->text : "<none>";
    }
    bool Shows(const std::vector<std::string>& ids) {
        return harness.stepUntil([&] { return ShownIds(List()) == ids && !dialogs.IsWaitingBoxShown(); });
    }
    void ClickTab(const char* tab) {
        CLCBase::AsControl(named(tab))->event.Fire(CLCButton::kEventClicked, named(tab), nullptr);
        harness.step();
    }
    std::vector<std::string> Asked(const char* method) {
        std::vector<std::string> asked;
        for (const RecordedRequest& request : news.Requests())
            if (request.formValue("m") == method)
                asked.push_back(request.formValue("userid") + " " + request.formValue("begin") + " " +
                                request.formValue("count"));
        return asked;
    }

    NewsServiceFake news{server};
    RecordingPersonInfo people;
    ScopedService<vqPersonInfoServices> peopleRegistered{people};
};

// The recommended count first, then the published pages of the author: the published count is the first
// total heard, and the pages go up to the last one the total gives.
TEST_F(NewsPersonalPage, TheAuthorsPublishedPagesFollowTheRecommendedCount) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return ShownIds(List()).size() == 2 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(Count("CheckBox_shz_0"), "2");
    EXPECT_EQ(Count("CheckBox_shz"), "7");
    EXPECT_EQ(Asked("GetBeRecommendList"), std::vector<std::string>{"1007 0 1"});
    ASSERT_NE(List()->listView->GetBottomSpinner(), nullptr) << "seven articles: a second page";
    List()->event.Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return ShownIds(List()).size() == 3 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(Asked("GetPublishList"), (std::vector<std::string>{"1007 0 6", "1007 6 6"}));
    EXPECT_EQ(Count("CheckBox_shz"), "7") << "a later total does not change the count";
    EXPECT_EQ(List()->listView->GetBottomSpinner(), nullptr) << "page 1 is the last";
}

// The other tab lists the recommended articles from page 0; the selected tab does nothing.
TEST_F(NewsPersonalPage, TheTabsSwitchTheListAndTheHeaderOpensThePersonPage) {
    Page* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return ShownIds(List()).size() == 2 && !dialogs.IsWaitingBoxShown(); }));
    ClickTab("CheckBox_shz");
    EXPECT_EQ(Asked("GetPublishList").size(), 1u);
    ClickTab("CheckBox_shz_0");
    ASSERT_TRUE(Shows({"r1"}));
    EXPECT_EQ(page->GetState(), Page::kRecommended);
    EXPECT_EQ(Asked("GetBeRecommendList"), (std::vector<std::string>{"1007 0 1", "1007 0 6"}));
    ClickTab("CheckBox_shz");
    ASSERT_TRUE(
        harness.stepUntil([&] { return ShownIds(List()).size() == 2 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(Asked("GetPublishList").size(), 2u);

    tap(named("Image_40", named("Panel_81")));
    EXPECT_EQ(people.opened, std::vector<int>{kAuthor});
}

// Pages that come without their ids are stepped over a few times, not followed up to the total claimed.
TEST_F(NewsPersonalPage, PagesWithoutIdsAreNotFollowedWithoutEnd) {
    for (int begin = 0; begin <= 60; begin += 6)
        news.ReplyFor("GetPublishList", "begin=" + std::to_string(begin), R"({"result":0,"total":6000})");
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return Asked("GetPublishList").size() == 1u + Page::kMaxSkippedPages; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    harness.steps(5);
    EXPECT_EQ(Asked("GetPublishList").size(), 1u + Page::kMaxSkippedPages);
}

TEST_F(NewsPersonalPage, AnAuthorWithoutNewsSaysSo) {
    news.ReplyFor("GetPublishList", "begin=0", IdPage(0, {}));
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return named("Image_11_0")->isVisible() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_TRUE(named("Label_13_0")->isVisible());
    EXPECT_EQ(Count("CheckBox_shz"), "0");
}

}  // namespace

// A first page that does not come says there is no news, without a box left taking the taps; pulling the
// list down later asks the first page again and adds only the articles not shown yet.
TEST_F(NewsPersonalPage, AFailedFirstPageSaysSoAndAPullAsksItAgain) {
    news.ReplyFor("GetPublishList", "begin=0", "not json");
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return named("Image_11_0")->isVisible() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_TRUE(named("Label_13_0")->isVisible());
    EXPECT_FALSE(List()->isVisible());

    news.ReplyFor("GetPublishList", "begin=0", IdPage(3, {"p1", "p2"}));
    List()->event.Fire(CListView::kShowPrev, nullptr, nullptr);
    // The articles carry no times: they stand in the order they came.
    ASSERT_TRUE(
        harness.stepUntil([&] { return ShownIds(List()).size() == 2 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_TRUE(List()->isVisible());
    EXPECT_FALSE(named("Image_11_0")->isVisible());

    news.ReplyFor("GetPublishList", "begin=0", IdPage(4, {"p7", "p1", "p2"}));
    List()->event.Fire(CListView::kShowPrev, nullptr, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return ShownIds(List()).size() == 3 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(news.CountOf("GetInformationInfo"), 3u) << "held articles are not asked again";
}
