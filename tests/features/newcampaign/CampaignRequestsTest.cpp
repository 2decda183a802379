/*
 * Sends campaign work requests and user action reports to a fake server and checks what arrives
 * there. The fixture signs a user in and sets canned replies. Request tests then wait for the
 * listener's reply count before they read the recorded request, while log tests move the harness
 * clock and wait on the server instead. Both kinds read form fields back by name, so the
 * expectations pin down the wire format as well as the return values.
 */
#include "features/newcampaign/log/vqUserActionUpload.h"
#include "features/newcampaign/records/vqCampaignWorkRequests.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "tests/features/newcampaign/CampaignFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

constexpr const char* kLogPath = "/ad/adart/behavior/user/actionlog";

class Listener : public cocos2d::CCObject {
public:
    void OnReply(int, vqHttpResponse*, void*) { ++replies; }
    int replies = 0;
};

class CampaignRequests : public vqtest::CampaignFixture {
protected:
    // The replies are set before a test sends anything. The log path answers with an empty body,
    // the other paths with a zero result.
    void SetUp() override {
        switchTo(vqtest::SessionUser::teacher(1001));
        for (const char* path :
             {"/rest/activity/removewk.ashx", "/rest/activity/recommend.ashx", "/gift/gift.ashx"})
            server.on("POST", path, vqtest::jsonReply(R"({"result":0})"));
        server.on("POST", kLogPath, vqtest::jsonReply(""));
    }
    // The listener's count is never reset within a test, so count is the running total of replies
    // and not the number still to come.
    bool answered(int count) {
        return harness.stepUntil([&] { return listener.replies >= count; });
    }
    // Keeps only the requests to the log path, in order of arrival, so other traffic cannot
    // disturb the counts and indexes the log tests rely on.
    std::vector<vqtest::RecordedRequest> reports() {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests())
            if (request.path == kLogPath)
                found.push_back(request);
        return found;
    }

    Listener listener;
};

TEST_F(CampaignRequests, EachWorkRequestSendsItsFieldsAndShowsTheWaitingBox) {
    const SEL_HttpResponse handler = httpresponse_selector(Listener::OnReply);
    const struct {
        std::function<bool()> send;
        const char* path;
        std::map<std::string, std::string> fields;
    } cases[] = {
        {[&] { return RemoveCampaignWork(1036, 7, 31, &listener, handler, nullptr); },
         "/rest/activity/removewk.ashx",
         {{"active", "7"}, {"ua", "31"}}},
        {[&] { return RecommendCampaignWork(31, true, &listener, handler, nullptr); },
         "/rest/activity/recommend.ashx",
         {{"ua", "31"}, {"act", "1"}}},
        {[&] { return RecommendCampaignWork(31, false, &listener, handler, nullptr); },
         "/rest/activity/recommend.ashx",
         {{"ua", "31"}, {"act", "0"}}},
    };
    int sent = 0;
    // The flag is cleared before each send; otherwise the box shown by the first case would
    // satisfy the check in the later ones.
    for (const auto& c : cases) {
        dialogs.waitingShown = false;
        ASSERT_TRUE(c.send()) << c.path;
        EXPECT_TRUE(dialogs.waitingShown) << c.path;
        // Waiting for this case's reply before reading the last recorded request makes sure that
        // request belongs to this case and not to the one before.
        ASSERT_TRUE(answered(++sent)) << c.path;
        const vqtest::RecordedRequest request = server.requests().back();
        EXPECT_EQ(request.path, c.path);
        for (const auto& [name, value] : c.fields)
            EXPECT_EQ(request.formValue(name), value) << c.path << " " << name;
    }
    // An id of 1050 instead of 1036 is turned down at once: false is returned and no box appears.
    // The five steps give a wrongly sent request time to show up beside the three from the table.
    dialogs.waitingShown = false;
    EXPECT_FALSE(RemoveCampaignWork(1050, 7, 31, &listener, handler, nullptr)) << "another app's work";
    EXPECT_FALSE(dialogs.waitingShown);
    harness.steps(5);
    EXPECT_EQ(server.requests().size(), 3u) << "nothing went out for it";
}

