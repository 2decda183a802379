#include "app/public/vqAppEntry.h"
#include "app/public/vqShellApp.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/CURI.h"
#include "testing/RecordingAds.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsServiceFake.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using cocos2d::CCNode;
using cocos2d::CCObject;

// Records the news screens the portal opens.
class RecordingNewsScreens : public vqNewsScreenServices {
public:
    cocos2d::CCScene* CreateDetailsFromLink(const CURI* params) override {
        opened.push_back(std::string("link ") + params->GetParam("newsid", ""));
        return cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateDetailsToRead(const vqNewsArticle& article) override {
        opened.push_back("read " + article.informationid + " " + article.text + " " +
                         std::to_string(article.readcount));
        return cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateEditor(const vqNewsArticle* article, int mode) override {
        opened.push_back(article ? "editor " + article->informationid + " " + std::to_string(mode)
                                 : "editor");
        return cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateMyPage(int mode) override {
        opened.push_back("my " + std::to_string(mode));
        return cocos2d::CCScene::create();
    }
    std::vector<std::string> opened;
};

std::string Article(const std::string& id, int column, int64_t updated, const std::string& extra = "") {
    return R"({"result":0,"data":{"informationid":")" + id + R"(","columnid":)" + std::to_string(column) +
           R"(,"title":"Title )" + id + R"(","updatetime":)" + std::to_string(updated) + extra + "}}";
}

// Columns 31 to the last, named "C31" and so on.
std::string SixColumns(int last = 36) {
    std::string columns = R"({"result":0,"data":[)";
    for (int id = 31; id <= last; ++id)
        columns += std::string(id > 31 ? "," : "") + R"({"columnid":)" + std::to_string(id) +
                   R"(,"name":"C)" + std::to_string(id) + R"("})";
    return columns + "]}";
}

class NewsHome : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        news.Reply("GetColumnList",
                   R"({"result":0,"data":[{"columnid":31,"name":"Life"},{"columnid":32,"name":"Notes"}]})");
        news.Reply("GetRecomInformationList",
                   R"({"total":2,"data":[{"informationid":"r5","rate":5},{"informationid":"r9","rate":9}]})");
        news.ReplyFor("GetInformationInfo", "r5", Article("r5", 31, 100));
        news.ReplyFor("GetInformationInfo", "r9", Article("r9", 32, 200));
        news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":12,"commentcount":0}})");
    }
    // The home goes once its last request is answered.
    void TearDown() override {
        harness.director().popToRootScene();
        EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
    }
    // A carousel of the named items, whose pictures the server has not: each download ends at once.
    void ReplyCarouselOf(std::initializer_list<const char*> names) {
        std::string items;
        for (const char* name : names) {
            server.on("GET", std::string("/") + name + ".png",
                      [](const RecordedRequest&) { return jsonReply("", 404); });
            items += std::string(items.empty() ? "" : ",") + R"({\"img\":\")" + server.baseUrl() + "/" +
                     name + R"(.png\",\"text\":\")" + name + R"(\"})";
        }
        news.Reply("GetCarouselImages", R"({"result":0,"data":"{\"ScrollImage\":[)" + items + R"(]}"})");
    }
    // The portal opened on a carousel of the named items: the carousel's row, or null.
    CLCBase* OpenOnCarouselOf(std::initializer_list<const char*> names) {
        ReplyCarouselOf(names);
        if (!Open() || !WaitForRows(3))
            return nullptr;
        WaitQuiet();
        CLCBase* row = ListRows(List("ListView_43")).front();
        return row && row->name == "Panel_81" ? row : nullptr;
    }
    vqNewsVqzoHomeScene* Open(const char* uri = nullptr) {
        CURI params(uri ? uri : "vqapp://x");
        vqAppEntry entry;
        entry.appId = vqNewsVqzoHomeScene::kAppId;
        entry.params = &params;
        cocos2d::CCScene* scene = vqNewsVqzoHomeScene::sceneFromApp(entry);
        if (!scene || scene == vqShellApp::HandledWithoutScene())
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqNewsVqzoHomeScene*>(scene->getUserObject());
    }
    CListView* List(const char* name) {
        auto* list = dynamic_cast<CLCListView*>(named(name));
        return list ? list->listView : nullptr;
    }
    std::vector<std::string> RowIds() {
        std::vector<std::string> ids;
        for (CLCBase* row : ListRows(List("ListView_43")))
            ids.push_back(row ? row->name : "?");
        return ids;
    }
    std::vector<std::string> TabTitles() {
        std::vector<std::string> titles;
        for (CLCBase* tab : ListRows(List("ListView_38")))
            if (auto* button = dynamic_cast<CLCButton*>(tab))
                titles.push_back(button->title);
        return titles;
    }
    // Where the tab of that title stands in the bar's view: its left and right edges from the view's left.
    std::pair<float, float> TabPlace(const std::string& title) {
        CListView* bar = List("ListView_38");
        for (CLCBase* tab : ListRows(bar)) {
            auto* button = dynamic_cast<CLCButton*>(tab);
            if (!button || button->title != title)
                continue;
            const float left = bar->convertToNodeSpace(tab->convertToWorldSpace(cocos2d::CCPointZero)).x;
            return {left, left + tab->getContentSize().width * tab->getScaleX()};
        }
        return {-1, -1};
    }
    float TabViewWidth() { return List("ListView_38")->getViewSize().width; }
    bool WaitForRows(size_t count) {
        return harness.stepUntil([&] { return RowIds().size() == count; });
    }
    // Every statistics request answered and its line shown.
    bool WaitQuiet() {
        return harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); });
    }

    NewsServiceFake news{server};
    RecordingNewsScreens screens;
    ScopedService<vqNewsScreenServices> screensRegistered{screens};
};

