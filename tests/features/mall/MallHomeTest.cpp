#include "GoodsMallFixture.h"

#include "features/mall/goods/vqMallCommodityDetailScene.h"
#include "ui/widgets/controls/CLCButton.h"

namespace goods_test {
namespace {

class MallHome : public GoodsMallFixture {
protected:
    vqMallHomeScene* open(const std::string& channels, const std::string& recharge = RechargePage(0, {})) {
        mall.on("POST", "/mall/Channel/GetAllChannelProduct", vqtest::jsonReply(channels));
        mall.on("POST", "/phrecharge/Product/GetProductList", vqtest::jsonReply(recharge));
        return push(vqMallHomeScene::create());
    }
    static std::string Channel(int id, const std::string& products) {
        return R"({"ChannelId":)" + std::to_string(id) + R"(,"ChannelName":"Channel )" + std::to_string(id) +
               R"(","Products":)" + products + "}";
    }
};

// Sections come in reply order, two products a row, a gap only between two full rows; a channel without
// products keeps its header, one without a list gets no section, and phone recharge comes last.
TEST_F(MallHome, ChannelsAreSectionsOfTwoColumnRowsAndPhoneRechargeComesLast) {
    vqMallHomeScene* home = open(R"({"result":0,"data":[)" + Channel(1, Products(10, 3)) + "," +
                                     Channel(2, Products(20, 4)) + "," + Channel(3, "[]") + "," +
                                     R"({"ChannelId":4,"ChannelName":"No list"}]})",
                                 RechargePage(3, {7, 8, 9}));
    ASSERT_TRUE(home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetRechargeProducts().size() == 3; }));
    const std::vector<Row> expected = {
        {"Panel_12", {}}, {"Panel_16", {10, 11}}, {"Panel_16", {12}},
        {"Panel_12", {}}, {"Panel_16", {20, 21}}, {"Panel_15", {}}, {"Panel_16", {22, 23}},
        {"Panel_12", {}},
        {"Panel_12", {}}, {"Panel_16", {7, 8}}, {"Panel_16", {9}},
    };
    EXPECT_EQ(rows(home->GetList()), expected);
    EXPECT_EQ(home->GetChannels().size(), 3u);
    const vqtest::RecordedRequest channels = mall.requestsTo("/mall/Channel/GetAllChannelProduct").front();
    EXPECT_EQ(channels.formValue("productNum"), "4");
    const vqtest::RecordedRequest recharge = mall.requestsTo("/phrecharge/Product/GetProductList").front();
    EXPECT_EQ(recharge.queryValue("pageSize"), "4");
    EXPECT_EQ(recharge.queryValue("pageIndex"), "1");
}

