#include "features/classtools/CRedFlowerGift.h"

#include "app/public/vqClassLogServices.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "features/classtools/CRedFlowerReasons.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kTeacher = 1001;
constexpr int kClass = 601;

struct FlowerLog : vqClassLogServices {
    struct Record {
        int classId, count;
        std::string reason;
        std::vector<int> pupils;
    };
    bool AddRedFlowerLog(int64_t, int classId, int count, const char* reason,
                         const std::vector<int>& pupils) override {
        records.push_back({classId, count, reason ? reason : "", pupils});
        return true;
    }
    std::vector<Record> records;
};

// Event 1068 as its listeners read it: the first value and the JSON text.
class GivenEvents : public cocos2d::CCObject {
public:
    GivenEvents() {
        CGlobalEvent::AddListener(vqEvents::kRedFlowersGiven, 0, this, globalevent_selector(GivenEvents::OnEvent),
                                  nullptr);
    }
    ~GivenEvents() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnEvent(int, void* p1, void* p2, void*) {
        std::string text;
        if (p2)
            static_cast<vqJson*>(p2)->toString(&text);
        heard.push_back(std::to_string(reinterpret_cast<intptr_t>(p1)) + " " + text);
    }
    std::vector<std::string> heard;
};

class RedFlowerGift : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", CRedFlowerGift::kPath, [this](const vqtest::RecordedRequest& request) {
            calls.push_back(vq_url_decode(request.formValue("args")));
            return vqtest::jsonReply(replyBody);
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kTeacher).inClass(kClass),
                                              kTexts));
    }
    ~RedFlowerGift() override { server.stop(); }

    // Sends and waits for the reply; whether the done callback said given (-1: never called).
    int give(const CRedFlowerGift::Record& record) {
        int outcome = -1;
        CRedFlowerGift* gift = CRedFlowerGift::create();
        EXPECT_TRUE(gift->Send(record, [&](bool given) { outcome = given ? 1 : 0; }));
        EXPECT_TRUE(harness.stepUntil([&] { return outcome != -1; }));
        harness.steps(2);
        return outcome;
    }
    static CRedFlowerGift::Record record(int count, std::string reason = "Tidy desk") {
        CRedFlowerGift::Record gift;
        gift.classId = kClass;
        gift.count = count;
        gift.reason = std::move(reason);
        gift.receiverIds = {2001, 2002};
        return gift;
    }

    static constexpr const char* kTexts =
        R"({"RscStrings":{},"MsgStrings":{"mygift_reason":"%s: %d given","mygift_negreason":"%s: %d taken",)"
        R"("mygift_g_reason":"%s: %d to the team","mygift_g_negreason":"%s: %d from the team",)"
        R"("redflower_show_add_fail":"Not given","redflower_show_dec_fail":"Not taken"}})";

    std::string replyBody = R"({"c":200,"msg":"","v":{"v1":1}})";
    std::vector<std::string> calls;
    FlowerLog log;
    vqtest::ScopedService<vqClassLogServices> logSlot{log};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST(RedFlowerCount, TheDecimalPrefixDecidesAndOnlyOneToTwentyEitherWayIsSent) {
    struct Case {
        const char* field;
        int count;
        const char* problem;
    } cases[] = {
        {"20", 20, nullptr},       {"-20", -20, nullptr},           {"-2x", -2, nullptr},
        {"21", 21, "@msg_rf_limit"}, {"-21", -21, "@msg_rf_limit"}, {"99999999999", 0, "@msg_rf_limit"},
        {"-", 0, "@msg_rf_0"},     {"abc", 0, "@msg_rf_0"},         {"\xEF\xBC\x92", 0, "@msg_rf_0"},  // full-width 2
    };
    for (const Case& c : cases) {
        const int count = CRedFlowerGift::ParseCount(c.field);
        if (c.count != 0) {
            EXPECT_EQ(count, c.count) << c.field;
        }
        const char* problem = CRedFlowerGift::CountProblem(count);
        EXPECT_STREQ(problem ? problem : "", c.problem ? c.problem : "") << c.field;
    }
}

TEST(RedFlowerSubKey, KeepsTheFormOtherClientsRead) {
    EXPECT_EQ(CRedFlowerGift::SubKey(3, 1001), "vqshell://signIn?type=0&usercount=3&presentid=1001");
}

