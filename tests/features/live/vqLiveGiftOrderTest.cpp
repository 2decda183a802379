/*
 * Follows a gift through its three requests: submitting the order, paying for it and giving it to
 * the receiver. Each request depends on the one before, and the announcement comes after the last
 * has succeeded; failures of the later two end in a message box. The first fixture calls
 * vqLiveGiftOrder directly with replies that can change between orders, while the second starts
 * from the room's input bar and looks for the announcement in what the chat server received.
 */
#include "features/live/vqLiveGiftOrder.h"

#include "base/vqJson.h"
#include "tests/features/live/LiveFixture.h"
#include "tests/features/live/LiveRoomScreenFixture.h"
#include "ui/scene/vqInputLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using vqLiveVideoV2::vqLiveGift;
using vqLiveVideoV2::vqLiveGiftOrder;

// A gift's three requests against a loopback statistics service that answers from the test's table.
class LiveGiftOrder : public live_test::LiveFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~LiveGiftOrder() override { server.stop(); }
    void SetUp() override {
        for (const char* path :
             {"/statistic/order/SubmitOrder", vqLiveGiftOrder::kPayPath, vqLiveGiftOrder::kGivePath})
            server.on("POST", path, [this, path](const vqtest::RecordedRequest&) {
                std::lock_guard<std::mutex> lock(mutex);
                vqtest::CannedReply reply;
                reply.contentType = "application/json";
                reply.status = statuses[path];
                reply.body = bodies[path];
                return reply;
            });
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        // Held through a shared pointer so that a test can drop it while an order is under way.
        announce = std::make_shared<vqLiveGiftOrder::Announce>(
            [this](const vqLiveGift& gift) { announced.push_back(gift.name); });
    }
    // Sets status and body under one lock, so a request cannot get the status of one reply with
    // the body of another.
    void answer(const std::string& path, int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        statuses[path] = status;
        bodies[path] = body;
    }
    // Counts requests since the fixture began; tests with several orders compare it with an
    // earlier count.
    size_t asked(const char* path) const { return server.requestsTo(path).size(); }

    std::mutex mutex;
    std::map<std::string, int> statuses;
    std::map<std::string, std::string> bodies;
    std::shared_ptr<vqLiveGiftOrder::Announce> announce;
    std::vector<std::string> announced;
    vqLiveGift trophy{3, "Trophy", "gifts/trophy.gif"};
};

TEST_F(LiveGiftOrder, AGiftIsAnnouncedOnlyOnceOrderedPaidAndGiven) {
    answer("/statistic/order/SubmitOrder", 200, R"({"result":0,"data":"G1"})");
    // Payment succeeds here with "code":0 and in other tests with "result":0, so either name has
    // to be understood.
    answer(vqLiveGiftOrder::kPayPath, 200, R"({"code":0})");
    answer(vqLiveGiftOrder::kGivePath, 200, R"({"result":0})");
    ASSERT_TRUE(vqLiveGiftOrder::Start(trophy, 77, announce));
    ASSERT_TRUE(harness.stepUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"Trophy"}, announced);
    const vqtest::RecordedRequest submit = server.requestsTo("/statistic/order/SubmitOrder").at(0);
    EXPECT_EQ("3", submit.queryValue("gift_id"));
    EXPECT_EQ("1", submit.queryValue("quantity"));
    // The order number "G1" comes from the data of the first reply, which ties the payment to the
    // order just submitted.
    EXPECT_EQ("G1", server.requestsTo(vqLiveGiftOrder::kPayPath).at(0).formValue("order_no"));
    const vqtest::RecordedRequest give = server.requestsTo(vqLiveGiftOrder::kGivePath).at(0);
    EXPECT_EQ("3", give.formValue("gift_id"));
    // 77 is the second argument of Start, the receiver, and it travels with the last request only.
    EXPECT_EQ("77", give.formValue("receiver"));
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