TEST_F(NewsHome, TheEntryOpensTheDetailsTheColumnOrTheRecommendView) {
    EXPECT_EQ(Open("vqapp://x?newsid=a7"), nullptr);
    EXPECT_EQ(screens.opened, (std::vector<std::string>{"link a7"}));
    EXPECT_EQ(vqNewsVqzoHomeScene::Registered(), nullptr);

    vqNewsVqzoHomeScene* home = Open("vqapp://x?columnid=32");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(vqNewsVqzoHomeScene::Registered(), home);
    EXPECT_EQ(home->GetRequestedColumnId(), 32);
    // A second portal on a column is not opened while one lives, and the link is not told as failed.
    vqAppEntryRegistration portal{vqNewsVqzoHomeScene::kAppId, vqNewsVqzoHomeScene::sceneFromApp};
    CURI second("vqapp://x?columnid=31");
    vqAppEntry entry;
    entry.appId = vqNewsVqzoHomeScene::kAppId;
    entry.params = &second;
    entry.label = "News";
    const size_t boxes = dialogs.boxes.size();
    EXPECT_EQ(vqAppEntryFactories::CreateOrTell(entry), vqShellApp::HandledWithoutScene());
    EXPECT_EQ(dialogs.boxes.size(), boxes);
    EXPECT_EQ(vqNewsVqzoHomeScene::Registered(), home);
    EXPECT_EQ(home->GetRequestedColumnId(), 32);
    news.Reply("GetInformationList", R"({"total":1,"data":["r9"]})");
    ASSERT_TRUE(WaitForRows(1));
    WaitQuiet();
    // The back key leaves the portal as its back button does.
    harness.backKey();
    EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
}

TEST_F(NewsHome, StartUpAsksColumnsCarouselsSegmentsAndShowsTheRecommendedByRate) {
    vqNewsVqzoHomeScene* home = Open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(2));
    WaitQuiet();
    EXPECT_EQ(TabTitles(), (std::vector<std::string>{"Recommended", "Life", "Notes"}));
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"r9", "r5"}));
    EXPECT_EQ(news.CountOf("GetColumnList"), 1u);
    EXPECT_EQ(news.CountOf("GetSegmentDefine"), 1u);
    // The portal's carousel and one per column.
    EXPECT_EQ(news.CountOf("GetCarouselImages"), 3u);
    // No audit right, no audit count.
    EXPECT_EQ(news.CountOf("GetStatAudit"), 0u);
    EXPECT_TRUE(harness.stepUntil([&] { return news.CountOf("GetInformationStat") == 2; }));
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* stat =
            dynamic_cast<CLCText*>(FindChildAs<CLCBase>(home->FindArticleRow("r9"), "Label_34_0_0_1_2_3_0"));
        return stat && stat->text.rfind("12 ", 0) == 0;
    }));
}

