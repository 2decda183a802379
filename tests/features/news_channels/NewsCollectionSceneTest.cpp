/*
 * Checks the screen that lists the user's collected articles. The articles live in the home's
 * collectList, so tests either fill that list directly or let the screen load it, then look at the
 * rows and the requests. Opening an article goes through the static details hook, which SetUp
 * replaces with a recorder and TearDown clears. The home therefore has to be open before the
 * collection screen is.
 */
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsCollectionScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Screen = vqNewsMyScene::vqCollectionScene;

// A delStatus of 1 marks the article as deleted. The read count of 4 differs from the count in the
// detail reply, so a test can tell which of the two was raised.
vqNewsItemInfo Collected(const std::string& id, int64_t released, int delStatus = 0) {
    vqNewsItemInfo item;
    item.newsId = id;
    item.title = "Title " + id;
    item.releaseDate = released;
    item.delStatus = delStatus;
    item.readCount = 4;
    return item;
}

class NewsCollections : public NewsChannelFixture {
protected:
    void SetUp() override {
        NewsChannelFixture::SetUp();
        // Notes the article as "id mode reads" and hands back an empty scene in place of the
        // detail. It captures this fixture, so it must not stay set after the test.
        vqNewsChannelScreens::details = [this](const vqNewsItemInfo& news, int mode) {
            opened.push_back(news.newsId + " " + std::to_string(mode) + " " + std::to_string(news.readCount));
            return cocos2d::CCScene::create();
        };
        ASSERT_NO_FATAL_FAILURE(OpenHome(false));
        home = vqNewsHomeScene::Registered();
    }
    void TearDown() override {
        vqNewsChannelScreens::details = nullptr;
        NewsChannelFixture::TearDown();
    }
    // Returns once the waiting box is gone, so a collection that had to be asked for has been
    // answered by then. Null when there is no scene.
    Screen* OpenScreen() {
        cocos2d::CCScene* scene = Screen::scene();
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        return dynamic_cast<Screen*>(scene->getUserObject());
    }
    // "id kind" of every row, top to bottom.
    static std::vector<std::string> Shown(Screen* screen) {
        // The kind's numeric value is the index here, so the names must stay in the order of
        // Screen::RowKind.
        const char* kinds[] = {"row", "strip", "spacer"};
        std::vector<std::string> rows;
        for (const Screen::Row& row : screen->Rows())
            rows.push_back(row.id + " " + kinds[static_cast<int>(row.kind)]);
        return rows;
    }
    // Needs the kind as well as the id, since the rows of one article share its id.
    static CLCBase* RowNode(Screen* screen, const std::string& id, Screen::RowKind kind) {
        for (const Screen::Row& row : screen->Rows())
            if (row.id == id && row.kind == kind)
                return row.node;
        return nullptr;
    }

    // Not owned; valid while the home opened by SetUp is on the scene stack.
    vqNewsHomeScene* home = nullptr;
    std::vector<std::string> opened;
};

// An empty collection is asked for on every entry; a held one is shown without asking.
TEST_F(NewsCollections, OnlyAnEmptyCollectionIsAskedFor) {
    news.Reply("getMyCollectList", R"({"result":0,"data":[]})");
    for (int entry = 1; entry <= 2; ++entry) {
        Screen* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        // The count grows with each entry: an empty answer is not remembered as an answer.
        EXPECT_EQ(server.requestsTo("/edunews/getMyCollectList.ashx").size(), static_cast<size_t>(entry));
        EXPECT_TRUE(named("Label_13_0")->isVisible());
        EXPECT_TRUE(screen->Rows().empty());
        harness.director().popScene();
        harness.step();
    }
    news.Reply(
        "getMyCollectList",
        R"({"result":0,"data":[{"news_id":"c1","news_title":"One","release_date":"/Date(1700000000000+0800)/"}]})");
    Screen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // One live article makes two rows, the article and its spacer; a strip comes only with a
    // deleted one.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->Rows().size() == 2; }));
    harness.director().popScene();
    harness.step();
    ASSERT_NE(OpenScreen(), nullptr);
    // Two entries with an empty list and one that brought the article make three requests; the
    // fourth entry adds none, and the list still holds the article once.
    EXPECT_EQ(server.requestsTo("/edunews/getMyCollectList.ashx").size(), 3u);
    EXPECT_EQ(home->collectList.size(), 1u);
}

// Newest first by the whole release time; articles of one second keep the collection's order, each
// followed by its own strip and spacer. A deleted article only tells so; its strip takes it out.
TEST_F(NewsCollections, RowsStayWithTheirArticleAndDeletedOnesCanBeTakenOut) {
    news.Reply("udpCollectNewsInf", R"({"result":0})");
    // In the low 32 bits late + 5 is 5 and late + 6 is 6, both below the 100 of "old". A
    // comparison that lost the upper bits would put "old" first.
    const int64_t late = int64_t{1} << 32;  // beyond the low 32 bits
    home->collectList = {Collected("old", 100), Collected("gone", late + 5, 1), Collected("same", late + 5),
                         Collected("new", late + 6)};
    Screen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shown(screen),
              (std::vector<std::string>{"new row", "new spacer", "gone row", "gone strip", "gone spacer",
                                        "same row", "same spacer", "old row", "old spacer"}));
    tap(RowNode(screen, "gone", Screen::RowKind::Article));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_have_delete"});
    // A tap on a deleted article must end with the message, without asking for its detail.
    EXPECT_TRUE(server.requestsTo("/edunews/getNewsDetailByID.ashx").empty());

    tap(RowNode(screen, "gone", Screen::RowKind::Strip)->FindByName("Button_19"));
    // The article leaves the home's list as well as the screen, so the three that remain give 3 *
    // 2 = 6 rows.
    ASSERT_TRUE(
        harness.stepUntil([&] { return home->collectList.size() == 3 && !dialogs.IsWaitingBoxShown(); }));
    const RecordedRequest removal = server.requestsTo("/edunews/udpCollectNewsInf.ashx").at(0);
    EXPECT_EQ(removal.form, (NameValues{{"newsid", "gone"}, {"ctype", "0"}}));
    EXPECT_EQ(Shown(screen).size(), 6u);
}

// A live article opens in the reading detail with one more read, and its record counts the read too.
TEST_F(NewsCollections, AnArticleOpensWithOneMoreRead) {
    news.Reply("getNewsDetailByID", R"({"result":0,"data":{"news_id":"c1","news_title":"T","read_cnt":9}})");
    home->collectList = {Collected("c1", 10)};
    Screen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    tap(RowNode(screen, "c1", Screen::RowKind::Article));
    ASSERT_TRUE(harness.stepUntil([&] { return opened.size() == 1; }));
    // The detail gets the service's count plus one, 9 + 1 = 10, while the collected record raises
    // its own, from 4 to 5.
    EXPECT_EQ(opened[0], "c1 1 10");
    EXPECT_EQ(server.requestsTo("/edunews/getNewsDetailByID.ashx").at(0).formValue("newsid"), "c1");
    EXPECT_EQ(home->collectList[0].readCount, 5);
}

}  // namespace
