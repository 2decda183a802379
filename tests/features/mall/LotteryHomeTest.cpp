/*
 * Drives the lottery home through draws, failures, the countdown, the winners' list and the return
 * from a result screen. A test serves its replies, opens the home, acts on it, and then checks
 * labels, wheel state, dialogs and how many requests the server recorded. Request counts are taken
 * just before the step under test, because opening the home sends requests of its own. Loops that
 * open a home for each case pop it again at the end, so the next case starts from the same scene.
 */
#include "tests/features/mall/LotteryFixture.h"

#include "features/mall/lottery/vqLotteryLoseScene.h"
#include "features/mall/lottery/vqLotteryWinGoldScene.h"
#include "features/mall/lottery/vqLotteryWinGoodsScene.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

namespace {

using lottery_test::Drawn;
using lottery_test::DrawInfo;
using lottery_test::kNow;
using lottery_test::LotteryFixture;
using lottery_test::Tickets;

class LotteryHome : public LotteryFixture {
protected:
    // The running scene's screen as a T, or null when another kind is on top. Tests use it both to
    // wait for a screen and to show that none opened.
    template <class T>
    T* running() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        // dynamic_cast cannot start from a void pointer, so the user data goes through CCObject
        // first. Null user data gives null.
        return scene ? dynamic_cast<T*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
};

// The wheel has a sector per prize in a shuffled order, and stops with the won prize's sector on top.
TEST_F(LotteryHome, TheWheelStopsOnTheSectorOfThePrizeTheServerDrew) {
    // The first, middle and last prize of the served list.
    for (int prizeId : {1, 4, 7}) {
        SCOPED_TRACE(prizeId);
        vqLotteryHomeScene* home = open();
        ASSERT_NE(home, nullptr);
        ASSERT_EQ(7u, home->GetPrizes().size());
        ASSERT_NE(home->GetWheel(), nullptr);
        // 360 degrees over seven prizes is 51.4, kept as the whole number 51.
        EXPECT_EQ(51, home->GetWheel()->GetSectorAngle());
        server.on("POST", "/lottery/luckdraw", vqtest::jsonReply(Drawn(prizeId, 90 + prizeId, 1)));
        draw(home);
        EXPECT_FALSE(home->IsDrawEnabled()) << "no second draw while the wheel turns";
        ASSERT_TRUE(rests(home));
        // The prizes are shuffled, so the sector is looked up by id; the position in the served
        // list says nothing.
        int sector = -1;
        for (size_t i = 0; i < home->GetPrizes().size(); ++i)
            if (home->GetPrizes()[i].prizeid == prizeId)
                sector = static_cast<int>(i);
        EXPECT_EQ(sector, home->GetWheel()->GetTarget());
        // The result screen opens some time after the wheel rests, so it is waited for separately.
        ASSERT_TRUE(harness.stepUntil([&] { return running<vqLotteryLoseScene>() != nullptr; }));
        // Two tickets were served and the fake still answers 2, so the 1 shown here has the draw
        // taken off.
        EXPECT_EQ("1", shown("Label_14")) << "the tickets left after the draw";
        // Drops the result screen and the home together, down to the scene SetUp ran.
        cocos2d::CCDirector::sharedDirector()->popToSceneStackLevel(1);
        harness.steps(2);
    }
}

// What a finished draw opens: by the win type, then by the kind of the prize won.
TEST_F(LotteryHome, AFinishedDrawOpensTheScreenOfItsPrize) {
    // Win type 1 loses even with a goods prize (2, 1), and win type 2 on prize 1, whose type is 0,
    // loses too. The last row has a win type that opens nothing.
    const struct {
        int prizeId, winType;
        const char* screen;
    } cases[] = {
        {2, 1, "lose"}, {1, 2, "lose"}, {2, 2, "goods"}, {3, 3, "gold"}, {3, 4, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.prizeId) + "/" + std::to_string(c.winType));
        vqLotteryHomeScene* home = open();
        ASSERT_NE(home, nullptr);
        server.on("POST", "/lottery/luckdraw", vqtest::jsonReply(Drawn(c.prizeId, 77, c.winType)));
        draw(home);
        ASSERT_TRUE(rests(home));
        // A fixed time past the delay, not a wait for a screen, because the "none" case has no
        // screen to wait for.
        harness.advance(vqLotteryHomeScene::kResultDelay + 0.5f);
        // "none" also covers the home itself still being on top.
        const std::string opened = running<vqLotteryLoseScene>()       ? "lose"
                                   : running<vqLotteryWinGoodsScene>() ? "goods"
                                   : running<vqLotteryWinGoldScene>()  ? "gold"
                                                                       : "none";
        EXPECT_EQ(c.screen, opened);
        // The home stays alive under the result screen, since the scene stack holds it, so its
        // pointer can still be used.
        EXPECT_TRUE(home->IsDrawEnabled());
        if (opened == "goods" || opened == "gold") {
            // Prize 2 fills "You won %s!" to "You won Prize 2!".
            EXPECT_EQ("You won Prize " + std::to_string(c.prizeId) + "!", shown("Label_28"));
        }
        cocos2d::CCDirector::sharedDirector()->popToSceneStackLevel(1);
        harness.steps(2);
    }
}

