/*
 * Tests the book mall's cart, addresses, shelves, favourites and footprints as several signed-in
 * pupils use them. The requests run over HTTP through the fixture's helpers, and some results are
 * read back from the database to see what was really stored. Two themes return throughout: limits
 * such as stock, page size and number format are enforced by the server, and a pupil's rows are
 * neither shown to nor changed by another pupil. Within a test the steps build on each other, so
 * their order matters.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The prefix of the cart routes. It is turned into a std::string where it is used, since two
// character pointers cannot be added.
constexpr const char* kCart = "/bookmall/ShoppingCart/";

// The book mall of the demo platform as Ben (pupil02) and Chen (pupil03) use it.
class DemoBookMallRoutes : public vqtest::DemoHttpFixture {
protected:
    // Nothing is inserted here: the tests below count on Ben starting without cart lines for these
    // books and without an address.
    void SetUp() override {
        DemoHttpFixture::SetUp();
        ben = signIn("pupil02", "pupil123");
        chen = signIn("pupil03", "pupil123");
    }
    // Adds one copy, with the book in the query and an empty form, and returns the route's result:
    // 0 when the copy was accepted.
    int add(int book, const httplib::Headers& who) {
        vqJson reply;
        return postForm(std::string(kCart) + "AddToShoppingCart?productId=" + std::to_string(book), {}, who, &reply);
    }
    // Reads the cart table directly, so a check does not depend on the routes under test. A
    // missing row reads as "0", which makes a removed line look the same as one that was never
    // added.
    std::string copies(int user, int book) {
        return platform.db().selectOne("SELECT count FROM bm_cart WHERE user_id = ? AND book_id = ?", {user, book},
                                       "0");
    }
    httplib::Headers ben;
    httplib::Headers chen;
};

TEST_F(DemoBookMallRoutes, TheCartKeepsStockAndLimitsOnTheServer) {
    // Book 501 may be bought twice, 502 has 3 in stock, 503 none.
    EXPECT_EQ(add(501, ben), 0);
    EXPECT_EQ(add(501, ben), 0);
    // A refusal must leave the line as it was, which is why the stored number is compared with 2
    // right after.
    EXPECT_NE(add(501, ben), 0) << "the third copy passes the book's limit";
    EXPECT_EQ(copies(2002, 501), "2");
    EXPECT_NE(add(503, ben), 0) << "sold out";
    EXPECT_NE(add(999, ben), 0) << "no such book";
    vqJson reply;
    const std::string step = std::string(kCart) + "UpdateShoppingCart?productId=502&increment=";
    // Runs before 502 is added; once the line exists, the same request could be refused only for
    // its stock.
    EXPECT_NE(get(step + "1", ben, &reply), 0) << "only a line in the cart steps";
    // Three copies use up the whole stock of 502, so the next step up must fail. The step down
    // then leaves 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(add(502, ben), 0);
    EXPECT_NE(get(step + "1", ben, &reply), 0) << "past the stock";
    EXPECT_NE(get(step + "5", ben, &reply), 0) << "one copy at a time";
    EXPECT_EQ(get(step + "-1", ben, &reply), 0);
    EXPECT_EQ(copies(2002, 502), "2");
    EXPECT_EQ(get(std::string(kCart) + "GetUserShoppingCartCount", ben, &reply), 0);
    // The count adds up copies and not lines: 2 of 501 and 2 of 502 make 4. The refused 503 and
    // 999 add nothing.
    EXPECT_EQ(reply.getInt("data", -1), 4);
    vqJson list;
    EXPECT_EQ(get(std::string(kCart) + "GetUserShoppingCart?pageSize=50&pageIndex=1", ben, &list), 0);
    std::vector<vqJsonNode*>* lines = list.getArray("data");
    ASSERT_NE(lines, nullptr);
    // Two lines for four copies: adding the same book again raises the Quantity of its line.
    ASSERT_EQ(lines->size(), 2u);
    vqJson* first = (*lines)[0]->getObject();
    EXPECT_EQ(first->getInt("Quantity", 0), 2);
    EXPECT_EQ(first->getObject("ProductBaseInfo", false)->getInt("Id", 0), 501);
    EXPECT_NE(get(std::string(kCart) + "GetUserShoppingCart?pageSize=50&pageIndex=x", ben, &reply), 0);

    vqJson chensCount;
    EXPECT_EQ(get(std::string(kCart) + "GetUserShoppingCartCount", chen, &chensCount), 0);
    EXPECT_EQ(chensCount.getInt("data", -1), 0) << "Chen sees only his own cart";
    // Removing books that are not in one's own cart still answers 0, so only the stored row can
    // show that Ben's line survived.
    EXPECT_EQ(postJson(std::string(kCart) + "RemoveShoppingCart", "[501,502]", chen, &reply), 0);
    EXPECT_EQ(copies(2002, 501), "2") << "nor removes Ben's lines";
    EXPECT_EQ(postJson(std::string(kCart) + "RemoveShoppingCart", "[501]", ben, &reply), 0);
    EXPECT_EQ(copies(2002, 501), "0");
    // The route takes a bare array of ids; the same kind of list wrapped in an object is refused.
    EXPECT_NE(postJson(std::string(kCart) + "RemoveShoppingCart", R"({"ids":[502]})", ben, &reply), 0);
}

TEST_F(DemoBookMallRoutes, AddressesBelongToTheirOwner) {
    vqJson reply;
    const std::string chensAddress =
        platform.db().selectOne("SELECT id FROM bm_addresses WHERE user_id = 2003", {}, "");
    // With an empty id the requests below would be refused for the wrong reason and prove nothing
    // about ownership.
    ASSERT_FALSE(chensAddress.empty());
    EXPECT_EQ(get("/bookmall/GetDefaultUserAddress", ben, &reply), 0);
    EXPECT_EQ(reply.getObject("data", false), nullptr) << "Ben has no address yet";
    EXPECT_NE(get("/bookmall/RemoveUserAddress?addressId=" + chensAddress, ben, &reply), 0);
    // The fields have the same form as in the address that is accepted further down; what differs
    // is the id, which belongs to Chen.
    const std::string update = R"({"addressid":")" + chensAddress +
                               R"(","isdefault":true,"username":"Ben","mobile":"13900002002","province":440000,)"
                               R"("detail":"Elsewhere"})";
    EXPECT_NE(postJson("/bookmall/UpdateUserAddress", update, ben, &reply), 0);
    // Reads the row itself, because a refusal in the reply would not rule out that the text had
    // been overwritten.
    EXPECT_EQ(platform.db().selectOne("SELECT detail FROM bm_addresses WHERE id = ?", {chensAddress}, ""),
              "1 School Road");
    // An empty name and a province of 0 are turned away. Only the third is stored, so it is Ben's
    // first address and becomes his default although the body does not ask for that.
    const std::pair<const char*, bool> adds[] = {
        {R"({"username":"","mobile":"13900002002","province":440000,"detail":"Road 2"})", false},
        {R"({"username":"Ben","mobile":"13900002002","province":0,"detail":"Road 2"})", false},
        {R"({"username":"Ben","mobile":"13900002002","province":440000,"city":440100,"detail":"Road 2"})", true},
    };
    for (const auto& [body, stored] : adds)
        EXPECT_EQ(postJson("/bookmall/AddUserAddress", body, ben, &reply) == 0, stored) << body;
    vqJson byDefault;
    EXPECT_EQ(get("/bookmall/GetDefaultUserAddress", ben, &byDefault), 0);
    vqJson* address = byDefault.getObject("data", false);
    ASSERT_NE(address, nullptr) << "the first address becomes the default";
    EXPECT_STREQ(address->getString("detail", ""), "Road 2");
    EXPECT_TRUE(address->getBool("isdefault", false));
    vqJson chens;
    EXPECT_EQ(get("/bookmall/GetAllUserAddress", chen, &chens), 0);
    ASSERT_NE(chens.getArray("data"), nullptr);
    // Ben's address must not appear here; the list still holds only the seeded one.
    EXPECT_EQ(chens.getArray("data")->size(), 1u);
}

TEST_F(DemoBookMallRoutes, ShelvesAndBooksAnswerWithinTheirBounds) {
    vqJson reply;
    // The pageSize counts channels while productNumber limits the books within a channel. The
    // first channel has three books, so a limit of 4 shows them all.
    EXPECT_EQ(get("/bookmall/GetAllChannelProduct?productNumber=4&pageSize=3&pageIndex=1&version=2", ben, &reply), 0);
    std::vector<vqJsonNode*>* channels = reply.getArray("data");
    ASSERT_NE(channels, nullptr);
    ASSERT_EQ(channels->size(), 3u);
    EXPECT_EQ((*channels)[0]->getObject()->getArray("Products")->size(), 3u);
    vqJson last;
    // A page past the end is a normal answer with an empty array, unlike the page size of 0 and
    // the productNumber of 5000 below, which are refused.
    EXPECT_EQ(get("/bookmall/GetAllChannelProduct?productNumber=4&pageSize=3&pageIndex=2&version=2", ben, &last), 0);
    ASSERT_NE(last.getArray("data"), nullptr);
    EXPECT_TRUE(last.getArray("data")->empty()) << "the last page is empty";
    EXPECT_NE(get("/bookmall/GetAllChannelProduct?productNumber=4&pageSize=0&pageIndex=1", ben, &reply), 0);
    EXPECT_NE(get("/bookmall/GetAllChannelProduct?productNumber=5000&pageSize=3&pageIndex=1", ben, &reply), 0);
    const std::string books = "/bookmall/GetChannelProduct?channelId=1&pageSize=2&pageIndex=";
    // Three books in pages of two give 501 and 502, then 503, then nothing. The vector type is
    // spelled out in the pairs because the elements of such a list must all have the same type.
    for (const auto& [page, ids] : {std::pair{"1", std::vector<int>{501, 502}}, std::pair{"2", std::vector<int>{503}},
                                    std::pair{"3", std::vector<int>{}}}) {
        vqJson shelf;
        EXPECT_EQ(get(books + page, ben, &shelf), 0) << page;
        ASSERT_NE(shelf.getArray("data"), nullptr) << page;
        std::vector<int> shown;
        for (vqJsonNode* node : *shelf.getArray("data"))
            shown.push_back(node->getObject()->getInt("Id", 0));
        EXPECT_EQ(shown, ids) << "one channel's books, page " << page;
    }
    // The last entry leaves the channel out: a missing channelId is refused and not read as a
    // request for all channels.
    for (const char* bad : {"channelId=1&pageSize=0&pageIndex=1", "channelId=1&pageSize=six&pageIndex=1",
                            "channelId=1%20OR%201=1&pageSize=6&pageIndex=1", "pageSize=6&pageIndex=1"})
        EXPECT_NE(get(std::string("/bookmall/GetChannelProduct?") + bad, ben, &reply), 0) << bad;
    EXPECT_NE(get(books + "1", {}, &reply), 0) << "signed-in users only";
    vqJson book;
    EXPECT_EQ(get("/bookmall/GetProductInfo?productId=501", ben, &book), 0);
    ASSERT_NE(book.getObjectPath("data", "ProductBaseInfo", false), nullptr);
    EXPECT_STREQ(book.getObjectPath("data", "ProductBaseInfo", false)->getString("ProductName", ""), "The small fox");
    EXPECT_NE(get("/bookmall/GetProductInfo?productId=501%20OR%201=1", ben, &reply), 0);
    EXPECT_NE(get("/bookmall/GetProductInfo?productId=501", {}, &reply), 0) << "signed-in users only";
}

TEST_F(DemoBookMallRoutes, FavouritesAreListedPageByPageOnlyToTheirOwner) {
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    // Returns the book ids, or {-1} for a refusal or a reply without a list, so that an empty list
    // stays distinct from a refused request. The vector type is named in the return because the
    // lambda's returns must agree on one type.
    auto kept = [&](const std::string& query, const httplib::Headers& who) {
        vqJson reply;
        std::vector<int> ids;
        if (get("/bookmall/GetCollection?" + query, who, &reply) != 0 || reply.getArray("data") == nullptr)
            return std::vector<int>{-1};
        for (vqJsonNode* node : *reply.getArray("data"))
            ids.push_back(node->getObject()->getObject("ProductBaseInfo", false)->getInt("Id", 0));
        return ids;
    };
    // The parentheses around the vector are needed: without them the preprocessor would split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(kept("pageSize=6&pageIndex=1", ada), (std::vector<int>{501, 502, 504}));
    EXPECT_EQ(kept("pageSize=2&pageIndex=2", ada), (std::vector<int>{504}));
    EXPECT_EQ(kept("pageSize=6&pageIndex=1", ben), (std::vector<int>{})) << "Ben keeps none of Ada's";
    for (const char* bad : {"pageSize=0&pageIndex=1", "pageSize=6&pageIndex=0", "pageSize=6&pageIndex=1%20OR%201=1"})
        EXPECT_EQ(kept(bad, ada), (std::vector<int>{-1})) << bad;
    EXPECT_EQ(kept("pageSize=6&pageIndex=1", {}), (std::vector<int>{-1})) << "signed-in users only";
    vqJson reply;
    // Answers 0 even though Ben keeps none of these books, so the proof lies in reading Ada's list
    // again.
    EXPECT_EQ(postJson("/bookmall/RemoveCollection", "[501,504]", ben, &reply), 0);
    EXPECT_EQ(kept("pageSize=6&pageIndex=1", ada), (std::vector<int>{501, 502, 504})) << "Ben removes none of Ada's";
    EXPECT_EQ(postJson("/bookmall/RemoveCollection", "[501,504]", ada, &reply), 0);
    EXPECT_EQ(kept("pageSize=6&pageIndex=1", ada), (std::vector<int>{502}));
}

TEST_F(DemoBookMallRoutes, FootprintsAreListedNewestFirstOnlyToTheirOwner) {
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    // Joins the book id and the date of a visit into one string, so that a comparison covers both
    // and their order. A refusal becomes the single entry "refused", which no visit can produce.
    auto seen = [&](const std::string& query, const httplib::Headers& who) {
        vqJson reply;
        std::vector<std::string> books;
        if (get("/bookmall/GetFootPrint?" + query, who, &reply) != 0 || reply.getArray("data") == nullptr)
            return std::vector<std::string>{"refused"};
        for (vqJsonNode* node : *reply.getArray("data"))
            books.push_back(std::to_string(node->getObject()->getObject("ProductBaseInfo", false)->getInt("Id", 0)) +
                            " " + node->getObject()->getString("UpdateDate", ""));
        return books;
    };
    // Book 501 appears twice because its visits are listed singly and not merged by book. With
    // three to a page, the fourth and oldest visit falls on page 2.
    EXPECT_EQ(seen("pageSize=3&pageIndex=1", ada),
              (std::vector<std::string>{"501 2027-01-02 10:45:00", "502 2027-01-02 08:15:00", "501 2026-12-31 18:30:00"}));
    EXPECT_EQ(seen("pageSize=3&pageIndex=2", ada), (std::vector<std::string>{"503 2026-12-30 09:00:00"}));
    EXPECT_EQ(seen("pageSize=6&pageIndex=1", ben), (std::vector<std::string>{})) << "Ben sees none of Ada's";
    EXPECT_EQ(seen("pageSize=six&pageIndex=1", ada), (std::vector<std::string>{"refused"}));
    EXPECT_EQ(seen("pageSize=6&pageIndex=1", {}), (std::vector<std::string>{"refused"})) << "signed-in users only";
}

}  // namespace