TEST_F(NewsHome, AColumnViewListsNewestFirstAndDropsArticlesOfOtherViews) {
    news.Reply("GetInformationList", R"({"total":7,"data":["c1","c2","c3","r5"]})");
    news.ReplyFor("GetInformationInfo", "c1", Article("c1", 31, 100));
    news.ReplyFor("GetInformationInfo", "c2", Article("c2", 31, 300));
    news.ReplyFor("GetInformationInfo", "c3", Article("c3", 31, 300));
    vqNewsVqzoHomeScene* home = Open("vqapp://x?columnid=31");
    ASSERT_NE(home, nullptr);
    // r5 belongs to column 31 too; an article of another column would be dropped.
    news.ReplyFor("GetInformationInfo", "r5", Article("r5", 32, 999));
    ASSERT_TRUE(harness.stepUntil([&] { return news.CountOf("GetInformationInfo") == 4; }));
    ASSERT_TRUE(WaitForRows(3));
    WaitQuiet();
    const std::vector<std::string> rows = RowIds();
    EXPECT_EQ(rows.front() == "c2" || rows.front() == "c3", true);
    EXPECT_EQ(rows.back(), "c1");
    EXPECT_EQ(home->GetPaging().lastPage, 1);
    EXPECT_TRUE(home->GetPaging().HasNext());
}

TEST_F(NewsHome, ARequestedColumnThatIsNotATabFallsBackToRecommend) {
    vqNewsVqzoHomeScene* home = Open("vqapp://x?columnid=77");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(2));
    WaitQuiet();
    EXPECT_EQ(home->GetRequestedColumnId(), vqNewsVqzoHomeScene::kRecommendView);
    EXPECT_EQ(news.CountOf("GetInformationList"), 0u);
}

TEST_F(NewsHome, OpeningAnArticleFetchesItsTextMarksItReadAndShowsTheDetails) {
    news.ReplyFor("GetInformationInfo", "r5", Article("r5", 31, 100, R"(,"deletestate":2)"));
    news.Reply("GetInformationText", R"({"result":0,"data":"{\"list\":[]}"})");
    vqNewsVqzoHomeScene* home = Open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(2));
    WaitQuiet();

    // The counts are in before the reader taps.
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* stat =
            dynamic_cast<CLCText*>(FindChildAs<CLCBase>(home->FindArticleRow("r9"), "Label_34_0_0_1_2_3_0"));
        return stat && !stat->text.empty();
    }));
    tap(home->FindArticleRow("r5"));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_news_have_delete");
    EXPECT_EQ(news.CountOf("GetInformationText"), 0u);

    tap(home->FindArticleRow("r9"));
    ASSERT_TRUE(harness.stepUntil([&] { return !screens.opened.empty(); }));
    EXPECT_EQ(screens.opened, (std::vector<std::string>{R"(read r9 {"list":[]} 13)"}));
    EXPECT_TRUE(home->isRead("r9"));
    EXPECT_FALSE(home->isRead("r5"));
    EXPECT_EQ(vqNewsReadList::ForSession()->Ids(), (std::vector<std::string>{"r9"}));
}

