#include "engine/core/CCArray.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/news/public/vqNewsVqzoLayout.h"
#include "testing/RecordingAds.h"
#include "testing/ScopedService.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsServiceFake.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

// The home page's side: every answer, with the names of the cells ("ad" for an advert).
class RecordingOwner : public vqNewsVqzoLayoutOwner {
public:
    bool OnNewsPage(int status, cocos2d::CCArray* cells, int) override {
        statuses.push_back(status);
        pages.emplace_back();
        for (unsigned i = 0; cells && i < cells->count(); ++i) {
            CLCBase* cell = CLCBase::AsControl(static_cast<cocos2d::CCNode*>(cells->objectAtIndex(i)));
            pages.back().push_back(cell && !cell->name.empty() ? cell->name : "ad");
            if (cell) {
                cell->retain();
                held.push_back(cell);
            }
        }
        return true;
    }
    ~RecordingOwner() override {
        for (CLCBase* cell : held)
            cell->release();
    }
    // The newest cell of the article.
    CLCBase* Cell(const std::string& name) const {
        for (auto cell = held.rbegin(); cell != held.rend(); ++cell)
            if ((*cell)->name == name)
                return *cell;
        return nullptr;
    }
    std::vector<int> statuses;
    std::vector<std::vector<std::string>> pages;
    std::vector<CLCBase*> held;
};

std::string Article(const std::string& id) {
    return R"({"result":0,"data":{"informationid":")" + id + R"(","columnid":31,"title":"Title )" + id +
           R"(","updatetime":100}})";
}

// A page of the ids, each of whose articles the service has.
std::string Page(NewsServiceFake& news, const std::vector<std::string>& ids) {
    std::string list;
    for (const std::string& id : ids) {
        news.ReplyFor("GetInformationInfo", id, Article(id));
        list += (list.empty() ? "\"" : ",\"") + id + "\"";
    }
    return R"({"result":0,"total":40,"data":[)" + list + "]}";
}

std::vector<std::string> Ids(const std::string& prefix, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(prefix + std::to_string(i));
    return ids;
}

class NewsHomeBlock : public NewsFixture {
protected:
    void TearDown() override {
        for (vqNewsVqzoLayout* block : blocks)
            block->release();
        server.stop();
    }
    // The block of the column, held as the home page holds it.
    vqNewsVqzoLayout* Make(int columnId) {
        vqNewsVqzoLayout* block = vqNewsVqzoLayout::create(columnId, &owner);
        if (block) {
            block->retain();
            blocks.push_back(block);
        }
        return block;
    }
    // Loads the page and waits for its one answer.
    bool Load(vqNewsVqzoLayout* block, int page) {
        const size_t before = owner.statuses.size();
        block->LoadPage(page, 0);
        return harness.stepUntil([&] { return owner.statuses.size() == before + 1; });
    }
    cocos2d::ccColor3B TitleColour(const std::string& id) {
        auto* title = FindChildAs<CLCText>(owner.Cell(id), "Label_34");
        return title ? title->textColor : cocos2d::ccc3(0, 0, 0);
    }

    NewsServiceFake news{server};
    RecordingOwner owner;
    std::vector<vqNewsVqzoLayout*> blocks;
};

// The owner hears once per page: the cells of the articles that came back in the page's order, an empty
// column, or a failure.
TEST_F(NewsHomeBlock, EveryPageIsAnsweredOnceWithTheArticlesThatCameBack) {
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::string> failing;
        int status;
        std::vector<std::string> cells;
    } cases[] = {
        {"one article fails", R"({"result":0,"total":3,"data":["a1","a2","a3"]})", {"a2"}, 1, {"a1", "a3"}},
        {"all articles fail", R"({"result":0,"total":2,"data":["a1","a2"]})", {"a1", "a2"}, 1, {}},
        {"empty column", R"({"result":0,"total":0,"data":[]})", {}, 2, {}},
        {"ids not listed", R"({"result":0,"total":5})", {}, 0, {}},
        {"unreadable", "not json", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* id : {"a1", "a2", "a3"})
            news.ReplyFor("GetInformationInfo", id, Article(id));
        for (const std::string& id : c.failing)
            news.ReplyFor("GetInformationInfo", id, R"({"result":0})");
        news.Reply("GetInformationList", c.list);
        owner.statuses.clear();
        owner.pages.clear();
        vqNewsVqzoLayout* block = Make(31);
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(Load(block, 0));
        harness.steps(2);
        EXPECT_EQ(owner.statuses, std::vector<int>{c.status});
        EXPECT_EQ(owner.pages.back(), c.cells);
    }
}

