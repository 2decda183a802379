/*
 * Checks the balances, gift, sign-in and message counts and the named reminder counters of the
 * signed-in user, loaded from files or fetched from the server. A load or request updates the
 * state in vqAssets and announces its outcome as a global event, which CounterEvents records so
 * that tests can compare ids, values and order. User id, role and child id are fixture members
 * that the object under test consults while it works, so changing one mid-test plays another user
 * or role. Replies arrive later, so tests wait before they check what a reply did.
 */
#include "app/assets/vqAssets.h"

#include "app/assets/CCurrencyInfo.h"
#include "app/counters/CSubNotice.h"
#include "base/vqDateTime.h"
#include "runtime/CGlobalEvent.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Records (id, first value, second value) of the asset and counter events.
class CounterEvents : public cocos2d::CCObject {
public:
    CounterEvents() {
        for (int id : {1003, 1004, 1005, 1006, 1007, 1012, 1014})
            CGlobalEvent::AddListener(id, 0, this, (SEL_GlobalEventHandler)(&CounterEvents::on), nullptr);
    }
    // The event registry holds this object's address, so the listeners must go before it dies. As
    // a fixture member it outlives TearDown, where assets is released.
    ~CounterEvents() override { CGlobalEvent::RemoveListenersOf(this); }
    void on(int id, void* first, void* second, void*) {
        // Events carry plain numbers in their pointer arguments. The cast to int keeps the low 32
        // bits, so negative values such as -7 come back intact.
        fired.push_back({id, static_cast<int>(reinterpret_cast<intptr_t>(first)),
                         static_cast<int>(reinterpret_cast<intptr_t>(second))});
    }
    struct Fired {
        int id, first, second;
        bool operator==(const Fired&) const = default;
    };
    std::vector<Fired> fired;
};

class AssetsTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        vqAssetsHooks hooks;
        // Read at call time, so a test may set childId after SetUp; 0 stands for no child.
        hooks.firstChildId = [this] { return childId; };
        hooks.setBalances = [this](int gold, int coins) { balances = {gold, coins}; };
        assets = new vqAssets(sharedHost, hooks);
    }
    void TearDown() override {
        assets->release();
        ZoneTestFixture::TearDown();
    }
    std::string userFile(const std::string& name) { return "quillan/share/user/" + std::to_string(userId) + "/" + name; }

    vqAssets* assets = nullptr;
    CounterEvents events;
    int childId = 0;
    // No test sends a balance of -1, so a setBalances call that did not happen shows up.
    std::pair<int, int> balances{-1, -1};
};

TEST_F(AssetsTest, BalancesLoadWithTheRoleTextsThatFitTheUser) {
    // The entry with id 0 is dropped, which leaves two currencies. Id 3 is passed on as the first
    // balance, 40, and id 2 as the second, 7.
    home.writeFile(userFile("asset.json"),
                   "{\"data\":[{\"currecy_id\":3,\"amount\":40},{\"currecy_id\":2,\"amount\":7},{\"currecy_id\":0}]}");
    // The value of currecy_defines is JSON text inside a JSON string, hence the double escaping,
    // and needs a second parse.
    home.writeFile("quillan/share/assetlist.json",
                   "{\"data\":[{\"currecy_id\":3,\"unit_type\":1,\"currecy_name\":\"gold\",\"currecy_defines\":"
                   "\"{\\\"defines\\\":\\\"d\\\",\\\"role\\\":[{\\\"role\\\":2,\\\"how_to_get\\\":\\\"parent\\\"},"
                   "{\\\"role\\\":5,\\\"how_to_get\\\":\\\"staff\\\"}]}\"}]}");
    // Role 3 gets the text listed under 5, role 2 its own, and role 1, which has no entry, an
    // empty one. Running role 1 last shows that a text from an earlier load does not linger.
    struct Case {
        int role;
        const char* howToGet;
    } cases[] = {{3, "staff"}, {2, "parent"}, {1, ""}};
    for (const Case& c : cases) {
        userRole = c.role;
        ASSERT_TRUE(assets->LoadUserAssets(false));
        CCurrencyInfo* gold = assets->GetCurrency(3, false);
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->m_strHowToGet, c.howToGet) << c.role;
        EXPECT_EQ(gold->m_strName, "gold");
        EXPECT_EQ(gold->m_strDefines, "d");
    }
    EXPECT_EQ(assets->Currencies().size(), 2u);
    EXPECT_EQ(balances, std::make_pair(40, 7));
    EXPECT_EQ(events.fired.back(), (CounterEvents::Fired{1003, 0, 0}));
}