// An article the platform keeps no text for says so when tapped, and stays unread.
TEST_F(NewsHome, AnArticleWithoutTextSaysSoAndStaysUnread) {
    news.Reply("GetInformationText", R"({"result":0,"data":""})");
    vqNewsVqzoHomeScene* home = Open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(2));
    WaitQuiet();
    tap(home->FindArticleRow("r9"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_news_no_text");
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_TRUE(screens.opened.empty());
    EXPECT_FALSE(home->isRead("r9"));
}

// From six columns on, the more button opens the picker, whose boxes wrap into rows and select a column.
TEST_F(NewsHome, SixColumnsOpenThePickerWhichSelectsAColumn) {
    // The buttons' click guard lets the same button fire again once its interval has passed.
    UiTestClock clock;
    news.Reply("GetColumnList", SixColumns(37));
    news.Reply("GetInformationList", R"({"total":0,"data":[]})");
    vqNewsVqzoHomeScene* home = Open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(2));
    WaitQuiet();
    ASSERT_TRUE(named("Button_7")->isVisible());
    // A tap on the body between the boxes keeps the picker; one on the shade above it closes it.
    tap("Button_7");
    CCNode* picker = named("Panel_216");
    ASSERT_NE(picker, nullptr);
    harness.tap(named("Panel_217", picker)->convertToWorldSpace(cocos2d::CCPoint(5, 5)));
    harness.steps(2);
    ASSERT_EQ(named("Panel_216"), picker);
    // Eight boxes (recommend and seven columns) need more than one row.
    std::vector<float> rows;
    CCNode* body = named("Panel_217", picker);
    CCObject* item = nullptr;
    CCARRAY_FOREACH(body->getChildren(), item) {
        auto* box = dynamic_cast<CLCBase*>(item);
        if (box && box->name == "CheckBox_79" && box->isVisible())
            rows.push_back(box->getPositionY());
    }
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_GT(std::set<float>(rows.begin(), rows.end()).size(), 1u);

    CLCBase* last = nullptr;
    CCARRAY_FOREACH(body->getChildren(), item) {
        auto* box = dynamic_cast<CLCBase*>(item);
        if (box && box->name == "CheckBox_79" && box->isVisible())
            last = box;
    }
    tap(last);
    EXPECT_EQ(named("Panel_216"), nullptr);
    EXPECT_EQ(home->GetRequestedColumnId(), 37);
    EXPECT_NEAR(TabPlace("C37").second, TabViewWidth(), 1) << "the chosen column's tab is scrolled into view";
    ASSERT_TRUE(harness.stepUntil([&] { return news.CountOf("GetInformationList") == 1; }));
    WaitQuiet();

    clock.advance(CLCButton::kClickIntervalMs + 1);
    tap("Button_7");
    picker = named("Panel_216");
    ASSERT_NE(picker, nullptr);
    const cocos2d::CCSize& whole = picker->getContentSize();
    harness.tap(picker->convertToWorldSpace(cocos2d::CCPoint(whole.width / 2, whole.height / 4)));
    harness.steps(2);
    EXPECT_EQ(named("Panel_216"), nullptr);
    EXPECT_EQ(news.CountOf("GetInformationList"), 1u);
}

// Every name of the picker, short or long, stands in the middle of its box.
TEST_F(NewsHome, ThePickersNamesStandInTheMiddleOfTheirBoxes) {
    news.Reply("GetColumnList", R"({"result":0,"data":[{"columnid":31,"name":"A"},)"
                                R"({"columnid":32,"name":"Campus life"},{"columnid":33,"name":"Sports"},)"
                                R"({"columnid":34,"name":"Music"},{"columnid":35,"name":"Library"},)"
                                R"({"columnid":36,"name":"Parents"}]})");
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitForRows(2));
    WaitQuiet();
    tap("Button_7");
    CCNode* body = named("Panel_217", named("Panel_216"));
    ASSERT_NE(body, nullptr);
    CCObject* item = nullptr;
    std::vector<std::string> names;
    CCARRAY_FOREACH(body->getChildren(), item) {
        auto* box = dynamic_cast<CLCBase*>(item);
        if (!box || box->name != "CheckBox_79" || !box->isVisible())
            continue;
        auto* label = dynamic_cast<CLCText*>(box->FindByName("Label_80"));
        ASSERT_NE(label, nullptr);
        names.push_back(label->text);
        const cocos2d::CCRect shown = label->boundingBox();
        const cocos2d::CCSize whole = box->getContentSize();
        EXPECT_NEAR(shown.getMidX(), whole.width / 2, 1) << label->text;
        EXPECT_NEAR(shown.getMidY(), whole.height / 2, 1) << label->text;
        EXPECT_GE(shown.getMinX(), 0) << label->text;
        EXPECT_LE(shown.getMaxX(), whole.width) << label->text;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Recommended", "A", "Campus life", "Sports", "Music",
                                               "Library", "Parents"}));
}