// Draws that cannot go ahead, are refused or come back unreadable: the wheel never keeps turning and the
// button takes taps again once it rests.
TEST_F(LotteryHome, ADrawThatFailsStopsTheWheelAndFreesTheButton) {
    const struct {
        const char* what;
        // Seconds relative to kNow: -3600 is an hour ago, 86400 * 30 is 30 days ahead.
        int64_t start, end;
        int tickets;
        // Null stands for a well-formed draw of prize 99, which is not among the seven. In the
        // rows that send nothing it is never fetched.
        const char* reply;
        const char* told;
        // Whether the draw request goes out, and whether the wheel turns. The first three rows are
        // turned down by the home itself, so both are false.
        bool sent, spun;
    } cases[] = {
        {"no ticket", -3600, 86400 * 30, 0, nullptr, "No tickets", false, false},
        {"not started", 3600, 86400 * 30, 2, nullptr, "Not started", false, false},
        {"ended", -86400 * 30, -60, 2, nullptr, "Ended", false, false},
        {"refused", -3600, 86400 * 30, 2, R"({"result":7003})", "No ticket left", true, true},
        {"unknown code", -3600, 86400 * 30, 2, R"({"result":7999})", "Code 7999", true, true},
        {"prize not on the wheel", -3600, 86400 * 30, 2, nullptr, "Unreadable", true, true},
        {"no ticket in the reply", -3600, 86400 * 30, 2, R"({"result":0,"data":{}})", "Unreadable", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before open(), which loads the lottery and the ticket count from these
        // replies.
        serve(DrawInfo(kNow + c.start, kNow + c.end, kSevenPrizes), Tickets(c.tickets), R"({"result":0,"data":{"wins":[]}})");
        vqLotteryHomeScene* home = open();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->GetWheel(), nullptr);
        server.on("POST", "/lottery/luckdraw", vqtest::jsonReply(c.reply ? c.reply : Drawn(99, 1, 2)));
        const size_t draws = server.requestsTo("/lottery/luckdraw").size();
        // open() has already asked for the tickets, so only a count above this one shows a new
        // request.
        const size_t counts = server.requestsTo("/lottery/getticketcount").size();
        // Leaves only the boxes that this tap brings up.
        dialogs.boxes.clear();
        home->onDrawTapped(home->GetDrawButton(), kTouchNodeTapped);
        // A draw turned down by the server needs a round trip before its dialog appears; the
        // home's own refusals do not.
        if (c.sent) {
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
        }
        harness.steps(3);
        // Checked after the extra frames, so that a request wrongly sent by an unsent case has had
        // time to arrive.
        EXPECT_EQ(draws + (c.sent ? 1 : 0), server.requestsTo("/lottery/luckdraw").size());
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(c.told, dialogs.boxes.back().text);
        if (c.spun) {
            // The dialog is already up while the wheel is still running out, and until it rests
            // the button stays locked.
            EXPECT_FALSE(home->IsDrawEnabled());
            ASSERT_TRUE(rests(home)) << "the wheel comes to rest";
            // -1 means that no sector was aimed at, as no prize was won.
            EXPECT_EQ(-1, home->GetWheel()->GetTarget());
            EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo("/lottery/getticketcount").size() > counts; }))
                << "the tickets left are asked again";
        } else {
            // Still kIdle: the wheel never started, so there is no rest to wait for.
            EXPECT_EQ(vqRotatePie::kIdle, home->GetWheel()->GetState());
        }
        EXPECT_TRUE(home->IsDrawEnabled());
        // A failed draw must not end on the lose screen, which is for draws that were counted.
        EXPECT_EQ(nullptr, running<vqLotteryLoseScene>());
        cocos2d::CCDirector::sharedDirector()->popToSceneStackLevel(1);
        harness.steps(2);
    }
}

