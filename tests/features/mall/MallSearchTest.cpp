#include "GoodsMallFixture.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "features/mall/goods/vqMallSearchHistory.h"
#include "features/mall/goods/vqMallSearchResultScene.h"
#include "features/mall/goods/vqMallSearchScene.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace goods_test {
namespace {

class MallSearch : public GoodsMallFixture {
protected:
    void SetUp() override {
        GoodsMallFixture::SetUp();
        mall.on("GET", "/mall/MallConfig/GetSearchDefaultKey", vqtest::jsonReply(R"({"result":0,"data":"pens"})"));
        mall.on("POST", "/mall/Product/SearchProduct", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    }
    vqMallSearchScene* openSearch() {
        vqMallSearchScene* search = push(vqMallSearchScene::create());
        harness.stepUntil([&] { return !search->GetDefaultKey().empty(); });
        return search;
    }
    // The history as the settings document on disk holds it, read back from the file.
    std::vector<std::string> savedHistory(bool* temporaryLeft = nullptr) {
        vqJson* settings = vqApp::GetUserSettings();
        vqJson onDisk;
        std::ifstream file(settings ? settings->getPath() : std::string());
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        if (settings && text.find("mall_search_history") == std::string::npos)
            return {};
        if (!settings || !onDisk.parse(text.c_str()))
            return {"(unreadable)"};
        if (temporaryLeft)
            *temporaryLeft = onDisk.getArray("mall_search_history1") != nullptr;
        return vqMallSearchHistory::Read(&onDisk);
    }
    void search(vqMallSearchScene* screen, const std::string& text) {
        screen->GetInput()->SetPlainText(text);
        screen->runSearch();
        harness.steps(2);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    static std::vector<std::string> Keywords(int first, int count) {
        std::vector<std::string> words;
        for (int i = first; i < first + count; ++i)
            words.push_back("word" + std::to_string(i));
        return words;
    }
};

TEST_F(MallSearch, TheHistoryKeepsTheLastTenNewKeywordsOldestFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::string typed;
        std::vector<std::string> after;
        std::string searched;
    };
    const Case cases[] = {
        {"a new keyword is added last", {"a", "b"}, "c", {"a", "b", "c"}, "c"},
        {"the eleventh drops the oldest", Keywords(1, 10), "word11", Keywords(2, 10), "word11"},
        {"a held keyword changes nothing", {"a", "b"}, "a", {"a", "b"}, "a"},
        {"an empty input searches the default keyword", {"a"}, "", {"a"}, "pens"},
        {"blanks stay as typed", {}, " pen ", {" pen "}, " pen "},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(vqMallSearchHistory::Save(c.before)) << c.what;
        vqMallSearchScene* screen = openSearch();
        ASSERT_TRUE(screen) << c.what;
        EXPECT_EQ(screen->GetHistory(), c.before) << c.what;
        const size_t sent = mall.requestsTo("/mall/Product/SearchProduct").size();
        screen->GetInput()->SetPlainText(c.typed);
        screen->runSearch();
        harness.steps(2);
        auto* results = dynamic_cast<vqMallSearchResultScene*>(CEasyScene::GetCurrentScene());
        ASSERT_TRUE(results) << c.what;
        EXPECT_EQ(results->keyword, c.searched) << c.what;
        EXPECT_TRUE(asked("/mall/Product/SearchProduct", sent + 1));
        bool temporary = true;
        EXPECT_EQ(savedHistory(&temporary), c.after) << c.what;
        EXPECT_FALSE(temporary) << c.what;
        EXPECT_EQ(screen->GetHistory(), c.after) << c.what;
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(MallSearch, AHistoryThatIsNoListOfTextsIsEmptyAndRewritten) {
    for (const char* member : {R"("words")", R"([1,2])", R"(["a",3])", R"({"a":1})"}) {
        vqJson* settings = vqApp::GetUserSettings();
        ASSERT_TRUE(settings);
        vqJson value;
        ASSERT_TRUE(value.parse((std::string(R"({"mall_search_history":)") + member + "}").c_str()));
        settings->remove("mall_search_history", true);
        ASSERT_TRUE(settings->moveNodesFrom(nullptr, &value));
        ASSERT_TRUE(vqApp::SaveUserSettings());
        vqMallSearchScene* screen = openSearch();
        EXPECT_TRUE(screen->GetHistory().empty()) << member;
        search(screen, "ink");
        EXPECT_EQ(savedHistory(), (std::vector<std::string>{"ink"})) << member;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(MallSearch, ClearingRemovesTheHistoryFromTheSettings) {
    ASSERT_TRUE(vqMallSearchHistory::Save({"a", "b"}));
    vqMallSearchScene* screen = openSearch();
    EXPECT_EQ(screen->GetList()->GetNodeAt(0) != nullptr, true) << "the tags show";
    screen->clearHistory(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    EXPECT_TRUE(screen->GetHistory().empty());
    EXPECT_EQ(savedHistory(), std::vector<std::string>{});
    EXPECT_EQ(vqApp::GetUserSettings()->getArray("mall_search_history"), nullptr);
    EXPECT_EQ(screen->GetList()->GetNodeAt(0), nullptr);
}

TEST_F(MallSearch, ALongDefaultKeywordIsCutForThePlaceholder) {
    mall.on("GET", "/mall/MallConfig/GetSearchDefaultKey",
            vqtest::jsonReply(R"({"result":0,"data":")" + std::string(1 << 20, 'k') + R"("})"));
    vqMallSearchScene* screen = openSearch();
    EXPECT_EQ(screen->GetDefaultKey(), std::string(vqMallSearchScene::kMaxDefaultKey, 'k'));
}

class MallResults : public GoodsMallFixture {
protected:
    vqMallSearchResultScene* open() {
        cocos2d::CCScene* scene = vqMallSearchResultScene::scene("pen");
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        return static_cast<vqMallSearchResultScene*>(scene->getUserData());
    }
    std::unique_ptr<vqJson> lastBody() {
        auto body = std::make_unique<vqJson>();
        const auto sent = mall.requestsTo("/mall/Product/SearchProduct");
        if (!sent.empty())
            body->parse(sent.back().body.c_str());
        return body;
    }
    std::string arrow(const char* tab) {
        auto* image = dynamic_cast<CLCImage*>(named("Image_29_0", named(tab)));
        if (!image || !image->isVisible())
            return "hidden";
        return image->path.substr(image->path.rfind('/') + 1);
    }
};

// Each tab tap reloads page 1; the current tab again turns the order round.
TEST_F(MallResults, TheSortTabsChooseTheFieldAndTheOrder) {
    mall.on("POST", "/mall/Product/SearchProduct", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    vqMallSearchResultScene* results = open();
    ASSERT_TRUE(asked("/mall/Product/SearchProduct", 1));
    EXPECT_EQ(lastBody()->getInt("SearchOrderType", 0), 1);
    EXPECT_STREQ(lastBody()->getString("KeyWord", ""), "pen");
    EXPECT_EQ(arrow("Panel_27"), "paixun06.png");
    struct Step {
        const char* tab;
        int field;
        int type;
        const char* arrowShown;
    };
    const Step steps[] = {
        {"Panel_27", 0, 1, "paixun05.png"},
        {"Panel_27", 0, 2, "paixun06.png"},
        {"Panel_27_0_1", 2, 2, "paixun06.png"},
        {"Panel_27_0_1", 2, 1, "paixun05.png"},
        {"Panel_27_0", 1, 2, "paixun06.png"},
    };
    size_t sent = 1;
    for (const Step& step : steps) {
        results->onSortTapped(dynamic_cast<CLCBase*>(named(step.tab)));
        ASSERT_TRUE(asked("/mall/Product/SearchProduct", ++sent)) << step.tab;
        const std::unique_ptr<vqJson> body = lastBody();
        EXPECT_EQ(body->getInt("SearchOrderField", -1), step.field) << step.tab;
        EXPECT_EQ(body->getInt("SearchOrderType", -1), step.type) << step.tab;
        EXPECT_EQ(body->getInt("PageIndex", -1), 1) << step.tab;
        EXPECT_EQ(arrow(step.tab), step.arrowShown) << step.tab;
    }
    EXPECT_EQ(arrow("Panel_27"), "hidden");
}

// Six products keep paging on; an empty page switches it off. A product without SKUs has empty price and
// sales labels and no strike-through.
TEST_F(MallResults, ResultsPageOnUntilAShortPage) {
    mall.on("POST", "/mall/Product/SearchProduct", [](const vqtest::RecordedRequest& request) {
        vqJson body;
        body.parse(request.body.c_str());
        const bool first = body.getInt("PageIndex", 0) == 1;
        return vqtest::jsonReply(first ? R"({"result":0,"data":)" + Products(1, 5).substr(0, Products(1, 5).size() - 1) +
                                             R"(,{"Id":9,"ProductName":"Bare"}]})"
                                       : R"({"result":0})");
    });
    vqMallSearchResultScene* results = open();
    ASSERT_TRUE(harness.stepUntil([&] { return results->GetProducts().size() == 6; }));
    EXPECT_TRUE(results->IsPaging());
    results->onListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(asked("/mall/Product/SearchProduct", 2));
    ASSERT_TRUE(harness.stepUntil([&] { return !results->IsPaging(); }));
    EXPECT_EQ(results->GetProducts().size(), 6u);
    CLCBase* bare = nullptr;
    for (int i = 0; results->GetList()->GetNodeAt(i); ++i)
        if (auto* row = dynamic_cast<CLCBase*>(results->GetList()->GetNodeAt(i)); row && row->layoutSubOrder == 9)
            bare = row;
    ASSERT_TRUE(bare);
    EXPECT_EQ(shown(bare, "Label_66_0"), "");
    EXPECT_EQ(shown(bare, "Label_66"), "");
    EXPECT_FALSE(bare->FindByName("Panel_67")->isVisible());
}

// A page of the sort that was left arrives after the new sort began: it is dropped, and the new sort's
// first page is the one counted and shown.
TEST_F(MallResults, APageOfASortLeftBehindIsDropped) {
    mall.on("POST", "/mall/Product/SearchProduct", [](const vqtest::RecordedRequest& request) {
        vqJson body;
        body.parse(request.body.c_str());
        return vqtest::jsonReply(R"({"result":0,"data":)" +
                                 Products(body.getInt("SearchOrderField", 0) == 2 ? 50 : 10, 2) + "}");
    });
    vqMallSearchResultScene* results = open();
    results->onSortTapped(dynamic_cast<CLCBase*>(named("Panel_27_0_1")));
    ASSERT_TRUE(asked("/mall/Product/SearchProduct", 2));
    ASSERT_TRUE(harness.stepUntil([&] { return !results->GetProducts().empty(); }));
    harness.steps(10);
    ASSERT_EQ(results->GetProducts().size(), 2u);
    EXPECT_EQ(results->GetProducts()[0].Id, 50);
    EXPECT_EQ(results->GetPagesLoaded(), 1);
    results->applyFilter(10, 100);
    ASSERT_TRUE(asked("/mall/Product/SearchProduct", 3));
    EXPECT_EQ(lastBody()->getInt("CategoryId", 0), 10);
    EXPECT_EQ(lastBody()->getInt("BrandId", 0), 100);
    EXPECT_EQ(lastBody()->getInt("PageIndex", 0), 1);
}

}  // namespace
}  // namespace goods_test
