/*
 * Drives three lottery screens through their public handlers against a scripted server: the
 * delivery form of a goods prize, the exchange of gold coins for tickets, and the list of a
 * player's own tickets. Each fixture fills the lottery data, pushes its screen on the director and
 * runs frames until the controls can be found by name. The tests then read the dialogs, the
 * recorded requests and the shown texts. Replies have to be set before the action that asks for
 * them, and frames have to run after it, because requests and scene changes finish on later
 * frames.
 */
#include "tests/features/mall/LotteryFixture.h"

#include "features/mall/lottery/vqLotteryInfo.h"
#include "features/mall/lottery/vqLotteryWinGoodsScene.h"
#include "ui/widgets/content/CLCEdit.h"

namespace {

// Opens the delivery form for ticket 41, which won the goods prize "Story book". The screen is
// given pointers to the fixture's lottery and prize, so both are members and not locals of SetUp.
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
        // The director switches to a pushed scene on a later frame; without these steps a lookup
        // by name would still search the old scene.
        harness.steps(2);
        // The scene carries its screen as an untyped pointer, so this cast is right only for a
        // scene made by vqLotteryWinGoodsScene::scene.
        screen = static_cast<vqLotteryWinGoodsScene*>(scene->getUserData());
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the field
    // unfilled.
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
    // Each row breaks one field and keeps the fields before it good, so the text told shows which
    // check stopped the form. In the last row the address is empty and the phone has its 11
    // digits, so the phone check has to pass first.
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
        // Cleared for each case, so that a count of one means this submit told exactly one thing.
        dialogs.boxes.clear();
        screen->onSubmitClicked();
        ASSERT_EQ(1u, dialogs.boxes.size()) << c.told;
        EXPECT_EQ(c.told, dialogs.boxes.back().text);
    }
    // A request sent by mistake would reach the server a few frames later; checking at once could
    // miss it.
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/lottery/submitcashinfo").empty());
}

TEST_F(LotteryGoodsPrize, GoodDetailsGoInTheFormAndTheThanksCloseTheScreen) {
    server.on("POST", "/lottery/submitcashinfo", vqtest::jsonReply(R"({"result":0})"));
    type("TextField_38", "Ben Li");
    type("TextField_39", "13800001234");
    type("TextField_56", "1 School Road");
    // Taken while the form is on the stack. Pressing Ok on the thanks has to pop exactly one
    // scene, hence depth - 1 at the end.
    const size_t depth = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
    screen->onSubmitClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/lottery/submitcashinfo");
    ASSERT_EQ(1u, sent.size());
    // The ticket id 41 is the one given in SetUp. The form has no remark field filled here, yet a
    // remark of one space goes along.
    EXPECT_EQ((vqtest::NameValues{{"ticketid", "41"}, {"name", "Ben Li"}, {"phone", "13800001234"},
                          {"address", "1 School Road"}, {"remark", " "}}),
              sent[0].form);
    EXPECT_EQ("Thanks", dialogs.boxes.back().text);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(depth - 1, cocos2d::CCDirector::sharedDirector()->getSceneStackCount());
}

}  // namespace

#include "features/mall/lottery/vqLotteryBuyScene.h"
#include "runtime/vqEventIds.h"
#include "testing/ScopedService.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/popups/vqMySetupServices.h"

namespace {

// Counts how often the gold-coin page is asked for. It returns no scene, so the test can check the
// request for the page without building one.
class RecordingTopUp : public vqMySetupServices {
public:
    cocos2d::CCScene* CreateGoldCoinRechargeScene(int, bool) override {
        ++opened;
        return nullptr;
    }
    int opened = 0;
};

class LotteryTicketExchange : public lottery_test::LotteryFixture {
protected:
    // Opens the exchange screen for a ticket price, a ticket limit and a gold balance, and returns
    // null if the screen cannot be made. The values are set before create(), and the screen gets a
    // pointer to the fixture's lottery, which a second call overwrites.
    vqLotteryBuyScene* openWith(int price, int limit, int gold) {
        lottery.id = 5;
        lottery.price = price;
        lottery.limit = limit;
        session.balances[vqLotteryBuyScene::kGoldCoins] = gold;
        vqLotteryBuyScene* screen = vqLotteryBuyScene::create(&lottery);
        if (!screen)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        harness.steps(2);
        return screen;
    }
    // Null when the name is missing or belongs to another kind of control; the tests use the
    // result without checking it.
    CLCCheckButton* box(const char* name) { return dynamic_cast<CLCCheckButton*>(named(name)); }