// A column whose feed zone starts at 3 every 4 has adverts after the 2nd, 6th, 10th, 14th ... article of
// the block, across pages; a zone starting at 0 has none.
TEST_F(NewsHomeBlock, AdvertsFollowTheColumnsFeedZoneAcrossPages) {
    RecordingAds ads;
    ScopedService<vqAdServices> registered{ads};
    app.showsAdverts = true;
    ads.feedZones[31] = {3, 4};
    ads.feedZones[32] = {0, 4};
    ads.slotPlaces = {{0, 0}, {1, 0}};
    ads.zone = 9;
    vqNewsVqzoLayout* block = Make(31);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->HasAdverts());
    news.Reply("GetInformationList", Page(news, Ids("p", 10)));
    ASSERT_TRUE(Load(block, 0));
    news.Reply("GetInformationList", Page(news, Ids("q", 6)));
    ASSERT_TRUE(Load(block, 1));
    EXPECT_EQ(owner.pages[0], (std::vector<std::string>{"p0", "p1", "ad", "p2", "p3", "p4", "p5", "ad", "p6",
                                                        "p7", "p8", "p9", "ad"}));
    EXPECT_EQ(owner.pages[1], (std::vector<std::string>{"q0", "q1", "q2", "q3", "ad", "q4", "q5"}));
    // Each advert shows one of the column's two designs, styled from the block's templates.
    ASSERT_EQ(ads.slotsAsked.size(), 4u);
    for (const std::vector<int>& slot : ads.slotsAsked) {
        EXPECT_EQ(slot[0], 1104);
        EXPECT_EQ(slot[1], 31);
    }
    const std::string& style = ads.zoneStyles[9];
    for (const char* member : {"\"content\"", "\"image_text\"", "\"content1\"", "\"content3\"", "\"image3\""})
        EXPECT_NE(style.find(member), std::string::npos) << member;

    EXPECT_FALSE(Make(32)->HasAdverts());
    EXPECT_FALSE(Make(33)->HasAdverts());
    app.showsAdverts = false;
    EXPECT_FALSE(Make(31)->HasAdverts()) << "the launch mode shows no adverts";
}

// A tap greys the title, marks the article read for the session and opens it; the article stays grey on
// every later page.
TEST_F(NewsHomeBlock, AnOpenedArticleStaysGreyOnLaterPages) {
    vqNewsVqzoLayout* block = Make(31);
    ASSERT_NE(block, nullptr);
    news.Reply("GetInformationList", Page(news, {"r1", "r2"}));
    ASSERT_TRUE(Load(block, 0));
    const cocos2d::ccColor3B unread = TitleColour("r1");
    EXPECT_EQ(unread.r, 30);

    block->OnCellTapped(owner.Cell("r1"), kTouchNodeTapped);
    EXPECT_EQ(TitleColour("r1").r, 125);
    EXPECT_TRUE(block->isRead("r1"));
    EXPECT_EQ(vqNewsReadList::ForSession()->Ids(), std::vector<std::string>{"r1"});
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "without the portal the user is told the article cannot open";

    news.Reply("GetInformationList", Page(news, {"r2", "r1"}));
    ASSERT_TRUE(Load(block, 1));
    EXPECT_EQ(TitleColour("r1").r, 125);
    EXPECT_EQ(TitleColour("r2").r, 30);
}

}  // namespace