TEST_F(AssetsTest, AnEmptyBalancesReplyKeepsThePreviousOnesAndAnnouncesTheFailure) {
    home.writeFile(userFile("asset.json"), "{\"data\":[{\"currecy_id\":3,\"amount\":40}]}");
    home.writeFile("quillan/share/assetlist.json", "{\"data\":[]}");
    assets->LoadUserAssets(false);
    // Result 0 with an empty list counts as a failure: the caller hears -1, event 1004 is fired,
    // and the amount 40 stays both in memory and in the file.
    replyAt("GET", "/rest/asset/userasset.ashx", 200, "{\"result\":0,\"data\":[]}");
    caller.results.clear();
    ASSERT_TRUE(assets->RequestUserAssets(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), false));
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    EXPECT_EQ(caller.results[0], -1);
    EXPECT_EQ(events.fired.back(), (CounterEvents::Fired{1004, 0, 0}));
    EXPECT_EQ(assets->GetCurrency(3, false)->m_nAmount, 40);
    EXPECT_EQ(home.readFile(userFile("asset.json")), "{\"data\":[{\"currecy_id\":3,\"amount\":40}]}");

    replyAt("GET", "/rest/asset/userasset.ashx", 200, "{\"result\":0,\"data\":[{\"currecy_id\":3,\"amount\":41}]}");
    // Without this, stepUntil would stop at once on the -1 left from the first request.
    caller.results.clear();
    ASSERT_TRUE(assets->RequestUserAssets(&caller, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), false));
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    EXPECT_EQ(caller.results[0], 0);
    EXPECT_EQ(assets->GetCurrency(3, false)->m_nAmount, 41);
}

TEST_F(AssetsTest, AParentAsksForHisChildsGiftsAndRewardButHisOwnSignIn) {
    childId = 3003;
    userRole = 2;
    replyAt("POST", "/gift/gift.ashx", 200, "{\"c\":200,\"v\":{\"v1\":9}}");
    replyAt("GET", "/rest/zonesign/getStuSignTaskRewardInfo.ashx", 200, "{\"result\":0,\"data\":{\"total_reward\":12}}");
    replyAt("GET", "/rest/zonesign/getUserSignInfo.ashx", 200,
            "{\"result\":0,\"data\":{\"user_id\":1001,\"sign_cnt\":7,\"sign\":1}}");
    ASSERT_TRUE(assets->RequestGiftCount());
    ASSERT_TRUE(assets->RequestSignTaskReward());
    ASSERT_TRUE(assets->RequestSignInInfo());
    waitForEarlierReplies();
    const auto sent = server.requests();
    // The recorded requests follow the order of the three calls above: gifts, reward, sign-in.
    EXPECT_NE(sent[0].formValue("args").find("3003"), std::string::npos) << sent[0].formValue("args");
    EXPECT_EQ(sent[1].queryValue("stuid"), "3003");
    EXPECT_EQ(sent[2].queryValue("uid"), "1001");
    char today[kVqDateTextSize] = {0};
    // Built from the fixture's clock with the program's own formatter, so the expected date does
    // not depend on the day of the run.
    vq_format_date_time(today, &now, false);
    EXPECT_EQ(sent[2].queryValue("signdt"), today);
    // A sign_cnt of 7 together with sign 1 is announced as -7. Event 1007 carries the child's id
    // and the reward, 1005 the gift count and 0 for success.
    EXPECT_EQ(events.fired, (std::vector<CounterEvents::Fired>{{1005, 9, 0}, {1007, 3003, 12}, {1006, 1001, -7}}));
    EXPECT_EQ(assets->GiftUserId(), 3003);
}

