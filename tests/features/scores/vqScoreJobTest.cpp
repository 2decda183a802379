#include "features/scores/upload/vqScoreJob.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<vqJson> Data(const std::string& text) {
    auto data = std::make_unique<vqJson>();
    EXPECT_TRUE(data->parse(text.c_str())) << text;
    return data;
}

constexpr const char* kErrors = R"("error":[{"ex_msg":"{}"}])";

// What a run of poll replies means, as a table: the check goes to the preview with its result, keeps
// polling, stops for an old template or ends without anything to show; the save ends at 100.
TEST(ScoreJob, PollRepliesDecideWhatTheScreenDoes) {
    using O = vqScoreJob::Outcome;
    const struct {
        int kind;
        std::vector<std::string> replies;
        std::vector<O> outcomes;
        bool result;
    } cases[] = {
        {vqScoreJob::kCheck, {std::string(R"({"job_percent":100,)") + kErrors + "}"}, {O::kShowPreview}, true},
        {vqScoreJob::kCheck,
         {std::string(R"({"job_percent":60,)") + kErrors + "}", R"({"job_percent":100,"error":[]})"},
         {O::kKeepPolling, O::kShowPreview},
         true},
        {vqScoreJob::kCheck,
         {std::string(R"({"job_percent":100,"job_state":4,)") + kErrors + "}"},
         {O::kTemplateOld},
         false},
        {vqScoreJob::kCheck, {R"({"job_percent":30})", R"({"job_percent":100})"},
         {O::kKeepPolling, O::kEndedWithoutResult}, false},
        {vqScoreJob::kSave, {R"({"job_percent":250})"}, {O::kSaved}, false},
        {vqScoreJob::kSave, {R"({"job_percent":-5})", R"({"job_percent":100})"}, {O::kKeepPolling, O::kSaved},
         false},
    };
    for (const auto& c : cases) {
        vqScoreJob job;
        ASSERT_TRUE(job.Start(c.kind, 7));
        for (size_t i = 0; i < c.replies.size(); ++i) {
            ASSERT_TRUE(job.Tick(i == 0 ? 0 : vqScoreJob::kPollSeconds)) << c.replies[i];
            EXPECT_EQ(job.OnPollReply(7, Data(c.replies[i]).get()), c.outcomes[i]) << c.replies[i];
            EXPECT_GE(job.percent(), 0);
            EXPECT_LE(job.percent(), 100);
        }
        EXPECT_EQ(job.checkResult() != nullptr, c.result) << c.replies.front();
        EXPECT_FALSE(job.following()) << c.replies.front();
    }
}

// The first poll goes out at once, the next 3 seconds later and never while one is out; a job id of 0 or
// less follows nothing.
TEST(ScoreJob, OnePollAtATimeEveryThreeSeconds) {
    vqScoreJob job;
    EXPECT_FALSE(job.Start(vqScoreJob::kCheck, 0));
    EXPECT_FALSE(job.Tick(10));
    ASSERT_TRUE(job.Start(vqScoreJob::kCheck, 3));
    EXPECT_TRUE(job.Tick(0.016f));
    EXPECT_FALSE(job.Tick(3.5f)) << "the first poll is still out: this tick is skipped";
    EXPECT_EQ(job.OnPollReply(3, Data(R"({"job_percent":10,"rcdid":42})").get()), vqScoreJob::kKeepPolling);
    EXPECT_EQ(job.lastRecordId(), 42);
    EXPECT_FALSE(job.Tick(1.0f));
    EXPECT_FALSE(job.Tick(1.0f));
    EXPECT_TRUE(job.Tick(1.5f));
}

// Late replies change nothing: after Cancel, and for the job before the current one; a new check drops the
// earlier check's result, so an empty end of the new check shows nothing old.
TEST(ScoreJob, LateRepliesAndEarlierResultsAreDropped) {
    vqScoreJob job;
    ASSERT_TRUE(job.Start(vqScoreJob::kCheck, 1));
    job.Tick(0);
    const std::string withErrors = std::string(R"({"job_percent":100,)") + kErrors + "}";
    ASSERT_EQ(job.OnPollReply(1, Data(withErrors).get()), vqScoreJob::kShowPreview);
    ASSERT_NE(job.checkResult(), nullptr);
    ASSERT_TRUE(job.Start(vqScoreJob::kCheck, 2));
    EXPECT_EQ(job.checkResult(), nullptr);
    job.Tick(0);
    EXPECT_EQ(job.OnPollReply(1, Data(withErrors).get()), vqScoreJob::kIgnored);
    EXPECT_EQ(job.checkResult(), nullptr);
    EXPECT_EQ(job.OnPollReply(2, Data(R"({"job_percent":100})").get()), vqScoreJob::kEndedWithoutResult);
    ASSERT_TRUE(job.Start(vqScoreJob::kCheck, 3));
    job.Tick(0);
    job.Stop();
    EXPECT_EQ(job.OnPollReply(3, Data(withErrors).get()), vqScoreJob::kIgnored);
    EXPECT_EQ(job.checkResult(), nullptr);
}

// Failed polls go on until five in a row; a good reply in between starts the count again.
TEST(ScoreJob, FiveFailedPollsInARowGiveUp) {
    vqScoreJob job;
    ASSERT_TRUE(job.Start(vqScoreJob::kSave, 9));
    const auto poll = [&](vqJson* data) {
        job.Tick(vqScoreJob::kPollSeconds);
        return job.OnPollReply(9, data);
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(poll(nullptr), vqScoreJob::kFailed) << i;
    EXPECT_EQ(poll(Data(R"({"job_percent":50})").get()), vqScoreJob::kKeepPolling);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(poll(nullptr), vqScoreJob::kFailed) << i;
    EXPECT_EQ(poll(nullptr), vqScoreJob::kGaveUp);
    EXPECT_FALSE(job.following());
    EXPECT_FALSE(job.Tick(10));
}

// The registration's arguments: the uploaded object's reference as "file", the check job beside a save.
TEST(ScoreJob, RegistrationArgumentsNameTheUploadedFile) {
    vqJson check;
    ASSERT_TRUE(check.parse(vqScoreJob::RegisterArgs(vqScoreJob::kCheck, 1001, 601, 6, "oss/u/abc.xlsx", 0).c_str()));
    EXPECT_EQ(check.getInt("editor", 0), 1001);
    EXPECT_EQ(check.getInt("classid", 0), 601);
    EXPECT_EQ(check.getInt("examid", 0), 6);
    EXPECT_STREQ(check.getString("file", ""), "oss/u/abc.xlsx");
    EXPECT_EQ(check.findNode("checkjob", false), nullptr);
    vqJson save;
    ASSERT_TRUE(save.parse(vqScoreJob::RegisterArgs(vqScoreJob::kSave, 1001, 601, 6, "oss/u/abc.xlsx", 77).c_str()));
    EXPECT_EQ(save.getInt("checkjob", 0), 77);
}

}  // namespace