TEST_F(LiveGiftOrder, EveryFailureAfterTheOrderIsTold) {
    const struct {
        int payStatus;
        std::string pay;
        std::string give;
        std::string told;
        // Tells whether the gift request is sent at all. A failed or unreadable payment reply must
        // stop the order before it; a refusal of the gift itself comes after it. The server's own
        // "msg" is shown when there is one, and otherwise a fixed text key takes its place, as the
        // last two rows show with the same result 2.
        bool given;
    } cases[] = {
        {200, R"({"result":8})", "", "@msg_lottery_not_enough_goldcoin", false},
        {200, R"({"result":3,"msg":"Closed for today"})", "", "Closed for today", false},
        {500, "oops", "", "@msg_livevideo_gift_pay_unknown", false},
        {200, "not json", "", "@msg_livevideo_gift_pay_unknown", false},
        {200, R"({"result":0})", R"({"result":2,"msg":"No such receiver"})", "No such receiver", true},
        {200, R"({"result":0})", R"({"result":2})", "@msg_livevideo_gift_not_given", true},
    };
    answer("/statistic/order/SubmitOrder", 200, R"({"result":0,"data":"G1"})");
    for (const auto& c : cases) {
        answer(vqLiveGiftOrder::kPayPath, c.payStatus, c.pay);
        answer(vqLiveGiftOrder::kGivePath, 200, c.give);
        // Boxes and requests add up over the cases, so both counts are taken before each order and
        // compared as differences.
        const size_t boxes = dialogs.boxTexts().size();
        const size_t gives = asked(vqLiveGiftOrder::kGivePath);
        ASSERT_TRUE(vqLiveGiftOrder::Start(trophy, 77, announce));
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() > boxes; })) << c.pay;
        EXPECT_EQ(c.told, dialogs.boxTexts().back()) << c.pay;
        // For result 8 the count stays as it was; for a paid gift that was refused it grows by
        // exactly one.
        EXPECT_EQ(c.given ? gives + 1 : gives, asked(vqLiveGiftOrder::kGivePath)) << c.pay;
        // Paying is on here: the user may decline getting more coins, and nothing more happens.
        if (c.told == "@msg_lottery_not_enough_goldcoin")
            dialogs.press(vqtest::DialogAnswer::Cancel);
    }
    // No row ends in a given gift, so nothing may have been announced in the whole run.
    EXPECT_TRUE(announced.empty());
}

TEST_F(LiveGiftOrder, AGiftPaidAfterTheRoomClosedIsStillGivenAndItsFailureTold) {
    answer("/statistic/order/SubmitOrder", 200, R"({"result":0,"data":"G1"})");
    answer(vqLiveGiftOrder::kPayPath, 200, R"({"result":0})");
    answer(vqLiveGiftOrder::kGivePath, 200, R"({"result":2})");
    ASSERT_TRUE(vqLiveGiftOrder::Start(trophy, 77, announce));
    // Drops the test's hold on the callback right after the start, as a closing room would. The
    // remaining requests must not depend on it, because the coins may be spent already.
    announce.reset();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ("@msg_livevideo_gift_not_given", dialogs.boxTexts().back());
    EXPECT_EQ(1u, asked(vqLiveGiftOrder::kGivePath));
}

// The room runs the gift picked in its input bar and announces it in its chat once given.
class LiveRoomGift : public live_room_test::LiveRoomChatting {
protected:
    void SetUp() override {
        server.on("POST", "/statistic/order/SubmitOrder", vqtest::jsonReply(R"({"result":0,"data":"G9"})"));
        server.on("POST", vqLiveGiftOrder::kPayPath, vqtest::jsonReply(R"({"result":0})"));
        server.on("POST", vqLiveGiftOrder::kGivePath, vqtest::jsonReply(R"({"result":0})"));
        ASSERT_NO_FATAL_FAILURE(LiveRoomChatting::SetUp());
    }
};

TEST_F(LiveRoomGift, AGivenGiftIsAnnouncedToTheRoom) {
    using live_room_test::kNow;
    vqLiveVideoV2::vqLiveLivingScene* room =
        enter(live_room_test::LessonReply(kNow - 60, kNow + 3600, false, kNow, chatFields()));
    ASSERT_NE(nullptr, room);
    // The announcement goes out through the chat, so the login must be finished before the gift is
    // picked.
    ASSERT_TRUE(until([&] { return room->chat() && room->chat()->IsLoggedIn(); }));
    vqJson picked;
    // The picked gift names no receiver, so the 77 found in the request below is supplied by the
    // room.
    picked.parse(R"({"Type":"gift","Name":"Star","ID":2,"Gif":"gifts/star.gif","Display":"corner"})");
    room->onInputBarEvent(vqInputLayer::kEventGift, &picked, nullptr, nullptr);
    // Searches the raw packets for the beginning of the gift's JSON. Stopping after the ID allows
    // further fields to follow, but Type, Name and ID must keep this order.
    const auto announced = [&] {
        for (const std::vector<uint8_t>& packet : roomServer.received())
            if (std::string(packet.begin(), packet.end()).find(R"({"Type":"gift","Name":"Star","ID":2)") !=
                std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(until(announced));
    // The announcement follows the gift request, so once it has been seen the first recorded
    // request exists.
    EXPECT_EQ("2", server.requestsTo(vqLiveGiftOrder::kGivePath).at(0).formValue("gift_id"));
    EXPECT_EQ("77", server.requestsTo(vqLiveGiftOrder::kGivePath).at(0).formValue("receiver"));
}

}  // namespace
