#include "features/comment/CPrizeInfo.h"

#include "base/vqJson.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kModule = "/reward/module.ashx";

// Counts the change callbacks and keeps what the info held at each.
class ChangeListener : public cocos2d::CCObject {
public:
    explicit ChangeListener(const CPrizeInfo* watched) : info(watched) {}
    void OnChange() { seen.push_back({info->GetTotal(), info->GetCoins(), info->GetRewarders()}); }
    struct Seen {
        int total;
        int coins;
        std::vector<int> rewarders;
        bool operator==(const Seen&) const = default;
    };
    const CPrizeInfo* info;
    std::vector<Seen> seen;
};

class PrizeInfo : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        server.on("POST", kModule, [this](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            reply.body = replyBody;
            return reply;
        });
        info->Set(1041, "news-01", 3001, "Sports day", &listener, (cocos2d::SEL_CallFunc)(&ChangeListener::OnChange));
        info->SetModuleUrl(CPrizeInfo::kGetRewardUsers, kModule);
    }
    ~PrizeInfo() override { info->release(); }
    // Refreshes and waits until the reply was handled.
    void refresh() {
        listener.seen.clear();
        info->Refresh();
        // A good list calls the listener again; a refused one shows its error.
        harness.stepUntil(
            [&] { return listener.seen.size() > 1 || !dialogs.boxes.empty() || !dialogs.toasts.empty(); });
    }

    // Read by the server thread only while the client waits for its reply.
    std::string replyBody;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CPrizeInfo* info = new CPrizeInfo();
    ChangeListener listener{info};
};

TEST_F(PrizeInfo, RefreshClearsAtOnceThenTakesTheCountsAndRewardersOfTheList) {
    replyBody = R"({"result":0,"ret":{"coins":120,"total":3,"list":[2001,2002,2003]}})";
    refresh();
    ASSERT_EQ(server.requests().size(), 1u);
    const vqtest::RecordedRequest request = server.requests().front();
    std::vector<std::string> fields;
    for (const auto& field : request.form)
        fields.push_back(field.first + "=" + field.second);
    EXPECT_EQ(fields, (std::vector<std::string>{"m=get_reward_users", "app_id=1041", "content_id=news-01", "cnt=10"}));
    EXPECT_EQ(listener.seen, (std::vector<ChangeListener::Seen>{{0, 0, {}}, {3, 120, {2001, 2002, 2003}}}));
    EXPECT_TRUE(info->IsLoaded());
}

TEST_F(PrizeInfo, BadListsNeverGiveNegativeCountsOrOddRewarders) {
    const std::pair<const char*, ChangeListener::Seen> cases[] = {
        {R"({"result":0,"ret":{"coins":-5,"total":-1,"list":[7,"x",{"id":8},9]}})", {0, 0, {7, 9}}},
        {R"({"result":0,"ret":{"list":"2001"}})", {0, 0, {}}},
    };
    for (const auto& [body, expected] : cases) {
        replyBody = body;
        refresh();
        EXPECT_EQ(listener.seen.back(), expected) << body;
    }
    info->SetFromJson(nullptr);
    EXPECT_EQ(listener.seen.back(), (ChangeListener::Seen{0, 0, {}}));
}

TEST_F(PrizeInfo, ARefusedListLeavesTheInfoUnloadedAndShowsTheError) {
    replyBody = R"({"result":3,"msg":"no module"})";
    refresh();
    EXPECT_FALSE(info->IsLoaded());
    EXPECT_EQ(listener.seen, (std::vector<ChangeListener::Seen>{{0, 0, {}}}));
    EXPECT_EQ(dialogs.boxes.size() + dialogs.toasts.size(), 1u);
}

TEST_F(PrizeInfo, OnlyPathsOnTheApiServerAreUsedAsModuleAddresses) {
    for (const char* url : {"", "https://elsewhere.example/reward.ashx", "//elsewhere.example/reward.ashx",
                            "http://127.0.0.1:1/reward.ashx", "reward.ashx"}) {
        info->SetModuleUrl(CPrizeInfo::kGetRewardUsers, url);
        EXPECT_EQ(info->ModulePath(CPrizeInfo::kGetRewardUsers), "") << url;
        info->Refresh();
        EXPECT_TRUE(listener.seen.empty()) << url;
    }
    EXPECT_EQ(info->ModulePath(CPrizeInfo::kAddReward), "");
    harness.step();
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