TEST_F(CampaignRequests, AFlowerIsOneGiftToTheAuthorNamingTheWork) {
    installTextTables(R"({"RscStrings": {"campaign_redflower_reason": "For your work"}})");
    ASSERT_TRUE(GiveCampaignWorkFlower(7, 31, 2001, &listener, httpresponse_selector(Listener::OnReply)));
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(answered(1));
    vqJson envelope;
    // The args field holds URL-encoded JSON inside the form value, so it has to be decoded once
    // more before it parses.
    ASSERT_TRUE(envelope.parse(vq_url_decode(server.requests().back().formValue("args")).c_str()));
    EXPECT_STREQ(envelope.getString("m", ""), "give_gift");
    vqJson* gift = envelope.getObject("v", false);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getInt("gift_id", 0), 1);
    EXPECT_EQ(gift->getInt("gift_type", 0), 1);
    EXPECT_EQ(gift->getInt("dest_user", 0), 2001);
    EXPECT_EQ(gift->getInt("gift_num", 0), 1);
    EXPECT_STREQ(gift->getString("reason", ""), "For your work");
    EXPECT_EQ(gift->getInt("subid", 0), 1036);
    // Campaign 7 and work 31 travel only in this link, while the third argument, 2001, becomes
    // dest_user.
    EXPECT_STREQ(gift->getString("subkey", ""), "vqshell://huodong?id=7&worksid=31");
}

TEST_F(CampaignRequests, TheActionLogReportsEveryFiveSecondsAndOnLeaving) {
    auto* log = new vqUserActionUpload();
    ASSERT_TRUE(log->Start(99, 1, "7"));
    // The clock stops at 4.9 s, just short of the first period, then passes it at 5.1 s. The next
    // 5 s lead to 10.1 s and past the second period.
    harness.advance(4.9f);
    EXPECT_TRUE(reports().empty());
    harness.advance(0.2f);
    ASSERT_TRUE(server.waitForRequests(1));
    harness.advance(5.0f);
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(log->Stop());
    ASSERT_TRUE(server.waitForRequests(3));
    // Ten seconds would fit two more periods, so a timer still running after Stop would push the
    // count above three.
    harness.advance(10.0f);
    const std::vector<vqtest::RecordedRequest> sent = reports();
    ASSERT_EQ(sent.size(), 3u) << "no report after the stop";
    // Only the first two reports come from the timer; the third is the one Stop sends. Start was
    // given 99, yet the reports carry 1036 as appid.
    for (size_t i = 0; i < 2; ++i) {
        for (const auto& [name, value] : std::map<std::string, std::string>{{"appid", "1036"},
                                                                            {"subid", "1"},
                                                                            {"resid", "7"},
                                                                            {"action", "5"},
                                                                            {"onlinetime", "5"},
                                                                            {"userid", "1001"}})
            EXPECT_EQ(sent[i].formValue(name), value) << i << " " << name;
    }
    EXPECT_EQ(sent[2].formValue("action"), "6");
    // Five fields are the six checked above without onlinetime.
    EXPECT_EQ(sent[2].form.size(), 5u) << "the leave action carries no online time";
    log->release();
}

TEST_F(CampaignRequests, StartingAndStoppingAtOnceSendsOnlyTheLeaveAction) {
    switchTo(vqtest::SessionUser::teacher(0));
    auto* log = new vqUserActionUpload();
    log->Start(0, 0, "");
    log->Stop();
    ASSERT_TRUE(server.waitForRequests(1));
    // Six seconds is longer than one reporting period, so a timer that outlived Stop would add a
    // second report here.
    harness.advance(6.0f);
    const std::vector<vqtest::RecordedRequest> sent = reports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("action"), "6");
    EXPECT_EQ(sent[0].formValue("userid"), "0") << "nobody signed in";
    log->release();
}

}  // namespace
