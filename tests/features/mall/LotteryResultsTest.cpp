#include "tests/features/mall/LotteryFixture.h"

#include "features/mall/lottery/vqLotteryInfo.h"
#include "features/mall/lottery/vqLotteryWinGoodsScene.h"
#include "ui/widgets/content/CLCEdit.h"

namespace {

class LotteryGoodsPrize : public lottery_test::LotteryFixture {
protected:
    void SetUp() override {
        LotteryFixture::SetUp();
        prize.prizeid = 2;
        prize.name = "Story book";
        prize.type = vqLotteryPrize::kGoods;
        cocos2d::CCScene* scene = vqLotteryWinGoodsScene::scene(&lottery, &prize, 41);
        ASSERT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        screen = static_cast<vqLotteryWinGoodsScene*>(scene->getUserData());
    }
    void type(const char* name, const char* text) {
        auto* edit = dynamic_cast<CLCEdit*>(named(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->SetPlainText(text);
    }

    vqLotteryInfo lottery;
    vqLotteryPrize prize;
    vqLotteryWinGoodsScene* screen = nullptr;
};

// The details are checked in order before anything is sent; a 10-digit phone is no mobile number.
TEST_F(LotteryGoodsPrize, DeliveryDetailsAreCheckedBeforeTheyGo) {
    EXPECT_EQ("You won Story book!", shown("Label_28"));
    const struct {
        const char *receiver, *phone, *address, *told;
    } cases[] = {
        {"", "13800001234", "1 Road", "Receiver?"},
        {"Ben", "", "1 Road", "Phone?"},
        {"Ben", "1380000123", "1 Road", "Wrong phone"},
        {"Ben", "13800001234", "", "Address?"},
    };
    for (const auto& c : cases) {
        type("TextField_38", c.receiver);
        type("TextField_39", c.phone);
        type("TextField_56", c.address);
        dialogs.boxes.clear();
        screen->onSubmitClicked();
        ASSERT_EQ(1u, dialogs.boxes.size()) << c.told;
        EXPECT_EQ(c.told, dialogs.boxes.back().text);
    }
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/lottery/submitcashinfo").empty());
}

TEST_F(LotteryGoodsPrize, GoodDetailsGoInTheFormAndTheThanksCloseTheScreen) {
    server.on("POST", "/lottery/submitcashinfo", vqtest::jsonReply(R"({"result":0})"));
    type("TextField_38", "Ben Li");
    type("TextField_39", "13800001234");
    type("TextField_56", "1 School Road");
    const size_t depth = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
    screen->onSubmitClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/lottery/submitcashinfo");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((vqtest::NameValues{{"ticketid", "41"}, {"name", "Ben Li"}, {"phone", "13800001234"},
                          {"address", "1 School Road"}, {"remark", " "}}),
              sent[0].form);
    EXPECT_EQ("Thanks", dialogs.boxes.back().text);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(depth - 1, cocos2d::CCDirector::sharedDirector()->getSceneStackCount());
}

}  // namespace