    vqLotteryInfo lottery;
};

// With 250 gold coins at 100 a ticket the 1- and 2-ticket boxes check, the 3-ticket box says why not.
TEST_F(LotteryTicketExchange, ABoxTheCoinsDoNotCoverStaysUnchecked) {
    // 250 coins cover two tickets for 200 but not three for 300. The limit of 0 does not stop the
    // two-ticket choice, so here the coins alone decide.
    vqLotteryBuyScene* screen = openWith(100, 0, 250);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(box("CheckBox_56")->checked) << "the coins cover one ticket";
    screen->onCountChecked(2);
    EXPECT_FALSE(box("CheckBox_56")->checked);
    EXPECT_TRUE(box("CheckBox_57")->checked);
    dialogs.boxes.clear();
    screen->onCountChecked(3);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_FALSE(box("CheckBox_58")->checked);
    EXPECT_TRUE(box("CheckBox_57")->checked) << "the earlier choice stands";
    RecordingTopUp topUp;
    // Registered before Ok is pressed, since the answer is what asks for the page. topUp is
    // declared first and so is destroyed after its registration ends.
    vqtest::ScopedService<vqMySetupServices> topUpRegistered{topUp};
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(1, topUp.opened) << "getting more coins goes to the gold-coin page";
}

TEST_F(LotteryTicketExchange, ALimitOfOneLeavesOneBoxInTheMiddle) {
    vqLotteryBuyScene* screen = openWith(100, 1, 500);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(box("CheckBox_57")->isVisible());
    EXPECT_FALSE(box("CheckBox_58")->isVisible());
    CLCCheckButton* one = box("CheckBox_56");
    // The box's x plus half its width is its middle, which has to fall on half the screen's width.
    EXPECT_FLOAT_EQ(screen->getContentSize().width / 2, one->getPositionX() + one->getContentSize().width / 2);
}

TEST_F(LotteryTicketExchange, NothingIsSentWithoutACountAndAFailureKeepsTheBalance) {
    // 50 coins do not cover one ticket at 100, so no box is checked on opening and the exchange
    // ends in a dialog instead of a request.
    vqLotteryBuyScene* screen = openWith(100, 0, 50);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(box("CheckBox_56")->checked);
    dialogs.boxes.clear();
    screen->onExchangeClicked();
    harness.steps(3);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_TRUE(server.requestsTo("/lottery/exchangeticket").empty());

    // With 150 coins the one-ticket box is checked on opening, so the exchange can go without a
    // further choice and sends a count of 1.
    screen = openWith(100, 0, 150);
    server.on("POST", "/lottery/exchangeticket", vqtest::jsonReply(R"({"result":7006})"));
    screen->onExchangeClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/lottery/exchangeticket").empty(); }));
    // The server records the request before the screen has handled the reply. The extra frames let
    // the failure arrive, so that a balance wrongly lowered to 50 would be seen.
    harness.steps(5);
    EXPECT_EQ("1", server.requestsTo("/lottery/exchangeticket").back().formValue("count"));
    EXPECT_EQ(150, screen->GetGoldCoins());
    EXPECT_EQ("My gold coins: 150", shown("Label_68"));
}

}  // namespace

#include "features/mall/lottery/vqLotteryMyScene.h"
#include "ui/widgets/content/CLCListView.h"

