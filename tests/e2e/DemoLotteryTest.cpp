/*
 * Plays one lottery draw from the app list to the delivery form and checks each stage both on the
 * screen and in the demo platform's database. The stock is arranged before sign-in so that only
 * one prize can be won. The home scene stays in place under the win scene, so the test keeps its
 * pointer and reads the tickets and the prize from it throughout. The ticket's id, looked up after
 * the draw, links the later checks of its state and its delivery address.
 */
#include "app/public/CAppInfo.h"
#include "app/shell/vqAppList.h"
#include "features/mall/lottery/vqLotteryHomeScene.h"
#include "features/mall/lottery/vqLotteryWinGoodsScene.h"
#include "features/mall/vqMallRegistration.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/vqRotatePie.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The lottery of the student client against the demo platform's lottery, tickets and prizes.
class DemoLottery : public vqtest::DemoNoticesShell {
protected:
    // Loads the client's texts from the source tree, with "./res/TextTables.json" as the path when
    // VQ_SOURCE_DIR is unset. The temporary string lives to the end of the statement, so the
    // pointer given to installTextTables stays valid during the call.
    DemoLottery() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }

    vqMallRegistration mall;
    vqtest::RecordingDialogs recordedDialogs;
    // Follows the dialogs it registers, so it is destroyed before them.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{recordedDialogs};
};

// Ben opens the lottery from its tile, spins the wheel with one of his three tickets, wins the story book
// (the only prize left in stock) and gives where it goes: the platform keeps his details for the ticket.
TEST_F(DemoLottery, APupilDrawsWinsGoodsAndGivesTheDeliveryDetails) {
    // With every other prize out of stock the draw has a known result; otherwise the checks on
    // prize 13 would depend on chance.
    platform.db().run("UPDATE lottery_prizes SET lavenum = 0 WHERE id <> 13");
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // The tile can be looked up only after the app list has loaded.
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    CAppInfo* tile = shell.GetAppList().FindAppInfo(vqMallRegistration::kLotteryAppId);
    ASSERT_NE(tile, nullptr);
    // Launches the tile's own address, marked as coming from the app list, the way a tap on the
    // tile would.
    ASSERT_TRUE(app->RunURIFrom(tile->GetRawLaunchURI().c_str(), vqUriOrigin::AppList));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLotteryHomeScene>() != nullptr; }));
    vqLotteryHomeScene* home = running<vqLotteryHomeScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetWheel() && home->GetTicketsLeft() == 3; }))
        << "the wheel stands once the prize pictures are in";
    // All seven prizes stay on the wheel, including those just set to no stock.
    EXPECT_EQ(7, static_cast<int>(home->GetPrizes().size()));
    EXPECT_EQ("New Year lottery", home->GetLottery().name);

    tapNode(home->GetDrawButton());
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLotteryWinGoodsScene>() != nullptr; }));
    // One of the three tickets is spent by the draw itself, before any delivery details are given.
    EXPECT_EQ(2, home->GetTicketsLeft());
    ASSERT_NE(home->GetWonPrize(), nullptr);
    EXPECT_EQ("Story book", home->GetWonPrize()->name);
    // The prize id in the query ties the ticket to the win, and an empty result would mean that
    // the platform did not record it.
    const std::string ticket =
        platform.db().selectOne("SELECT id FROM lottery_tickets WHERE user_id = 2002 AND prize_id = 13", {});
    ASSERT_FALSE(ticket.empty());
    EXPECT_EQ("1", platform.db().selectOne("SELECT state FROM lottery_tickets WHERE id = ?", {ticket}))
        << "waiting for the delivery details";

    vqLotteryWinGoodsScene* goods = running<vqLotteryWinGoodsScene>();
    const std::pair<const char*, const char*> typed[] = {
        {"TextField_38", "Ben Li"}, {"TextField_39", "13800001234"}, {"TextField_56", "1 School Road"}};
    for (const auto& [name, text] : typed) {
        // Null covers both a name that is not found and a control that is not an edit field.
        auto* edit = dynamic_cast<CLCEdit*>(vqtest::FindNamed(goods, name));
        ASSERT_NE(edit, nullptr) << name;
        edit->SetPlainText(text);
    }
    tapNode(vqtest::FindNamed(goods, "Button_58"));
    ASSERT_TRUE(harness.stepUntil([&] { return !recordedDialogs.boxes.empty(); }));
    EXPECT_EQ("Thank you! Your prize will be sent to this address.", recordedDialogs.boxes.back().text);
    recordedDialogs.press(vqAnswers::kOk);
    // Compares with the earlier pointer: closing the box returns to the same home scene and does
    // not open a second one.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLotteryHomeScene>() == home; }));
    EXPECT_EQ("1 School Road",
              platform.db().selectOne("SELECT address FROM lottery_deliveries WHERE ticket_id = ?", {ticket}));
    // The state has gone from 1, waiting for details, to 2 now that the address is stored.
    EXPECT_EQ("2", platform.db().selectOne("SELECT state FROM lottery_tickets WHERE id = ?", {ticket}));
}

}  // namespace