// Unlike a JSON reply without a ticket, which keeps the button locked until the wheel rests, a
// reply that is not JSON at all frees it while the wheel is still stopping.
TEST_F(LotteryHome, AnUnreadableDrawReplyFreesTheButtonAtOnce) {
    vqLotteryHomeScene* home = open();
    ASSERT_NE(home, nullptr);
    server.on("POST", "/lottery/luckdraw", vqtest::jsonReply("not json"));
    draw(home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->IsDrawEnabled(); }));
    // Must be read before rests(), which runs the wheel on to kStopped.
    EXPECT_EQ(vqRotatePie::kStopping, home->GetWheel()->GetState()) << "free before the wheel rests";
    EXPECT_TRUE(rests(home));
}

// The last day counts down every tenth of a second (its first text, "0 days left", gives way at the first
// tick); before the start and after the end the text says so.
TEST_F(LotteryHome, TheTimeLeftCountsDownInTheLastDay) {
    // The end is 12 hours away, inside the last day, so the countdown runs from the start.
    serve(DrawInfo(kNow - 3600, kNow + 12 * 3600, kSevenPrizes), Tickets(1), R"({"result":0,"data":{"wins":[]}})");
    vqLotteryHomeScene* home = open();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsCountdownRunning());
    // 3661 of the 43200 seconds are gone, leaving 39539, which is 10:58:59.
    lottery_test::g_now = kNow + 3600 + 61;
    // Two steps, so that a tick falls after the clock was moved.
    harness.advance(vqLotteryHomeScene::kCountdownStep * 2);
    EXPECT_EQ("10:58:59 left", shown("Label_45"));
    // Exactly the end time already counts as finished, and the countdown then stops by itself.
    lottery_test::g_now = kNow + 12 * 3600;
    harness.advance(vqLotteryHomeScene::kCountdownStep * 2);
    EXPECT_EQ("Finished", shown("Label_45"));
    EXPECT_FALSE(home->IsCountdownRunning());

    // Offsets from kNow again. Three days and 60 seconds show as "3 days left", since only whole
    // days count, and the ticking starts only in the last day.
    const struct {
        int64_t start, end;
        const char* shown;
        bool countdown;
    } cases[] = {
        {3600, 86400 * 3, "Not started", false},
        {-3600, 86400 * 3 + 60, "3 days left", false},
        {-3600, 12 * 3600, "12:00:00 left", true},
        {-86400, -1, "Finished", false},
    };
    for (const auto& c : cases) {
        // The first part left the clock at the lottery's end.
        lottery_test::g_now = kNow;
        serve(DrawInfo(kNow + c.start, kNow + c.end, kSevenPrizes), Tickets(1), R"({"result":0,"data":{"wins":[]}})");
        vqLotteryHomeScene* shownHome = open();
        ASSERT_NE(shownHome, nullptr);
        EXPECT_EQ(c.shown, shown("Label_45")) << c.shown;
        EXPECT_EQ(c.countdown, shownHome->IsCountdownRunning()) << c.shown;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// A win list with one entry per user id, repeats included. Each win is of prize 2, so the rows all
// show "Prize 2".
std::string Wins(const std::vector<int>& users) {
    std::string list;
    for (size_t i = 0; i < users.size(); ++i)
        list += (i ? "," : "") + std::string(R"({"userid":)") + std::to_string(users[i]) + R"(,"prizeid":2})";
    return R"({"result":0,"data":{"wins":[)" + list + "]}}";
}

// The winners' rows with masked login names, each user asked once; a long list scrolls a row a second.
TEST_F(LotteryHome, WinnersShowMaskedLoginNamesAndALongListScrolls) {
    // User 8 has a phone number as login name and the others a plain one, which gives one name to
    // mask and one to leave alone.
    server.on("POST", "/platform/userinfo/getuserinfo", [](const vqtest::RecordedRequest& request) {
        const std::string login = request.formValue("user_id") == "8" ? "13800001234" : "pupil07";
        return vqtest::jsonReply(R"({"result":0,"data":{"user_info":{"login_name":")" + login + R"("}}})");
    });
    // User 8 wins twice, to show that two rows share one request.
    serve(DrawInfo(kNow - 3600, kNow + 30 * 86400, kSevenPrizes), Tickets(1), Wins({8, 9, 8}));
    vqLotteryHomeScene* home = open();
    ASSERT_NE(home, nullptr);
    CLCListView* list = home->GetWinList();
    // Reads the named label from each cell in list order, with "(none)" where a cell has no such
    // label.
    const auto texts = [&](const char* name) {
        std::vector<std::string> shown;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = CLCBase::AsControl(list->GetItemAt(i));
            auto* text = row ? dynamic_cast<CLCText*>(row->FindByName(name)) : nullptr;
            shown.push_back(text ? text->GetDisplayText() : "(none)");
        }
        return shown;
    };
    // Only the middle four digits of the phone number are masked, and "pupil07" stays as it is.
    // The empty text is the extra last row.
    const std::vector<std::string> masked = {"138xxxx1234", "pupil07", "138xxxx1234", ""};
    // The names come from requests of their own, after the rows exist, so the texts are polled
    // until they match.
    EXPECT_TRUE(harness.stepUntil([&] { return texts("iphone") == masked; }))
        << "three winners and the empty last row";
    EXPECT_EQ((std::vector<std::string>{"Prize 2", "Prize 2", "Prize 2", ""}), texts("jiangpin"));
    // Three rows but two different users, 8 and 9.
    EXPECT_EQ(2u, server.requestsTo("/platform/userinfo/getuserinfo").size()) << "one request a user";
    EXPECT_FALSE(home->IsWinListScrolling()) << "a list that fits stays";
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);

    // Shows the cut-off only as long as kMaxWinners is below 150.
    std::vector<int> many(150, 9);
    serve(DrawInfo(kNow - 3600, kNow + 30 * 86400, kSevenPrizes), Tickets(1), Wins(many));
    home = open();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetWinList()->GetCellCount() > 0; }));
    // The winners that are kept, plus the empty last row.
    EXPECT_EQ(vqLotteryHomeScene::kMaxWinners + 1, static_cast<size_t>(home->GetWinList()->GetCellCount()));
    ASSERT_TRUE(home->IsWinListScrolling());
    CListView* scrolled = home->GetWinList()->listView;
    // Taken with the scrolling already under way, so the check below measures a distance and not a
    // position.
    const float start = scrolled->getContentOffset().y;
    harness.advance(1.0f, vqLotteryHomeScene::kScrollStep);
    const float row = home->GetWinList()->GetItemAt(0)->getContentSize().height;
    // Frames need not land exactly on a full second, so a fifth of a row is allowed: with rows 40
    // high, the list may be off by 8.
    EXPECT_NEAR(start + row, scrolled->getContentOffset().y, row / 5) << "a row a second";
}