// A home opened on a column shows that column's tab: at the bar's start, or, near the end of the bar, with
// the last tab at the bar's end; tabs that all fit stay where they start.
TEST_F(NewsHome, TheSelectedTabIsScrolledIntoTheBar) {
    news.Reply("GetInformationList", R"({"total":0,"data":[]})");
    struct Case {
        int lastColumn;
        const char* uri;
        const char* tab;
        const char* atStart;
        bool atEnd;
    } cases[] = {
        {37, "vqapp://x?columnid=37", "C37", nullptr, true},
        {37, "vqapp://x?columnid=32", "C32", "C32", false},
        {37, "vqapp://x", "Recommended", "Recommended", false},
        {32, "vqapp://x?columnid=32", "C32", "Recommended", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri + std::string(" of ") + std::to_string(c.lastColumn - 30) + " columns");
        news.Reply("GetColumnList", SixColumns(c.lastColumn));
        vqNewsVqzoHomeScene* home = Open(c.uri);
        ASSERT_NE(home, nullptr);
        const size_t tabs = static_cast<size_t>(c.lastColumn - 30) + 1;
        ASSERT_TRUE(harness.stepUntil([&] { return TabTitles().size() == tabs; }));
        const bool wide = List("ListView_38")->getContentSize().width > TabViewWidth() + 100;
        ASSERT_EQ(wide, c.lastColumn == 37) << "seven columns need more room than the bar has, two do not";
        const auto [left, right] = TabPlace(c.tab);
        EXPECT_GE(left, -1);
        EXPECT_LE(right, TabViewWidth() + 1);
        if (c.atEnd) {
            EXPECT_NEAR(right, TabViewWidth(), 1);
        }
        if (c.atStart) {
            EXPECT_NEAR(TabPlace(c.atStart).first, 0, 1);
        }
        WaitQuiet();
        harness.director().popScene();
        EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
    }
}

// The picker's order button opens the column order; what it stores the tabs show on return.
TEST_F(NewsHome, TheTabsFollowTheOrderStoredOnTheColumnOrderScreen) {
    UiTestClock clock;
    news.Reply("GetColumnList", SixColumns());
    vqNewsVqzoHomeScene* home = Open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(2));
    WaitQuiet();
    tap("Button_7");
    tap("Button_220_0");
    EXPECT_EQ(named("Panel_216"), nullptr);
    auto* order = dynamic_cast<CLCListView*>(named("ListView_45"));
    ASSERT_NE(order, nullptr);
    const std::vector<CLCBase*> rows = ListRows(order->listView);
    ASSERT_EQ(rows.size(), 6u);
    longPressDrag(clock, {centreOf(rows.back()), centreOf(rows.front())});
    clock.advance(1000);
    tap("Button_22");
    ASSERT_EQ(harness.director().getRunningScene()->getUserObject(), home);
    EXPECT_EQ(TabTitles(),
              (std::vector<std::string>{"Recommended", "C36", "C32", "C33", "C34", "C35", "C31"}));
}

// Back from another screen: articles deleted meanwhile leave the list and do not open, and an auditor's
// badge is asked again.
TEST_F(NewsHome, OnReturnDeletedArticlesGoAndTheAuditBadgeIsAskedAgain) {
    session.powers[vqNewsVqzoHomeScene::kAppId] = {{0}, {}};
    news.Reply("GetStatAudit", R"({"result":0,"data":{"auditcount":2}})");
    vqNewsVqzoHomeScene* home = Open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(2));
    ASSERT_TRUE(harness.stepUntil([&] { return named("Image_39")->isVisible(); }));
    EXPECT_TRUE(home->HoldsAuditRight());
    EXPECT_TRUE(named("Button_22")->isVisible());
    WaitQuiet();

    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    home->deletedIds.push_back("r5");
    news.Reply("GetStatAudit", R"({"result":0,"data":{"auditcount":0}})");
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"r9"}));
    EXPECT_EQ(home->FindArticle("r5")->deletestate, 1);
    ASSERT_TRUE(harness.stepUntil([&] { return news.CountOf("GetStatAudit") == 2; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !named("Image_39")->isVisible(); }));
}

