#include "features/rewards/signin/vqSignRecords.h"

#include "base/vqJson.h"
#include "testing/PinnedLocalTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int64_t Pinned() {
    return vqtest::PinnedLocalTime::kTodayStart;
}

// Only "/Date(<up to 14 digits>+0800)/" is a date; anything else is time 0.
TEST(SignRecords, DatesAreReadOnlyInTheServersForm) {
    struct Case {
        const char* text;
        int64_t seconds;
    } cases[] = {
        {"/Date(1679932800000+0800)/", 1679932800},
        {"/Date(1679932800000)/", 0},
        {"/Date(12345678901234567890+0800)/", 0},
        {"/Date(+0800)/", 0},
        {"1679932800000", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(vqSignRecords::ReadDate(c.text), c.seconds);
    }
}

// Progress and completeness of a task, and what a negative count from the server becomes.
TEST(SignRecords, TaskProgress) {
    struct Case {
        int days;
        int qualified;
        int received;
        int percent;
        bool complete;
        int missing;
    } cases[] = {
        {5, 3, 0, 60, false, 2}, {3, 5, 0, 100, true, 0}, {0, 0, 0, 100, true, 0},
        {5, 1, 1, 100, false, 4}, {3, 1, 0, 33, false, 2}, {-2, 1, 0, 100, true, 0},
        {5, -3, 0, 0, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + "/" + std::to_string(c.qualified));
        vqJson reply;
        ASSERT_TRUE(reply.parse(("{\"data\":[{\"task_id\":\"t\",\"task_day\":" + std::to_string(c.days) +
                                 ",\"qualified_day\":" + std::to_string(c.qualified) +
                                 ",\"task_receive\":" + std::to_string(c.received) + "}]}")
                                    .c_str()));
        const std::vector<vqSignTask> tasks = vqSignTask::ListFromArray(&reply, "data");
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(tasks[0].Percent(), c.percent);
        EXPECT_EQ(tasks[0].IsComplete(), c.complete);
        EXPECT_EQ(tasks[0].MissingDays(), c.missing);
    }
}

// A sign is retroactive by its type, or when it was made on another local date than the day it signs.
TEST(SignRecords, RetroactiveSigns) {
    vqtest::PinnedLocalTime zone(&Pinned);
    const int64_t day = vqtest::PinnedLocalTime::kTodayStart;
    struct Case {
        int type;
        int64_t made;
        bool retroactive;
    } cases[] = {
        {1, day + 8 * 3600, false},
        {2, day + 8 * 3600, true},
        {1, day + 86400 + 60, true},
        // 23:59 local on the day is still the day, whatever the UTC date.
        {1, day + 86399, false},
    };
    for (const Case& c : cases) {
        const vqSignRecord record{2001, 2001, day, c.made, c.type};
        EXPECT_EQ(record.IsRetroactive(), c.retroactive) << c.type << " " << c.made;
    }
}

// Bad replies: wrong kinds and negative counts give nothing or 0, and a long list is cut.
TEST(SignRecords, RepliesAreBounded) {
    vqJson summary;
    ASSERT_TRUE(summary.parse(R"({"sign_cnt":-4,"month_sign_cnt":"x","redstar_cnt":99999999999,"supplement_days":2})"));
    const vqSignSummary read = vqSignSummary::FromJson(&summary);
    EXPECT_EQ(read.total, 0);
    EXPECT_EQ(read.month, 0);
    EXPECT_EQ(read.redStars, INT32_MAX);
    EXPECT_EQ(read.retroactiveLeft, 2);
    std::string many = R"({"data":[)";
    for (size_t i = 0; i < vqSignRecords::kMaxRecords + 5; ++i)
        many += std::string(i ? "," : "") + R"({"stu_user_id":1,"sign_type":1})";
    many += R"(,3,"text"]})";
    vqJson records;
    ASSERT_TRUE(records.parse(many.c_str()));
    EXPECT_EQ(vqSignRecord::ListFromArray(&records, "data").size(), vqSignRecords::kMaxRecords);
    vqJson wrong;
    ASSERT_TRUE(wrong.parse(R"({"data":{"stu_user_id":1}})"));
    EXPECT_TRUE(vqSignRecord::ListFromArray(&wrong, "data").empty());
    EXPECT_TRUE(vqSignTask::ListFromArray(nullptr, "data").empty());
}

}  // namespace