// Back from a result screen the tickets and the winners are read again, the lottery is not.
TEST_F(LotteryHome, ComingBackRefreshesTheTicketsAndWinnersOnly) {
    vqLotteryHomeScene* home = open();
    ASSERT_NE(home, nullptr);
    // Win type 1 brings up the lose screen, the one to come back from.
    server.on("POST", "/lottery/luckdraw", vqtest::jsonReply(Drawn(1, 5, 1)));
    draw(home);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLotteryLoseScene>() != nullptr; }));
    // Counted with the result screen open, so that anything above these numbers was asked for on
    // the return.
    const size_t infos = server.requestsTo("/lottery/getlotterydrawinfo").size();
    const size_t counts = server.requestsTo("/lottery/getticketcount").size();
    const size_t wins = server.requestsTo("/lottery/getwinlist").size();
    // Closes the lose screen; the last check below finds the home on top again.
    tap("Button_58");
    // Requests run side by side: each is waited for on its own.
    ASSERT_TRUE(harness.stepUntil([&] {
        return server.requestsTo("/lottery/getwinlist").size() > wins &&
               server.requestsTo("/lottery/getticketcount").size() > counts;
    }));
    // Gives a surplus request time to show up before the exact counts are compared.
    harness.steps(3);
    EXPECT_EQ(infos, server.requestsTo("/lottery/getlotterydrawinfo").size());
    // Exactly one more, so the return must not ask for the tickets twice.
    EXPECT_EQ(counts + 1, server.requestsTo("/lottery/getticketcount").size());
    // Compares pointers: it is the same home as before, not a newly built one.
    EXPECT_EQ(home, running<vqLotteryHomeScene>());
}

// A missing id, one that is not a number, and zero are all refused. Nothing is pushed, so there is
// nothing to pop between the links.
TEST_F(LotteryHome, ALinkWithoutAWholeLotteryIdOpensNothing) {
    for (const char* link : {"vqshell://lottery", "vqshell://lottery?id=x", "vqshell://lottery?id=0"})
        EXPECT_EQ(nullptr, open(link)) << link;
    // Called directly, because open() always passes a parsed link and cannot hand over null.
    EXPECT_EQ(nullptr, vqLotteryHomeScene::scene(nullptr));
}

}  // namespace
