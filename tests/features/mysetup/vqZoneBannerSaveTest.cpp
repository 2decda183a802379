/*
 * Checks that saving a zone banner posts the form to the platform and tells the owner, through a
 * callback, whether it was accepted. Send returns whether a request went out; the answer follows
 * while the harness steps, and only as long as the save object lives. The last test runs without a
 * signed-in session.
 */
#include "features/mysetup/zonebanner/vqZoneBannerSave.h"

#include "features/mysetup/zonebanner/vqZoneBannerScope.h"
#include "tests/features/mysetup/MySetupPageFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class ZoneBannerSave : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1002, "Li"))); }
    vqZoneBannerSave* saver() {
        // The object is autoreleased, so a test that steps the harness must retain it first. Its
        // callback writes into the fixture's answers.
        auto* save = new vqZoneBannerSave([this](bool accepted) { answers.push_back(accepted); });
        save->autorelease();
        return save;
    }

    const vqZoneBannerScope school{44, 4401, 440106, 501, "S"};
    std::vector<bool> answers;
};

// The form reaches the platform as fields; a refusal is shown with the platform's text and reported.
TEST_F(ZoneBannerSave, TheOwnerHearsWhetherThePlatformTookTheBanner) {
    struct Case {
        const char* reply;
        bool accepted;
        std::vector<std::string> titles;
    } const cases[] = {
        {R"({"result":0})", true, {}},
        {R"({"result":10301,"msg":"Not yours"})", false, {"Not yours"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        api.on("POST", vqZoneBannerSave::kPath, vqtest::jsonReply(c.reply));
        answers.clear();
        dialogs.boxes.clear();
        // Requests add up over the cases, so each one compares with the count before it: 0 becomes
        // 1, then 1 becomes 2.
        const size_t asked = api.requestsTo(vqZoneBannerSave::kPath).size();
        vqZoneBannerSave* save = saver();
        // Held until the answer is in, since releasing it earlier would drop the reply.
        save->retain();
        ASSERT_TRUE(save->Send(school, "https://x/a?b=1&c", "up/a.jpg", false));
        ASSERT_TRUE(harness.stepUntil([&] { return !answers.empty(); }));
        save->release();
        EXPECT_EQ(answers, std::vector<bool>{c.accepted});
        std::vector<std::string> titles;
        for (const auto& box : dialogs.boxes)
            titles.push_back(box.title);
        EXPECT_EQ(titles, c.titles);
        const auto requests = api.requestsTo(vqZoneBannerSave::kPath);
        ASSERT_EQ(requests.size(), asked + 1);
        // The link holds "=" and "&" and must come back whole, so these may not split the form
        // into further fields.
        EXPECT_EQ(requests.back().formValue("burl"), "https://x/a?b=1&c");
        EXPECT_EQ(requests.back().formValue("sch"), "501");
        EXPECT_EQ(requests.back().formValue("bimg"), "up/a.jpg");
    }
}

// A page that went before the reply hears nothing of it.
TEST_F(ZoneBannerSave, AReplyAfterTheOwnerWentIsDropped) {
    vqtest::CannedReply reply = vqtest::jsonReply(R"({"result":0})");
    // The held reply guarantees that the owner goes while the request is still open.
    reply.holdUntilReleased = true;
    api.on("POST", vqZoneBannerSave::kPath, reply);
    vqZoneBannerSave* save = saver();
    save->retain();
    ASSERT_TRUE(save->Send(school, "", "", true));
    ASSERT_TRUE(api.waitForRequests(1));
    // This gives up the test's hold before the reply is let go; the two steps that follow give a
    // late answer the chance to arrive.
    save->release();
    api.release();
    harness.step();
    harness.step();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(api.requestsTo(vqZoneBannerSave::kPath).back().formValue("bimg"), "");
}

}  // namespace

namespace {

TEST(ZoneBannerSaveOffline, WithoutAnApiClientNothingIsSent) {
    bool answered = false;
    // Here the false from Send is the whole answer; the callback stays silent, so a caller must
    // look at the return value.
    vqZoneBannerSave save([&answered](bool) { answered = true; });
    EXPECT_FALSE(save.Send(vqZoneBannerScope{44, 0, 0, 0, "P"}, "", "up/a.jpg", false));
    EXPECT_FALSE(answered);
}

}  // namespace
