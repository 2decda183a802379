/*
 * Checks the screen that rewards a comment's author with points: which amounts it offers, what it
 * does when the balance is too low, and how it takes the service's answer. The fixture starts the
 * application against a fake server, builds the prize info that screens are opened with and
 * registers a recording top-up service. Tests set the balance and the comment configuration in the
 * session first and call show() afterwards. They then tap an amount and the send button, and
 * compare requests, dialogs and the shown balance.
 */
#include "features/comment/vqPrizeVorinScene.h"

#include "engine/core/CCScene.h"
#include "features/comment/CPrizeInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kModule = "/gecomment/reward.ashx";

// Stands in for the set-up service: it counts how often the recharge screen is asked for and hands
// back no scene.
class RecordingTopUp : public vqMySetupServices {
public:
    cocos2d::CCScene* CreateGoldCoinRechargeScene(int, bool) override {
        ++opened;
        return nullptr;
    }
    int opened = 0;
};

// The Vorin points are currency 3.
class RewardScreen : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        installTextTables(
            R"({"MsgStrings":{"prize_fail_less_gold":"Too few points","prize_pay_success":"Sent"},)"
            R"("RscStrings":{"prize_coin_num":"Points: %d","prize_gold_toolow":"Too low",)"
            R"("prize_need_gold":"%d points, %d needed"}})");
        // The handler answers from the server's side while the test may change replyBody, so both
        // take the lock. The body is read per request, which lets setReply change the answer
        // halfway through a test.
        server.on("POST", kModule, [this](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            std::lock_guard<std::mutex> lock(mutex);
            reply.body = replyBody;
            return reply;
        });
        // Created with one reference that belongs to the fixture; TearDown gives it back.
        info = new CPrizeInfo();
        info->Set(1041, "news-1", 1001, "Sports day", nullptr, nullptr);
        // Points the reward request at the path handled above.
        info->SetModuleUrl(CPrizeInfo::kAddReward, kModule);
        runScene();
    }
    void TearDown() override {
        info->release();
        // Takes away the UI clock's source, so that none set for this test lasts into the next
        // one.
        SetUiSteadyMsSource(nullptr);
    }
    vqPrizeVorinScene* show() {
        cocos2d::CCScene* scene = vqPrizeVorinScene::scene(info);
        // A function that returns a value cannot use the fatal ASSERT macros, so callers check the
        // returned pointer themselves.
        EXPECT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqPrizeVorinScene*>(scene->getUserObject());
    }
    // Each box keeps its amount in its tag, so the offer can be read without parsing labels.
    std::vector<int> amounts(vqPrizeVorinScene* screen) {
        std::vector<int> shown;
        for (CLCCheckButton* box : screen->GetBoxes())
            shown.push_back(box->getTag());
        return shown;
    }
    void setReply(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        replyBody = body;
    }

    // Members are destroyed in reverse order. The mutex and replyBody stand before the server
    // whose handler uses them, and topUp stands before its registration, so both outlive their
    // users.
    std::mutex mutex;
    std::string replyBody = R"({"result":0,"ret":{"code":0,"total":3,"coins":120,"list":[2001]}})";
    vqtest::FakeHttpServer server;
    RecordingTopUp topUp;
    vqtest::ScopedService<vqMySetupServices> topUpRegistered{topUp};
    vqtest::TestAppBase app;
    CPrizeInfo* info = nullptr;
};

// The origin is converted to world space but the size is the plain content size, so the result
// fits nodes that are not scaled.
cocos2d::CCRect worldRect(cocos2d::CCNode* node) {
    const cocos2d::CCPoint origin = node->convertToWorldSpace(cocos2d::CCPointZero);
    const cocos2d::CCSize size = node->getContentSize();
    return {origin.x, origin.y, size.width, size.height};
}