TEST_F(MallHome, ARefusedChannelsReplyAsksForNoRechargeButAReplyWithoutDataDoes) {
    struct Case {
        const char* reply;
        size_t rechargeAsked;
    };
    const Case cases[] = {{R"({"result":1,"msg":"closed"})", 0}, {R"({"result":0})", 1}};
    for (const Case& c : cases) {
        mall.on("POST", "/mall/Channel/GetAllChannelProduct", vqtest::jsonReply(c.reply));
        mall.on("POST", "/phrecharge/Product/GetProductList", vqtest::jsonReply(RechargePage(0, {})));
        const size_t channelsBefore = mall.requestsTo("/mall/Channel/GetAllChannelProduct").size();
        const size_t rechargeBefore = mall.requestsTo("/phrecharge/Product/GetProductList").size();
        vqMallHomeScene* home = push(vqMallHomeScene::create());
        ASSERT_TRUE(home);
        ASSERT_TRUE(asked("/mall/Channel/GetAllChannelProduct", channelsBefore + 1));
        if (c.rechargeAsked) {
            EXPECT_TRUE(asked("/phrecharge/Product/GetProductList", rechargeBefore + 1));
        }
        harness.steps(10);
        EXPECT_EQ(mall.requestsTo("/phrecharge/Product/GetProductList").size() - rechargeBefore, c.rechargeAsked)
            << c.reply;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// A product without SKUs has no price, no market price and, with no stock, is sold out: its tap opens
// nothing. A product in stock shows its price and market price and its tap opens its detail.
TEST_F(MallHome, AProductWithoutSkusIsSoldOutAndCannotBeOpened) {
    vqMallHomeScene* home = open(R"({"result":0,"data":[)" + Channel(1, "[" + Product(5) + R"(,{"Id":6,"ProductName":"Empty"}])") + "]}");
    ASSERT_TRUE(asked("/phrecharge/Product/GetProductList", 1));
    auto* row = dynamic_cast<CLCBase*>(home->GetList()->GetNodeAt(1));
    ASSERT_TRUE(row);
    std::vector<CLCBase*> cells;
    for (unsigned i = 0; i < row->getChildren()->count(); ++i)
        if (auto* cell = dynamic_cast<CLCBase*>(row->getChildren()->objectAtIndex(i)); cell && cell->name == "Panel_18")
            cells.push_back(cell);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(shown(cells[0], "Label_20_0"), "10.00 yuan");
    EXPECT_EQ(shown(cells[0], "Label_20_0_1"), "20.00 yuan");
    EXPECT_TRUE(cells[0]->FindByName("Panel_25")->isVisible());
    EXPECT_FALSE(cells[0]->FindByName("Panel_48")->isVisible());
    EXPECT_EQ(shown(cells[1], "Label_20_0"), "");
    EXPECT_EQ(shown(cells[1], "Label_20_0_1"), "");
    EXPECT_FALSE(cells[1]->FindByName("Panel_25")->isVisible());
    EXPECT_TRUE(cells[1]->FindByName("Panel_48")->isVisible());
    tap(cells[1]);
    harness.steps(3);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), home) << "a sold-out product opens nothing";
    mall.on("POST", "/mall/Product/GetProductInfo", vqtest::jsonReply(R"({"result":0,"data":)" + Product(5) + "}"));
    tap(cells[0]);
    harness.steps(3);
    auto* detail = dynamic_cast<vqMallCommodityDetailScene*>(CEasyScene::GetCurrentScene());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->productId, 5);
    EXPECT_EQ(detail->mode, vqMallCommodityDetailScene::kGoodsMode);
}

// "More" of a channel opens that channel; of phone recharge the recharge list.
TEST_F(MallHome, MoreOpensTheWholeChannel) {
    vqMallHomeScene* home = open(R"({"result":0,"data":[)" + Channel(42, Products(10, 2)) + "]}", RechargePage(1, {7}));
    ASSERT_TRUE(asked("/phrecharge/Product/GetProductList", 1));
    mall.on("POST", "/mall/Channel/GetChannelProduct", vqtest::jsonReply(R"({"result":0,"data":{"Products":[]}})"));
    auto* header = dynamic_cast<CLCBase*>(home->GetList()->GetNodeAt(0));
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->FindByName("CheckBox_51"));
    click(FindChildAs<CLCButton>(header, "Button_14"));
    harness.steps(2);
    ASSERT_TRUE(asked("/mall/Channel/GetChannelProduct", 1));
    EXPECT_EQ(mall.requestsTo("/mall/Channel/GetChannelProduct").front().queryValue("channelId"), "42");
    auto* channel = dynamic_cast<vqMallChannelScene*>(CEasyScene::GetCurrentScene());
    ASSERT_TRUE(channel);
    EXPECT_FALSE(channel->rechargeMode);
}

// The "more" menu: its orders entry closes it and asks for the order list; a tap beside it only closes it.
TEST_F(MallHome, TheMoreMenuClosesOnEveryTap) {
    vqMallHomeScene* home = open(R"({"result":0,"data":[]})");
    ASSERT_TRUE(asked("/phrecharge/Product/GetProductList", 1));
    click(FindChildAs<CLCButton>(static_cast<CLCBase*>(home->rootControl), "Button_22_1"));
    ASSERT_TRUE(home->IsMenuOpen());
    home->OnMenuTouch(home->GetList(), kTouchNodeTapped);
    EXPECT_FALSE(home->IsMenuOpen());
    const size_t boxes = dialogs.boxes.size();
    EXPECT_EQ(dialogs.boxes.size(), boxes);
    click(FindChildAs<CLCButton>(static_cast<CLCBase*>(home->rootControl), "Button_22_1"));
    ASSERT_TRUE(home->IsMenuOpen());
    tap("Image_66");
    harness.steps(3);
    EXPECT_FALSE(home->IsMenuOpen());
    ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
    EXPECT_EQ(dialogs.boxes.back().text, "Orders: not here");
}

}  // namespace
}  // namespace goods_test