// Adverts stand before articles 3 and 9 of a column, each followed by its separator, whatever order the
// articles arrive in; the zone takes the style of the article titles.
TEST_F(NewsHome, AdvertsComeBeforeTheThirdAndNinthArticleOfAColumn) {
    RecordingAds ads;
    ScopedService<vqAdServices> adsRegistered{ads};
    ads.slotPlaces = {{0, 0}, {1, 0}};
    ads.zone = 7;
    std::string ids;
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        const std::string id = "a" + std::to_string(i);
        ids += std::string(i ? "," : "") + "\"" + id + "\"";
        news.ReplyFor("GetInformationInfo", id, Article(id, 31, 1000 - i));
        if (i == 3 || i == 9) {
            expected.push_back(vqNewsAdRows::kAdRowName);
            expected.push_back(vqNewsAdRows::kSeparatorRowName);
        }
        expected.push_back(id);
    }
    news.Reply("GetInformationList", R"({"total":10,"data":[)" + ids + "]}");
    vqNewsVqzoHomeScene* home = Open("vqapp://x?columnid=31");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(expected.size()));
    WaitQuiet();
    EXPECT_EQ(RowIds(), expected);
    EXPECT_EQ(home->GetAds().Placed(), 2);
    ASSERT_EQ(ads.slotsAsked.size(), 2u);
    for (const std::vector<int>& slot : ads.slotsAsked) {
        EXPECT_EQ(slot[0], vqNewsVqzoHomeScene::kAppId);
        EXPECT_EQ(slot[1], 31);
    }
    vqJson style;
    ASSERT_TRUE(style.parse(ads.zoneStyles[7].c_str()));
    EXPECT_GT(style.getChildFloat("content", "fontsize", 0), 0);
    // The one-picture template's picture frame starts 40 in and its title 30 right of the picture.
    EXPECT_FLOAT_EQ(style.getChildFloat("image_text", "image_margin_left", -1), 40);
    EXPECT_FLOAT_EQ(style.getChildFloat("image_text", "image_text_gap", -1), 30);

    // Back to the recommend view: its own plan, no advert among two articles.
    tap(ListRows(List("ListView_38")).front());
    ASSERT_TRUE(harness.stepUntil([&] { return RowIds() == std::vector<std::string>{"r9", "r5"}; }));
    WaitQuiet();
    EXPECT_EQ(home->GetAds().Placed(), 0);
}

// After its counts each article asks the label service for its author's labels; the first label's
// picture stands beside the statistics line of every row of that author.
TEST_F(NewsHome, AuthorsLabelPicturesStandBesideTheStatistics) {
    FakeHttpServer labels;
    const std::string picture = labels.baseUrl() + "/l77.png";
    labels.on("GET", "/User/Labels", [picture](const RecordedRequest& request) {
        if (request.queryValue("userId") == "78")
            return jsonReply(R"({"result":0,"data":[{"userId":78,"label":[]}]})");
        return jsonReply(R"({"result":0,"data":[{"userId":77,"label":[{"imgUrl":")" + picture + R"("}]}]})");
    });
    labels.on("GET", "/l77.png", jsonReply("", 404));
    app.GetShareSettings()->setChildString("setting", "UserLabelServer", labels.baseUrl().c_str());
    news.ReplyFor("GetInformationInfo", "r5", Article("r5", 31, 100, R"(,"creator":78)"));
    news.ReplyFor("GetInformationInfo", "r9", Article("r9", 32, 200, R"(,"creator":77)"));
    vqNewsVqzoHomeScene* home = Open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(2));
    ASSERT_TRUE(harness.stepUntil([&] { return !home->FindArticle("r9")->labelimage.empty(); }));
    ASSERT_TRUE(harness.stepUntil([&] { return labels.requestsTo("/User/Labels").size() == 2; }));
    WaitQuiet();
    std::set<std::string> asked;
    for (const RecordedRequest& request : labels.requestsTo("/User/Labels"))
        asked.insert(request.queryValue("appId") + " " + request.queryValue("userId"));
    EXPECT_EQ(asked, (std::set<std::string>{"1104 77", "1104 78"}));
    EXPECT_EQ(home->FindArticle("r9")->labelimage, picture);
    EXPECT_EQ(home->FindArticle("r5")->labelimage, "");
    auto labelNodes = [&](const char* id) {
        std::vector<CDownloadImageNode*> nodes;
        CLCBase* stat = FindChildAs<CLCBase>(home->FindArticleRow(id), "Label_34_0_0_1_2_3_0");
        CCObject* item = nullptr;
        CCARRAY_FOREACH(stat->getParent()->getChildren(), item) {
            auto* node = dynamic_cast<CDownloadImageNode*>(item);
            if (node && node->getZOrder() == 1000)
                nodes.push_back(node);
        }
        return nodes;
    };
    const std::vector<CDownloadImageNode*> shown = labelNodes("r9");
    ASSERT_EQ(shown.size(), 1u);
    const cocos2d::CCSize size = shown[0]->getContentSize();
    EXPECT_FLOAT_EQ(size.width, 3.5f * size.height);
    EXPECT_GT(size.height, 0);
    // The recommend view hides the time: the label takes its place, on the statistics line's height.
    CLCBase* row = home->FindArticleRow("r9");
    EXPECT_FALSE(FindChildAs<CLCBase>(row, "Label_time")->isVisible());
    EXPECT_FLOAT_EQ(shown[0]->getPositionX(), FindChildAs<CLCBase>(row, "Label_time")->getPositionX());
    EXPECT_FLOAT_EQ(shown[0]->getPositionY(),
                    FindChildAs<CLCBase>(row, "Label_34_0_0_1_2_3_0")->getPositionY());
    EXPECT_TRUE(labelNodes("r5").empty());
    // The picture's download ends before the portal goes.
    EXPECT_TRUE(harness.stepUntil([&] { return shown[0]->GetLastState() >= CBackgroundTask::kDone; }));
}