TEST_F(RewardScreen, OnlyPositiveAmountsOfTheConfigurationAreOfferedElseTheDefaults) {
    struct Case {
        const char* coinList;
        std::vector<int> amounts;
    };
    // The table below keeps a pointer into this string, so it has to live as long as the table.
    const std::string many = [] {
        std::string list;
        for (int i = 1; i <= 10000; ++i)
            list += (i > 1 ? "," : "") + std::to_string(i);
        return list;
    }();
    // An empty or unreadable entry discards the whole list: "5,,x,20" gives the defaults, not 5
    // and 20. Zero and negative numbers are merely dropped, so "0,7,-2,9" leaves 7 and 9, while
    // "-5" leaves nothing and falls back to the defaults. Of 10000 valid amounts the first six are
    // kept.
    const Case cases[] = {
        {"5,20", {5, 20}},
        {"", {10, 50, 100}},
        {nullptr, {10, 50, 100}},
        {"5,,x,20", {10, 50, 100}},
        {"-5", {10, 50, 100}},
        {"0,7,-2,9", {7, 9}},
        {many.c_str(), {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqPrizeVorinScene::AmountsOf(c.coinList), c.amounts) << (c.coinList ? c.coinList : "null");

    session.setCommentConfig(R"({"config":{"coin_list":"5,20","max_reward":10}})");
    vqPrizeVorinScene* screen = show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(amounts(screen), (std::vector<int>{5, 20}));
    // Two amounts are configured and six boxes are the limit, so four must be hidden.
    int hidden = 0;
    for (const char* name : {"CheckBox_21_0_1", "CheckBox_21_0_2", "CheckBox_21_0_3", "CheckBox_21_0_4"})
        hidden += screen->FindControl(name)->isVisible() ? 0 : 1;
    EXPECT_EQ(hidden, 4);
    for (CLCCheckButton* box : screen->GetBoxes()) {
        EXPECT_FALSE(box->checked) << "no default amount among them";
        cocos2d::CCNode* picture = box->GetShownPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getScaleX(), picture->getScaleY()) << "the amount's frame keeps its shape";
        CLCBase* amount = box->FindByName("Label_22");
        ASSERT_NE(amount, nullptr);
        const cocos2d::CCRect frame = worldRect(box);
        const cocos2d::CCRect text = worldRect(amount);
        // Both rectangles are upright, so two opposite corners inside the frame put the whole text
        // inside.
        EXPECT_TRUE(frame.containsPoint(text.origin) && frame.containsPoint({text.getMaxX(), text.getMaxY()}))
            << "the amount is written inside its frame";
    }
}

TEST_F(RewardScreen, ABalanceBelowTheAmountOffersTheTopUpOnlyWithPaymentsAndSendsNothing) {
    const struct {
        bool payments;
        const char* box;
        int topUps;
    } cases[] = {
        {true, "30 points, 50 needed", 1},
        {false, "Too low", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payments ? "payments on" : "payments off");
        signIn(app, {.id = 1001});
        app.GetAppSwitches().paymentsEnabled = c.payments;
        dialogs.boxes.clear();
        topUp.opened = 0;
        // The balance of 30 lies between the two amounts: it would cover 20, but the second box
        // asks for 50.
        session.balances[3] = 30;
        session.setCommentConfig(R"({"config":{"coin_list":"20,50","max_reward":10}})");
        vqPrizeVorinScene* screen = show();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->FindControl("Button_16")->isVisible(), c.payments) << "the top-up button";
        tap(screen->GetBoxes().at(1));
        tap(screen->FindControl("Button_15"));
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes.back().text, c.box);
        dialogs.press(vqtest::DialogAnswer::Ok);
        // Pressing Ok leads to the recharge screen when payments are on; with payments off the box
        // is a plain notice.
        EXPECT_EQ(topUp.opened, c.topUps);
        EXPECT_TRUE(server.requests().empty()) << "nothing was sent";
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(RewardScreen, ARewardShowsTheNewBalanceAtOnceAndARefusalItsToast) {
    session.balances[3] = 120;
    session.setCommentConfig(R"({"config":{"coin_list":"20,50","max_reward":10}})");
    vqPrizeVorinScene* screen = show();
    ASSERT_NE(screen, nullptr);
    tap(screen->GetBoxes().at(1));
    tap(screen->FindControl("Button_15"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    const vqtest::RecordedRequest sent = server.requests().back();
    std::vector<std::string> names;
    for (const auto& field : sent.form)
        names.push_back(field.first);
    EXPECT_EQ(names, (std::vector<std::string>{"m", "app_id", "content_id", "cnt", "content_title", "coin",
                                               "from_user", "to_user"}));
    EXPECT_EQ(sent.formValue("coin"), "50");
    EXPECT_EQ(sent.formValue("to_user"), "1001");
    // 120 - 50 = 70. The reply's "coins" still says 120, so the shown balance comes from taking
    // off the amount and not from that field.
    EXPECT_EQ(screen->GetBalance(), 70);
    EXPECT_EQ(dynamic_cast<CLCText*>(screen->FindControl("Label_8"))->text, "Points: 70");
    EXPECT_EQ(session.count("refresh assets"), 1u);
    // This number does come from the reply, whose "total" is 3.
    EXPECT_EQ(info->GetTotal(), 3);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Sent"});

    // The outer result reports success and the refusal sits in the inner code. The message is
    // empty, so the toast's text has to come from the text table.
    setReply(R"({"result":0,"msg":"","ret":{"code":10002}})");
    dialogs.boxes.clear();
    vqPrizeVorinScene* again = show();
    // 20 is covered by 120 and by 70 alike, so the request goes out and the refusal is the
    // service's.
    tap(again->GetBoxes().at(0));
    tap(again->FindControl("Button_15"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.toasts.empty(); }));
    EXPECT_EQ(dialogs.toasts.back().text, "Too few points");
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
