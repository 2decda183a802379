/*
 * Builds the lottery server's replies and a fixture that opens the lottery home under a clock the
 * test sets by hand. One fake server answers for the platform and the lottery alike. Replies have
 * to be served before open(), which pushes the home and waits until it has loaded; draw() then
 * taps the button and rests() runs frames until the wheel has stopped.
 */
#pragma once

#include "base/vqClock.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/lottery/vqLotteryHomeScene.h"
#include "features/mall/vqMallRegistration.h"
#include "runtime/CURI.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqRotatePie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lottery_test {

// The tests compare labels and dialogs with these texts after the placeholders are filled, as in
// "Code %d" becoming "Code 7999", so a change here needs the same change there.
inline constexpr const char* kTexts = R"({"RscStrings":{"lottery_last_days":"%d days left",
  "lottery_last_time":"%02d:%02d:%02d left","lottery_surplus_tickets":"Tickets left: %d",
  "lottery_have_finish":"Finished","lottery_win_something":"You won %s!","lottery_my_gold":"My gold coins: %d",
  "lottery_win_goods_info":"Deliver","lottery_win_finish":"Done"},
  "MsgStrings":{"msg_lottery_erro_7002":"Not started","msg_lottery_end":"Ended",
  "msg_lottery_not_enough_ticket":"No tickets","msg_lottery_erro_7003":"No ticket left",
  "msg_lottery_erro_other":"Code %d","msg_lottery_unknown_result":"Unreadable",
  "msg_lottery_input_receiver":"Receiver?","msg_lottery_input_phoneno":"Phone?",
  "msg_lottery_wrong_phoneno":"Wrong phone","msg_lottery_input_address":"Address?",
  "msg_lottery_receive_success":"Thanks"}})";

// Now for the lottery's clock: 2026-06-01 00:00 UTC.
inline constexpr int64_t kNow = 1780272000;
// Time stands still until a test assigns this; running frames does not move it.
inline int64_t g_now = kNow;
inline int64_t TestNow() {
    return g_now;
}

// A draw-info reply of a lottery from start to end with prizes of the given ids and types.
inline std::string DrawInfo(int64_t start, int64_t end, const std::vector<std::pair<int, int>>& prizes) {
    std::string list;
    // The loop has no index, so an empty list marks the first prize, which takes no comma.
    for (const auto& [id, type] : prizes)
        list += (list.empty() ? "" : ",") + std::string(R"({"prizeid":)") + std::to_string(id) +
                R"(,"name":"Prize )" + std::to_string(id) + R"(","describe":"About )" + std::to_string(id) +
                R"(","type":)" + std::to_string(type) + "}";
    return R"({"result":0,"data":{"lottery":{"name":"Spring lottery","describe":"Rules","starttime":)" +
           std::to_string(start) + R"(,"endtime":)" + std::to_string(end) +
           R"(,"salecoins":100,"salenum":0},"prizes":[)" + list + "]}}";
}

// The served number is fixed: a draw does not lower what the fake answers next time.
inline std::string Tickets(int left) {
    return R"({"result":0,"data":{"lave":)" + std::to_string(left) + "}}";
}

// The prize id is not checked against the wheel, so a test can draw one that is not there.
inline std::string Drawn(int prizeId, int ticketId, int winType) {
    return R"({"result":0,"data":{"ticket":[{"prizeid":)" + std::to_string(prizeId) + R"(,"ticketid":)" +
           std::to_string(ticketId) + R"(,"wintype":)" + std::to_string(winType) + "}]}}";
}

// A signed-in pupil and the lottery's server; the home opens with open().
class LotteryFixture : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // An earlier test may have moved the clock.
        g_now = kNow;
        vq_set_now_source(TestNow);
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2002), kTexts));
        runScene();
        // By default the lottery began an hour ago and runs 30 more days, with two tickets and no
        // winners.
        serve(DrawInfo(kNow - 3600, kNow + 30 * 86400, kSevenPrizes), Tickets(2), R"({"result":0,"data":{"wins":[]}})");
    }
    // The time source outlives the fixture, so TestNow must not stay installed for later tests.
    void TearDown() override { vq_set_now_source(nullptr); }

    // Tests call this again to replace the replies from SetUp.
    void serve(const std::string& drawInfo, const std::string& tickets, const std::string& wins) {
        server.on("POST", "/lottery/getlotterydrawinfo", vqtest::jsonReply(drawInfo));
        server.on("POST", "/lottery/getticketcount", vqtest::jsonReply(tickets));
        server.on("POST", "/lottery/getwinlist", vqtest::jsonReply(wins));
    }
    // The home of lottery 5, pushed and loaded.
    vqLotteryHomeScene* open(const char* link = "vqshell://lottery?id=5") {
        CURI uri;
        uri.Parse(link);
        cocos2d::CCScene* scene = vqLotteryHomeScene::scene(&uri);
        // A link the scene refuses ends here, before anything is pushed.
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        // The user data is an untyped pointer, and this cast relies on the scene having stored its
        // home there.
        auto* home = static_cast<vqLotteryHomeScene*>(scene->getUserData());
        const size_t boxes = dialogs.boxes.size();
        // The lottery read (its price is set) or refused, then the tickets and winners it asks for.
        EXPECT_TRUE(harness.stepUntil([&] { return home->GetLottery().price >= 0 || dialogs.boxes.size() > boxes; }));
        // A refused lottery never gets a price, so there is no ticket label to wait for.
        if (home->GetLottery().price >= 0) {
            // Only an empty label keeps this waiting; a missing one reads "(none)" and ends it at
            // once.
            EXPECT_TRUE(harness.stepUntil([&] { return !shown("Label_51").empty(); }));
        }
        harness.steps(5);
        return home;
    }
    std::string shown(const char* name) {
        auto* text = dynamic_cast<CLCText*>(named(name));
        return text ? text->GetDisplayText() : "(none)";
    }
    // A tap on the draw button and the frames until the draw's reply is in.
    void draw(vqLotteryHomeScene* home) {
        // Counted before the tap, so that draws from earlier rounds do not end the wait.
        const size_t sent = server.requestsTo("/lottery/luckdraw").size();
        home->onDrawTapped(home->GetDrawButton(), kTouchNodeTapped);
        harness.stepUntil([&] { return server.requestsTo("/lottery/luckdraw").size() > sent; });
        harness.steps(3);
    }
    // Runs the engine until the wheel rests.
    bool rests(vqLotteryHomeScene* home) {
        // A wheel that was never spun is kIdle, not kStopped, so this waits in vain without a
        // draw.
        return harness.stepUntil([&] { return home->GetWheel()->GetState() == vqRotatePie::kStopped; });
    }

    // Ids 1 to 7 with types 0, 1, 2 in turn. The tests expect a win of type 1 to open the goods
    // screen and of type 2 the gold screen.
    static inline const std::vector<std::pair<int, int>> kSevenPrizes = {{1, 0}, {2, 1}, {3, 2}, {4, 0},
                                                                        {5, 1}, {6, 2}, {7, 0}};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqMallRegistration mall;
};

}  // namespace lottery_test
