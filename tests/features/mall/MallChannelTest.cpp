/*
 * Tests the product list of a mall channel and its phone-recharge variant: when paging goes on or
 * ends, how products fall into rows, and what a tap on a sold-out product does. The screen is
 * configured through its public fields, then pushed, and loads by itself. The tests wait for the
 * request and then for the state that its reply changes, and compare the rows of the list with the
 * expected ones. Goods pages are asked for by the last product id held, recharge pages by a page
 * index.
 */
#include "GoodsMallFixture.h"

#include "ui/widgets/controls/CLCCheckButton.h"

namespace goods_test {
namespace {

class MallChannel : public GoodsMallFixture {
protected:
    // products is raw JSON text for an array: "[]" makes a valid page without products.
    static std::string Page(const std::string& products) {
        return R"({"result":0,"data":{"ChannelName":"Pens","Products":)" + products + "}}";
    }
    vqMallChannelScene* openChannel(int id) {
        vqMallChannelScene* screen = vqMallChannelScene::create();
        if (!screen)
            return nullptr;
        // Set before the push, because the screen loads by itself and its first request already
        // carries the channel id.
        screen->channelId = id;
        return push(screen);
    }
    // Every product id shown, in list order.
    static std::vector<int> shownIds(CListView* list) {
        // Flattens the rows: a grid row gives up to two ids, a list row one, and the header and
        // the separators none. The same products therefore give the same result in both views.
        std::vector<int> ids;
        for (const Row& row : rows(list))
            ids.insert(ids.end(), row.ids.begin(), row.ids.end());
        return ids;
    }
    // Stands in for the list reaching its end. The screen answers the event kind alone here, as
    // the other arguments are null.
    void showNext(vqMallChannelScene* screen) { screen->onListEvent(CListView::kShowNext, nullptr, nullptr, nullptr); }
};

// A full page asks for the next after its last product; a page that brings none ends paging.
TEST_F(MallChannel, AFullPageAsksOnceMoreAfterItsLastProductAndAnEmptyPageEndsPaging) {
    // A startId of 0 means the start of the channel. The first reply holds products 31 to 36, a
    // full page of six; the second request starts after 36 and gets nothing.
    mall.on("POST", "/mall/Channel/GetChannelProduct", [](const vqtest::RecordedRequest& request) {
        return vqtest::jsonReply(Page(request.queryValue("startId") == "0" ? Products(31, 6) : "[]"));
    });
    vqMallChannelScene* channel = openChannel(3);
    ASSERT_TRUE(channel);
    ASSERT_TRUE(harness.stepUntil([&] { return channel->GetProducts().size() == 6; }));
    EXPECT_TRUE(channel->IsPaging());
    showNext(channel);
    ASSERT_TRUE(asked("/mall/Channel/GetChannelProduct", 2));
    // The request being recorded is not enough: paging ends when its reply is handled, some frames
    // later.
    ASSERT_TRUE(harness.stepUntil([&] { return !channel->IsPaging(); }));
    const std::vector<vqtest::RecordedRequest> sent = mall.requestsTo("/mall/Channel/GetChannelProduct");
    EXPECT_EQ(sent[0].queryValue("channelId"), "3");
    EXPECT_EQ(sent[0].queryValue("pageSize"), "6");
    EXPECT_EQ(sent[1].queryValue("startId"), "36");
    EXPECT_EQ(shownIds(channel->GetList()), (std::vector<int>{31, 32, 33, 34, 35, 36}));
    EXPECT_EQ(rows(channel->GetList()).front().name, "Panel_12");
}

// A server that ignores startId sends the same page again: nothing is shown twice and paging ends.
TEST_F(MallChannel, APageSentAgainAddsNothingAndEndsPaging) {
    mall.on("POST", "/mall/Channel/GetChannelProduct", vqtest::jsonReply(Page(Products(31, 6))));
    vqMallChannelScene* channel = openChannel(3);
    ASSERT_TRUE(harness.stepUntil([&] { return channel->GetProducts().size() == 6; }));
    showNext(channel);
    ASSERT_TRUE(asked("/mall/Channel/GetChannelProduct", 2));
    // The end of paging shows that the repeated page was handled. Without this wait the size of 6
    // below could be just the state before the reply.
    ASSERT_TRUE(harness.stepUntil([&] { return !channel->IsPaging(); }));
    EXPECT_EQ(channel->GetProducts().size(), 6u);
    EXPECT_EQ(shownIds(channel->GetList()).size(), 6u);
}

// Five products: three grid rows, the last with its left cell only; the list shows one a row; back to
// the grid the same products come in the same order under the same header.
TEST_F(MallChannel, SwitchingToTheListAndBackRebuildsTheSameProducts) {
    mall.on("POST", "/mall/Channel/GetChannelProduct", vqtest::jsonReply(Page(Products(41, 5))));
    vqMallChannelScene* channel = openChannel(4);
    ASSERT_TRUE(harness.stepUntil([&] { return channel->GetProducts().size() == 5; }));
    // Panel_12 is the header, each Panel_16 holds up to two products and a Panel_15 follows each
    // product row. Five products give 2 + 2 + 1, so the last row holds 45 alone.
    const std::vector<Row> grid = {{"Panel_12", {}}, {"Panel_16", {41, 42}}, {"Panel_15", {}},
                                   {"Panel_16", {43, 44}}, {"Panel_15", {}}, {"Panel_16", {45}}, {"Panel_15", {}}};
    EXPECT_EQ(rows(channel->GetList()), grid);
    // Fetched once and read again after both switches, so the header and its toggles have to
    // survive while the product rows are rebuilt.
    auto* header = dynamic_cast<CLCBase*>(channel->GetList()->GetNodeAt(0));
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->FindByName("Button_14"));
    auto* gridToggle = FindChildAs<CLCCheckButton>(header, "CheckBox_51");
    auto* listToggle = FindChildAs<CLCCheckButton>(header, "CheckBox_51_0");
    ASSERT_TRUE(gridToggle && listToggle);
    EXPECT_TRUE(gridToggle->checked);
    // The last argument carries the view that the tapped toggle stands for, 1 for the grid and 0
    // for the list, packed into a pointer.
    channel->onViewModeToggled(CLCCheckButton::kEventClicked, nullptr, nullptr, reinterpret_cast<void*>(1));
    EXPECT_EQ(rows(channel->GetList()), grid) << "a tap on the checked toggle changes nothing";
    channel->onViewModeToggled(CLCCheckButton::kEventClicked, nullptr, nullptr, reinterpret_cast<void*>(0));
    EXPECT_EQ(channel->gridMode, 0);
    EXPECT_TRUE(listToggle->checked);
    EXPECT_FALSE(gridToggle->checked);
    EXPECT_EQ(shownIds(channel->GetList()), (std::vector<int>{41, 42, 43, 44, 45}));
    // Node 0 is the header, so node 1 is the first product, 41.
    auto* row = dynamic_cast<CLCBase*>(channel->GetList()->GetNodeAt(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(shown(row, "Label_66"), "Sold:3");
    EXPECT_EQ(shown(row, "Label_66_0"), "10.00 yuan");
    channel->onViewModeToggled(CLCCheckButton::kEventClicked, nullptr, nullptr, reinterpret_cast<void*>(1));
    EXPECT_EQ(rows(channel->GetList()), grid);
    EXPECT_EQ(shown(header, "Label_214"), "Pens");
}

// Recharge mode pages by index; a "Total" of 0 shows only the header and ends paging.
TEST_F(MallChannel, RechargeProductsPageUntilTheTotalIsHeld) {
    struct Case {
        int total;
        std::vector<int> firstPage;
        bool pagingAfterFirst;
    };
    // Paging goes on while fewer products are held than the total says: 6 of 8 leaves more to
    // fetch, 3 of 3 does not. The page's length does not matter here as it does for goods.
    const Case cases[] = {{0, {}, false}, {8, {1, 2, 3, 4, 5, 6}, true}, {3, {1, 2, 3}, false}};
    for (const Case& c : cases) {
        mall.on("POST", "/phrecharge/Product/GetProductList", vqtest::jsonReply(RechargePage(c.total, c.firstPage)));
        // Recorded requests add up over the cases, so each case waits for one more than there were
        // before it.
        const size_t before = mall.requestsTo("/phrecharge/Product/GetProductList").size();
        vqMallChannelScene* screen = vqMallChannelScene::create();
        ASSERT_TRUE(screen);
        // Has to be set before the push, as it decides which service the first load asks.
        screen->rechargeMode = true;
        push(screen);
        ASSERT_TRUE(asked("/phrecharge/Product/GetProductList", before + 1));
        // Waiting for a row works for a total of 0 too, because the header is shown even without
        // products.
        ASSERT_TRUE(harness.stepUntil([&] { return rows(screen->GetList()).size() > 0; }));
        EXPECT_EQ(mall.requestsTo("/phrecharge/Product/GetProductList").back().queryValue("pageIndex"), "1");
        EXPECT_EQ(screen->IsPaging(), c.pagingAfterFirst) << c.total;
        EXPECT_EQ(shownIds(screen->GetList()), c.firstPage) << c.total;
        EXPECT_EQ(rows(screen->GetList()).front().name, "Panel_12");
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// A product whose SKUs are all out of stock shows the sold-out overlay and opens nothing.
TEST_F(MallChannel, AProductWithoutStockCannotBeOpened) {
    // Both SKUs have stock 0; the numbers 100 and 200 are their prices in cents.
    mall.on("POST", "/mall/Channel/GetChannelProduct",
            vqtest::jsonReply(Page("[" + Product(51, {{0, 100}, {0, 200}}) + "]")));
    vqMallChannelScene* channel = openChannel(5);
    ASSERT_TRUE(harness.stepUntil([&] { return channel->GetProducts().size() == 1; }));
    auto* row = dynamic_cast<CLCBase*>(channel->GetList()->GetNodeAt(1));
    ASSERT_TRUE(row);
    CLCBase* cell = row->FindByName("Panel_18");
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->FindByName("Panel_48")->isVisible());
    // Dialogs from loading may already be there, so the tap is judged by the count not growing.
    const size_t boxes = dialogs.boxes.size();
    tap(cell);
    harness.steps(3);
    EXPECT_EQ(dialogs.boxes.size(), boxes);
}

}  // namespace
}  // namespace goods_test
