/*
 * Checks the book list that a shared link opens and the goods list opened from a settlement, which
 * are one scene with two ways in. The landing starts from ids alone and fetches each book, so its
 * rows appear as replies arrive; the goods list gets finished records and sends no request. The
 * user who shared the link travels in a global parameter, which the tests that set it remove again
 * at their end.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "engine/core/CCScene.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/share/vqBookMallShareBuyScene.h"
#include "runtime/CURI.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

TEST(BookMallSharedIds, TheLinksIdsAreCutAtEveryUnderscore) {
    struct Case {
        std::string text;
        std::vector<int> ids;
    };
    // A trailing underscore adds no id, but an empty piece in the middle counts as 0 and keeps its
    // place. A piece is read up to its first non-digit, so "7z" gives 7 and "x" gives 0. A number
    // too large for an int becomes 0 and is not clamped.
    const Case cases[] = {
        {"12_34_", {12, 34}}, {"12__34", {12, 0, 34}}, {"12", {12}}, {"x_7z", {0, 7}}, {"", {}},
        {"99999999999_5", {0, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqBookMallSplitBookIds(c.text), c.ids) << c.text;
    // 100000 ids are far above the limit, so the split itself has to stop at kMaxSharedBooks.
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += std::to_string(i) + "_";
    EXPECT_EQ(vqBookMallSplitBookIds(many).size(), vqBookMallShareBuyScene::kMaxSharedBooks);
}

class ShareLanding : public BookMallFixture {
protected:
    // Takes one step and does not wait for any book, since the landing has no rows until replies
    // come; tests wait on rows() for that. A null scene is passed on as null.
    vqBookMallShareBuyScene* open(cocos2d::CCScene* scene) {
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqBookMallShareBuyScene*>(scene->getUserData());
    }
    // A cell counts as a book when it has Label_34_2, which skips other cells of the list. Each
    // entry is name, price and copies; the landing shows no copies, so its entries end in a space.
    std::vector<std::string> rows(vqBookMallShareBuyScene* screen) {
        std::vector<std::string> shown;
        for (int i = 0; i < screen->list()->GetCellCount(); ++i)
            if (CLCBase* row = CLCBase::AsControl(screen->list()->GetNodeAt(i)); row && row->FindByName("Label_34_2"))
                shown.push_back(Text(row, "Label_34_0") + " " + Text(row, "Label_34_2") + " " + Text(row, "Label_34_1"));
        return shown;
    }
};

// A book named twice: each reply fills the record its request asked for.
TEST_F(ShareLanding, EveryIdOfTheLinkGetsItsOwnRequestAndRow) {
    // The reply is built from the id in the request, so a record filled from another book's reply
    // would show the wrong name.
    api.on("GET", "/bookmall/GetProductInfo", [](const vqtest::RecordedRequest& request) {
        const std::string id = request.queryValue("productId");
        return vqtest::jsonReply(R"({"result":0,"data":{"ProductBaseInfo":{"Id":)" + id + R"(,"ProductName":"Book )" +
                                 id + R"(","RealPrice":1990}}})");
    });
    vqBookMallShareBuyScene* screen = open(vqBookMallShareBuyScene::sceneForLanding({12, 34, 12}));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return rows(screen).size() == 3; }));
    // The repeated 12 is not merged: it has its own request, record and row.
    EXPECT_EQ(api.requestsTo("/bookmall/GetProductInfo").size(), 3u);
    for (const vqBookMallProductInfo& book : screen->books())
        EXPECT_EQ(book.ProductName, "Book " + std::to_string(book.Id)) << "every record was filled";
    std::vector<std::string> shown = rows(screen);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Book 12 P19.9 ", "Book 12 P19.9 ", "Book 34 P19.9 "}))
        << "rows come as the replies do";
    EXPECT_EQ(vqBookMallShareBuyScene::sceneForLanding({}), nullptr);
}

TEST_F(ShareLanding, ASharedListLinkOpensTheLandingAndKeepsTheSharer) {
    // The reply carries no book data, so the ids checked below can come only from the link.
    api.on("GET", "/bookmall/GetProductInfo", vqtest::jsonReply(R"({"result":0,"data":{}})"));
    CURI link("vqshell://bookstore?action=list&bookid=12_34_&shareuser=77");
    cocos2d::CCScene* scene = vqBookMallHomeScene::scene(&link);
    vqBookMallShareBuyScene* screen = open(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->books().size(), 2u);
    EXPECT_EQ(screen->books()[1].Id, 34);
    // The parameter holds the number in the pointer itself, so it is read back through intptr_t
    // and never dereferenced.
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetGlobalParam(vqBookMallTabHost::kShareUserParam)), 77);
    RemoveGlobalParam(vqBookMallTabHost::kShareUserParam);
}

TEST_F(ShareLanding, ABookOpensItsDetailAndTheBarLeadsIntoTheMallWithTheSharer) {
    api.on("GET", "/bookmall/GetProductInfo",
           vqtest::jsonReply(R"({"result":0,"data":{"ProductBaseInfo":{"Id":12,"ProductName":"Twelve"}}})"));
    // Ten more than the limit of 50, and one id throughout so that a single canned reply fits them
    // all.
    std::vector<int> many(60, 12);
    cocos2d::CCScene* scene = vqBookMallShareBuyScene::sceneForLanding(many);
    vqBookMallShareBuyScene* screen = open(scene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->books().size(), vqBookMallShareBuyScene::kMaxSharedBooks) << "a link names at most 50 books";
    ASSERT_TRUE(harness.stepUntil([&] { return rows(screen).size() == vqBookMallShareBuyScene::kMaxSharedBooks; }));
    ASSERT_TRUE(settle());
    // Brings the first rows back into view, and the step lets the list move, before one of them is
    // tapped.
    screen->list()->ScrollToBeginning(false);
    harness.step();
    CLCBase* row = nullptr;
    for (int i = 0; i < screen->list()->GetCellCount() && !row; ++i)
        if (CLCBase* cell = CLCBase::AsControl(screen->list()->GetNodeAt(i)); cell && cell->FindByName("Label_34_2"))
            row = cell;
    ASSERT_NE(row, nullptr);
    tap(row->FindByName("Label_34_0"));
    harness.steps(2);
    cocos2d::CCScene* top = harness.director().getRunningScene();
    EXPECT_NE(top, scene) << "the book's detail opens";
    // Back to the landing, because the bar tapped next belongs to it.
    harness.director().popScene();
    harness.steps(2);
    // Set just before the tap, so the check at the end shows that going into the mall leaves the
    // sharer in place.
    SetGlobalParam(vqBookMallTabHost::kShareUserParam, GlobalParamInt(77));
    tap("Panel_41");
    harness.steps(2);
    top = harness.director().getRunningScene();
    EXPECT_NE(dynamic_cast<vqBookMallHomeScene*>(static_cast<cocos2d::CCObject*>(top->getUserData())), nullptr)
        << "the mall's home takes the landing's place";
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetGlobalParam(vqBookMallTabHost::kShareUserParam)), 77);
    RemoveGlobalParam(vqBookMallTabHost::kShareUserParam);
}

TEST_F(ShareLanding, TheGoodsListShowsTheCopiesOfEveryBookOfTheSettlement) {
    std::vector<vqBookMallProductInfo> books(2);
    books[0].Id = 5;
    books[0].ProductName = "Five";
    books[1].Id = 6;
    books[1].ProductName = "Six";
    const std::vector<vqBookMallOrderPair> items = {{5, 3}};
    vqBookMallShareBuyScene* screen = open(vqBookMallShareBuyScene::sceneForGoodsList(books, &items));
    ASSERT_NE(screen, nullptr);
    // The copies come from the pairs by book id, 3 for book 5. The records have no price set,
    // hence P0. The caption below counts the two books, not their copies.
    EXPECT_EQ(rows(screen), (std::vector<std::string>{"Five P0 3 copies", "Six P0 0 copies"}))
        << "a book missing from the pairs counts 0";
    EXPECT_EQ(Text(CLCBase::AsControl(named("Panel_133")), "Label_134_0"), "2 books");
    EXPECT_TRUE(api.requests().empty()) << "nothing is fetched";
}

}  // namespace