TEST_F(AssetsTest, StaffWithoutAChildHasNoSignInAndFailuresAreAnnounced) {
    userRole = 3;
    ASSERT_TRUE(assets->RequestSignInInfo());
    // The event has been fired by the time the call returns, without waiting for a reply. Its
    // second value is the lowest int, which sets it apart from a count such as -7.
    EXPECT_EQ(events.fired.back(), (CounterEvents::Fired{1006, 0, static_cast<int>(0x80000000u)}));
    replyAt("POST", "/gift/gift.ashx", 200, "{\"c\":500}");
    replyAt("GET", "/msgcenter/newmsgcount", 200,
            "{\"result\":0,\"data\":{\"notice_total\":2,\"unread_msg\":[{\"unread_count\":3},{\"unread_count\":4}]}}");
    ASSERT_TRUE(assets->RequestGiftCount());
    ASSERT_TRUE(assets->RequestMessageCount());
    waitForEarlierReplies();
    EXPECT_EQ(events.fired[1], (CounterEvents::Fired{1005, 0, -1}));
    // The notice total and the unread counts are added up: 2 + 3 + 4 = 9.
    EXPECT_EQ(events.fired[2], (CounterEvents::Fired{1012, 0, 9}));
}

TEST_F(AssetsTest, CountersOfAUserWhoLeftAreNotShownToTheNextOne) {
    vqtest::CannedReply held;
    held.contentType = "application/json";
    held.body = "{\"c\":200,\"v\":{\"v1\":9}}";
    held.holdUntilReleased = true;
    server.on("POST", "/gift/gift.ashx", held);
    ASSERT_TRUE(assets->RequestGiftCount());
    // The request has to reach the server before the logout; otherwise this would not cover a
    // reply that is still outstanding when the user changes.
    ASSERT_TRUE(server.waitForRequests(1));
    assets->EndSession();
    userId = 2002;
    server.release();
    waitForEarlierReplies();
    EXPECT_TRUE(events.fired.empty());
    EXPECT_EQ(assets->GiftCount(), 0);
    EXPECT_EQ(assets->GiftUserId(), 0);
}

TEST_F(AssetsTest, ReminderCountersLoadFromTheUsersFileAndCountUp) {
    // Under "7" stands a number where an object of counters belongs; loading has to get past it.
    home.writeFile(userFile("subnotice.json"), "{\"1041\":{\"abc\":2,\"zero\":0,\"text\":\"3\"},\"7\":5}");
    assets->LoadSubNotices();
    ASSERT_NE(assets->GetSubNotice(1041, "abc", false), nullptr);
    EXPECT_EQ(assets->GetSubNotice(1041, "abc", false)->GetCount(), 2);
    EXPECT_EQ(assets->GetSubNotice(1041, "zero", false), nullptr) << "a count of 0 makes no counter";
    EXPECT_EQ(assets->GetSubNotice(1041, "text", false), nullptr);
    EXPECT_EQ(assets->GetSubNotice(1041, "ABC", false), nullptr) << "names match exactly";
    ASSERT_TRUE(assets->IncreaseSubNotice(1041, "abc"));
    ASSERT_TRUE(assets->IncreaseSubNotice(9, "new"));
    // Loading again must not lose the increases: "abc" went from 2 to 3, and "new", which did not
    // exist, started at 1.
    assets->LoadSubNotices();
    EXPECT_EQ(assets->GetSubNotice(1041, "abc", false)->GetCount(), 3);
    EXPECT_EQ(assets->GetSubNotice(9, "new", false)->GetCount(), 1);
    // There is no EndSession here, so the look-up itself has to notice that the user changed.
    userId = 2002;
    EXPECT_EQ(assets->GetSubNotice(9, "new", false), nullptr) << "another user sees none of them";
}

}  // namespace