TEST_F(RedFlowerGift, TheGiftCarriesItsReasonAsAValueAndItsReceivers) {
    struct Case {
        int count;
        bool wholeTeam;
        std::string reason;
        const char* sentReason;
    } cases[] = {
        {2, false, "Tidy desk", "Tidy desk: 2 given"},
        {-3, false, "Late", "Late: 3 taken"},
        {1, true, "Team work", "Team work: 1 to the team"},
        {-1, true, "Noise", "Noise: 1 from the team"},
        {1, false, "100%s %d", "100%s %d: 1 given"},  // never a format
    };
    for (const Case& c : cases) {
        calls.clear();
        CRedFlowerGift::Record gift = record(c.count, c.reason);
        gift.wholeTeam = c.wholeTeam;
        ASSERT_EQ(give(gift), 1);
        ASSERT_EQ(calls.size(), 1u);
        vqJson args;
        ASSERT_TRUE(args.parse(calls[0].c_str())) << calls[0];
        EXPECT_STREQ(args.getString("m", ""), "give_gifts");
        vqJson* v = args.getObject("v", false);
        ASSERT_NE(v, nullptr) << calls[0];
        vqJson* v1 = v->getObject("v1", false);
        ASSERT_NE(v1, nullptr) << calls[0];
        EXPECT_EQ(v1->getInt("gift_id", 0), 1);
        EXPECT_EQ(v1->getInt("gift_type", 0), 1);
        EXPECT_EQ(v1->getInt("gift_num", 0), c.count);
        EXPECT_STREQ(v1->getString("reason", ""), c.sentReason);
        EXPECT_EQ(v1->getInt("subid", 0), CRedFlowerGift::kDefaultSubId);
        EXPECT_STREQ(v1->getString("subkey", ""), "vqshell://signIn?type=0&usercount=2&presentid=1001");
        std::vector<int64_t> receivers;
        ASSERT_TRUE(v->getInt64Vector("v2", &receivers));
        EXPECT_EQ(receivers, (std::vector<int64_t>{2001, 2002}));
    }
}

TEST_F(RedFlowerGift, AGiftTakenIsLoggedAnnouncedAndItsReasonComesFirst) {
    GivenEvents events;
    CRedFlowerGift::Record gift = record(3, "Tidy desk");
    ASSERT_EQ(give(gift), 1);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].classId, kClass);
    EXPECT_EQ(log.records[0].count, 3);
    EXPECT_EQ(log.records[0].reason, "Tidy desk") << "the reason as chosen, not the sent text";
    EXPECT_EQ(log.records[0].pupils, (std::vector<int>{2001, 2002}));
    EXPECT_EQ(events.heard, (std::vector<std::string>{R"(2 {"cnt":3,"list":[2001,2002],"reason":"Tidy desk"})"}));
    EXPECT_EQ(CRedFlowerReasons::Read(3).front(), "Tidy desk");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(RedFlowerGift, RefusalsAndBrokenRepliesGiveNothing) {
    struct Case {
        std::string body;
        int count;
        const char* box;  // the last box shown
    } cases[] = {
        {R"({"c":200,"msg":"","v":{"v1":0}})", 2, "@redflower_show_add_fail"},
        {R"({"c":200,"msg":"","v":{"v1":"yes"}})", -2, "@redflower_show_dec_fail"},
        {R"({"c":200,"msg":""})", 2, "@redflower_show_add_fail"},
        {R"({"c":600,"msg":"Flowers go to pupils of one class you teach."})", 2, nullptr},
        {"not json", 2, nullptr},
    };
    GivenEvents events;
    for (const Case& c : cases) {
        replyBody = c.body;
        dialogs.boxes.clear();
        EXPECT_EQ(give(record(c.count)), 0) << c.body;
        if (c.box) {
            ASSERT_FALSE(dialogs.boxes.empty()) << c.body;
            EXPECT_EQ(dialogs.boxes.back().text, c.box) << c.body;
        }
    }
    EXPECT_TRUE(log.records.empty());
    EXPECT_TRUE(events.heard.empty());
}

TEST_F(RedFlowerGift, NothingIsSentThatCouldNotBeGiven) {
    CRedFlowerGift* gift = CRedFlowerGift::create();
    gift->retain();
    CRedFlowerGift::Record noReceivers = record(1);
    noReceivers.receiverIds.clear();
    for (const CRedFlowerGift::Record& bad : {record(0), record(21), record(1, ""), noReceivers})
        EXPECT_FALSE(gift->Send(bad, nullptr));
    ASSERT_TRUE(gift->Send(record(1), nullptr));
    EXPECT_FALSE(gift->Send(record(2), nullptr)) << "one request at a time";
    EXPECT_TRUE(harness.stepUntil([&] { return !gift->IsSending(); }));
    EXPECT_EQ(calls.size(), 1u);
    gift->release();
}

}  // namespace