// The carousel row leads the list, moves on every 5 seconds, and a tap runs the shown item's link with a
// banner's limits.
TEST_F(NewsHome, TheCarouselMovesOnAndOpensItsLinkAsABanner) {
    RecordingShell shell;
    ScopedService<vqShellServices> shellRegistered{shell};
    news.Reply("GetCarouselImages",
               R"({"result":0,"data":"{\"ScrollImage\":[{\"img\":\"\",\"text\":\"First\",)"
               R"(\"url\":\"vqapp://a\"},{\"img\":\"\",\"text\":\"Second\",\"url\":\"\"}]}"})");
    vqNewsVqzoHomeScene* home = Open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(WaitForRows(3));
    WaitQuiet();
    auto caption = [&] {
        CLCBase* first = ListRows(List("ListView_43")).front();
        auto* label = dynamic_cast<CLCText*>(FindChildAs<CLCBase>(first, "Label_83"));
        return label ? label->text : std::string("?");
    };
    EXPECT_EQ(RowIds().front(), "Panel_81");
    // From one change of picture on, the next comes 5 seconds later.
    const std::string before = caption();
    int frames = 0;
    while (caption() == before && frames++ < 60)
        harness.step(0.1f);
    const std::string shown = caption();
    EXPECT_NE(shown, before);
    harness.steps(48, 0.1f);
    EXPECT_EQ(caption(), shown);
    harness.steps(3, 0.1f);
    EXPECT_EQ(caption(), before);

    tap(ListRows(List("ListView_43")).front());
    EXPECT_EQ(shell.uris, (std::vector<std::string>{caption() == "First" ? "vqapp://a" : ""}));
    EXPECT_EQ(shell.uriOrigins, (std::vector<vqUriOrigin>{vqUriOrigin::Banner}));
}

// A carousel at rest between two pictures keeps nothing running: the loop may sleep until the next picture,
// and runs each frame only while one fades in (also after a swipe).
TEST_F(NewsHome, TheCarouselLetsTheLoopRestBetweenPictures) {
    CLCBase* row = OpenOnCarouselOf({"First", "Second"});
    ASSERT_NE(row, nullptr);
    auto caption = [&] { return dynamic_cast<CLCText*>(FindChildAs<CLCBase>(row, "Label_83"))->text; };
    cocos2d::CCDirector& director = harness.director();
    const std::string first = caption();
    ASSERT_TRUE(harness.stepUntil([&] { return caption() != first; }));
    EXPECT_EQ(director.getIdleSeconds(), 0) << "the new picture fades in";
    harness.steps(5, 0.1f);
    // Other timers (the application's, the download workers') wake it sooner; the carousel keeps it awake
    // no longer.
    EXPECT_TRUE(harness.mayRest()) << "nothing moves until the next picture";

    const cocos2d::CCPoint middle = centreOf(row);
    harness.touchBegin(middle);
    harness.touchMove(cocos2d::CCPoint(middle.x - 200, middle.y));
    harness.touchEnd(cocos2d::CCPoint(middle.x - 200, middle.y));
    harness.step();
    EXPECT_EQ(caption(), first);
    EXPECT_EQ(director.getIdleSeconds(), 0) << "the swiped-to picture fades in";
}

