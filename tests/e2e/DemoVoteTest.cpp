/*
 * Builds vote controls from content JSON, places them in a live scene and follows them through
 * loading, voting and tallying against the demo platform. Building starts the request, so a test
 * has to sign in before it calls vote() and must wait for `loaded` before it reads any state.
 */
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCVote.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Votes inside content read from the platform, voted on and tallied through the real client.
class DemoVote : public vqtest::DemoPlatformSession {
protected:
    // The base SetUp comes first because the harness is used right after it. The scene is kept so
    // that vote() can add controls to it.
    void SetUp() override {
        DemoPlatformSession::SetUp();
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        harness.director().pushScene(scene);
        harness.step();
        screen = scene;
    }
    // `options` is a run of JSON objects joined by commas, without brackets, since they are added
    // here. The checks are non-fatal because the function returns a value; on failure it gives
    // null, which callers must test.
    CLCVote* vote(const char* id, const char* options) {
        vqJson item;
        EXPECT_TRUE(item.parse((std::string(R"({"type":53,"id":")") + id + R"(","title":"A vote","list":[)" +
                                options + "]}")
                                   .c_str()));
        auto* control = dynamic_cast<CLCVote*>(CLCBase::CreateFromJson(&item, 1000));
        EXPECT_NE(control, nullptr);
        if (control) {
            screen->addChild(control);
            control->Build();
        }
        return control;
    }
    static void submit(CLCVote* control) {
        control->OnSubmitButtonEvent(CLCMultiNodeButton::kEventTapped, nullptr, nullptr, nullptr);
    }

    cocos2d::CCNode* screen = nullptr;
};

// The order matters: the option at index 1, the garden, is the one stored as "B" on the ballot.
constexpr const char* kTripOptions =
    R"({"text":"The science museum"},{"text":"The botanical garden"},{"text":"The harbour"})";

TEST_F(DemoVote, APupilVotesOnceAndSeesTheTalliesWithHerOwnChoice) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    CLCVote* trip = vote("1", kTripOptions);
    ASSERT_NE(trip, nullptr);
    EXPECT_TRUE(trip->loading);
    ASSERT_TRUE(harness.stepUntil([&] { return trip->loaded; }));
    EXPECT_FALSE(trip->voted);
    EXPECT_FALSE(trip->ended);

    // With nothing chosen the control must answer with a message and send nothing, so `posting`
    // stays false.
    submit(trip);
    ASSERT_FALSE(dialogs.boxes.empty()) << "nothing chosen";
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_vote_empty");
    EXPECT_FALSE(trip->posting);

    ASSERT_EQ(trip->GetRows().size(), 3u);
    trip->OnOptionTouch(trip->GetRows()[1], 2);
    submit(trip);
    EXPECT_TRUE(trip->posting);
    ASSERT_TRUE(harness.stepUntil([&] { return trip->voted && !trip->posting; }));
    EXPECT_EQ(waitForDb("SELECT result FROM vote_ballots WHERE vote_id = ? AND user_id = ?",
                        {int64_t{1}, int64_t{2001}}, "B"),
              true);
    // The tallies add up as 2 + 2 + 0 = 4, and the garden's 2 include the ballot just cast.
    EXPECT_EQ(trip->total, 4);
    EXPECT_EQ(trip->GetOption(0)->count, 2);
    EXPECT_EQ(trip->GetOption(1)->count, 2);
    EXPECT_TRUE(trip->GetOption(1)->mine);
    EXPECT_FALSE(trip->GetOption(0)->mine);
    EXPECT_EQ(trip->GetOption(2)->count, 0);

    submit(trip);
    EXPECT_FALSE(trip->posting) << "a voter cannot vote again";
}

TEST_F(DemoVote, AnEndedVoteShowsItsTalliesWithoutAForm) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    CLCVote* snack = vote("2", R"({"text":"Fruit"},{"text":"Sandwiches"})");
    ASSERT_NE(snack, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return snack->loaded; }));
    EXPECT_TRUE(snack->ended);
    EXPECT_FALSE(snack->voted);
    // The total counts ballots, not choices: one voter chose both options, so each shows 1 while
    // the total stays 1.
    EXPECT_EQ(snack->total, 1);
    EXPECT_EQ(snack->GetOption(0)->count, 1) << "one ballot chose both";
    EXPECT_EQ(snack->GetOption(1)->count, 1);
}

}  // namespace