namespace {

class LotteryMyTickets : public lottery_test::LotteryFixture {
protected:
    // Sets up lottery 5 with the prizes 1, 2 and 3 of types 0, 1 and 2, then opens the ticket
    // screen and waits for its list. The test has to script the ticket reply first, because the
    // screen asks for it on its own. The prizes are filled before the scene gets the pointer to
    // them.
    vqLotteryMyScene* openTickets() {
        lottery.id = 5;
        lottery.starttime = lottery_test::kNow;
        lottery.endtime = lottery_test::kNow + 86400;
        for (const auto& [id, type] : std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}}) {
            vqLotteryPrize& prize = prizes.emplace_back();
            prize.prizeid = id;
            prize.type = type;
            prize.name = "Prize " + std::to_string(id);
        }
        cocos2d::CCScene* scene = vqLotteryMyScene::scene(&lottery, &prizes);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        auto* screen = static_cast<vqLotteryMyScene*>(scene->getUserData());
        harness.stepUntil([&] { return !server.requestsTo("/lottery/getticketlist").empty(); });
        // The list request being recorded does not mean its reply is handled; the end of the
        // waiting display does.
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(3);
        return screen;
    }
    // Builds one ticket of the list reply; description and draw time are the same for each ticket,
    // so tests tell tickets apart by the arguments.
    static std::string Ticket(int id, int lotteryId, int winType, int prizeId, int state) {
        return R"({"ticketid":)" + std::to_string(id) + R"(,"lotteryid":)" + std::to_string(lotteryId) +
               R"(,"wintype":)" + std::to_string(winType) + R"(,"prizeid":)" + std::to_string(prizeId) +
               R"(,"state":)" + std::to_string(state) + R"(,"describe":"Gift","drawtime":1780272000})";
    }

    vqLotteryInfo lottery;
    std::vector<vqLotteryPrize> prizes;
};

// Only this lottery's tickets show: the undrawn ones, and the drawn ones by state; a goods prize waiting for
// its delivery opens the details, and a tap on them closes them.
TEST_F(LotteryMyTickets, TheDrawnGoodsTicketOpensItsDeliveryDetails) {
    // Ticket 1 is undrawn and ticket 2 belongs to lottery 9. Tickets 3, 4 and 5 are drawn: 3 won
    // prize 2 and waits for delivery, 4 won prize 3 and is done, 5 names prize 77, which
    // openTickets did not create. So three tickets are held as drawn but two rows are shown.
    server.on("POST", "/lottery/getticketlist",
              vqtest::jsonReply(R"({"result":0,"data":{"tickets":[)" + Ticket(1, 5, 0, 0, 0) + "," +
                                Ticket(2, 9, 0, 0, 0) + "," + Ticket(3, 5, 2, 2, 1) + "," + Ticket(4, 5, 2, 3, 2) +
                                "," + Ticket(5, 5, 2, 77, 1) + "]}}"));
    server.on("POST", "/lottery/getcashinfo",
              vqtest::jsonReply(R"({"result":0,"data":{"cash":{"name":"Pia","phone":"13800001234","address":"2 Park Road"}}})"));
    vqLotteryMyScene* screen = openTickets();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(1u, screen->GetUndrawn().size()) << "the other lottery's ticket is left out";
    ASSERT_EQ(3u, screen->GetDrawn().size());
    EXPECT_EQ(2, screen->GetDrawnList()->GetCellCount()) << "a prize the lottery does not have gets no row";
    // A missing row or label gives "(none)", so the comparison fails with a readable text instead
    // of a null access.
    const auto state = [&](int row) {
        auto* cell = CLCBase::AsControl(screen->GetDrawnList()->GetItemAt(row));
        auto* text = cell ? dynamic_cast<CLCText*>(cell->FindByName("Label_35")) : nullptr;
        return text ? text->GetDisplayText() : "(none)";
    };
    EXPECT_EQ("Deliver", state(0));
    EXPECT_EQ("Done", state(1));
    // The 3 is a ticket id, not a row: that ticket is in row 0, and the request below carries
    // ticketid 3.
    screen->onDeliveryTapped(3);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetDeliveryPopup() != nullptr; }));
    EXPECT_EQ("3", server.requestsTo("/lottery/getcashinfo").back().formValue("ticketid"));
    EXPECT_EQ("2 Park Road", shown("shouhuodizhi"));
    tap(screen->GetDeliveryPopup());
    harness.steps(2);
    EXPECT_EQ(nullptr, screen->GetDeliveryPopup());
}

}  // namespace