// A carousel of one item shows it again every 5 seconds: its picture stays as it is, with nothing fading
// in over it, so the loop keeps resting.
TEST_F(NewsHome, ACarouselOfOneItemKeepsItsPictureWithoutFadingItInAgain) {
    CLCBase* row = OpenOnCarouselOf({"Only"});
    ASSERT_NE(row, nullptr);
    auto pictures = [&] {
        std::vector<CDownloadImageNode*> nodes;
        CCObject* item = nullptr;
        CCARRAY_FOREACH(FindChildAs<CLCBase>(row, "Image_15")->getParent()->getChildren(), item) {
            if (auto* node = dynamic_cast<CDownloadImageNode*>(item))
                nodes.push_back(node);
        }
        return nodes;
    };
    const std::vector<CDownloadImageNode*> before = pictures();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0]->GetOpacity(), 255);
    harness.steps(60, 0.1f);  // past the moment the next item comes
    EXPECT_EQ(pictures(), before);
    EXPECT_EQ(before[0]->GetOpacity(), 255);
    EXPECT_TRUE(harness.mayRest()) << "nothing fades in";
}

// Sideways swipes beyond 50 design pixels step through the pictures, wrapping at both ends; shorter or
// upright drags change nothing. Each new picture fades in over 0.4 seconds and the dots follow.
TEST_F(NewsHome, TheCarouselFollowsSwipesAndFadesItsPictures) {
    CLCBase* row = OpenOnCarouselOf({"First", "Second", "Third"});
    ASSERT_NE(row, nullptr);
    auto caption = [&] { return dynamic_cast<CLCText*>(FindChildAs<CLCBase>(row, "Label_83"))->text; };
    auto currentDot = [&] {
        int index = -1, count = 0;
        CCObject* item = nullptr;
        CCARRAY_FOREACH(named("Panel_49", row)->getChildren(), item) {
            auto* dot = dynamic_cast<CLCBase*>(item);
            if (!dot || !dot->isVisible())
                continue;
            if (dot->name == "Image_51")
                index = count;
            ++count;
        }
        return std::to_string(index) + "/" + std::to_string(count);
    };
    const cocos2d::CCPoint middle = centreOf(row);
    auto swipe = [&](float dx, float dy) {
        harness.touchBegin(middle);
        harness.touchMove(cocos2d::CCPoint(middle.x - dx, middle.y - dy));
        harness.touchEnd(cocos2d::CCPoint(middle.x - dx, middle.y - dy));
        harness.steps(2);
        List("ListView_43")->setContentOffset(List("ListView_43")->minContainerOffset());
        harness.step();
    };
    // Waiting for the replies took frames of its own: from the first item on, every step is counted here.
    for (int i = 0; i < 3 && caption() != "First"; ++i)
        swipe(200, 0);
    ASSERT_EQ(caption(), "First");
    EXPECT_EQ(currentDot(), "0/3");

    struct Case {
        float dx, dy;
        const char* shown;
    } cases[] = {
        {-200, 0, "Third"},                      // to the right from the first: the last
        {200, 0, "First"},                       // to the left from the last: the first
        {200, 10, "Second"}, {50, 0, "Second"},  // exactly the distance is not a swipe
        {0, 200, "Second"},                      // upright
        {200, 60, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        swipe(c.dx, c.dy);
        EXPECT_EQ(caption(), c.shown);
    }
    EXPECT_EQ(currentDot(), "1/3");

    // The swipe started the clock again: the next picture comes 5 seconds later and fades in.
    harness.steps(45, 0.1f);
    EXPECT_EQ(caption(), "Second");
    harness.steps(6, 0.1f);
    EXPECT_EQ(caption(), "Third");
    std::vector<CDownloadImageNode*> pictures;
    CCObject* item = nullptr;
    CCARRAY_FOREACH(row->getChildren(), item) {
        if (auto* picture = dynamic_cast<CDownloadImageNode*>(item))
            pictures.push_back(picture);
    }
    ASSERT_EQ(pictures.size(), 2u);
    CDownloadImageNode* front = pictures[0]->getZOrder() == 1 ? pictures[0] : pictures[1];
    EXPECT_LT(front->GetOpacity(), 255);
    harness.steps(5, 0.1f);
    EXPECT_EQ(front->GetOpacity(), 255);
}

}  // namespace
