/*
 * Draws random batches from a class and checks how the picker moves students between its pool and
 * its list of batches. The store tests save batches into a settings object and load them with
 * explicit times, so no real clock is involved. The last test joins the two: loaded batches go
 * through Restore, after SetStudents has told the picker who belongs to the class.
 */
#include "features/classroom/shake/CShakePicker.h"
#include "features/classroom/shake/CShakeStore.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Exclude = CShakePicker::Exclude;
using Result = CShakePicker::Result;

const std::vector<int> kClass = {11, 12, 13, 14, 15};

std::set<int> unique(const CShakePicker::Batch& batch) {
    return {batch.begin(), batch.end()};
}

TEST(ShakePicker, ExcludingRunsOutAndAgainGivesTheNewestBatchBack) {
    // The assertions must hold for whichever students are drawn, so several seeds are tried.
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        CShakePicker picker;
        picker.Seed(seed);
        picker.SetStudents(kClass);
        int available = 0;
        ASSERT_EQ(picker.Pick(2, Exclude::kYes, &available), Result::kPicked);
        ASSERT_EQ(picker.Pick(2, Exclude::kYes, &available), Result::kPicked);
        // Two batches of two leave one of the five, so a third pick of two is refused and
        // available reports 1.
        EXPECT_EQ(picker.Pick(2, Exclude::kYes, &available), Result::kTooFewLeft);
        EXPECT_EQ(available, 1);
        // In the merged set an id drawn twice would collapse into one, giving fewer than 4.
        std::set<int> seen = unique(picker.Batches()[0]);
        seen.merge(unique(picker.Batches()[1]));
        EXPECT_EQ(seen.size(), 4u) << "no student twice while excluding, seed " << seed;

        // A copy, because DropNewest changes the list that a reference would point into.
        const CShakePicker::Batch second = picker.Batches()[1];
        picker.DropNewest(Exclude::kYes);
        // The one student left plus the two returned make 3, enough for another pick of two.
        EXPECT_EQ(picker.Pool().size(), 3u);
        for (int id : second)
            EXPECT_NE(std::find(picker.Pool().begin(), picker.Pool().end(), id), picker.Pool().end());
        EXPECT_EQ(picker.Pick(2, Exclude::kYes, &available), Result::kPicked);
        EXPECT_EQ(picker.Batches().size(), 2u);
    }
}

TEST(ShakePicker, WithoutExcludingAStudentMayComeAgainButNeverTwiceInABatch) {
    CShakePicker picker;
    picker.Seed(7);
    picker.SetStudents(kClass);
    int available = 0;
    std::multiset<int> all;
    // Twenty batches of four fill 80 places from five students, and the fixed seed makes the count
    // for student 11 repeatable.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(picker.Pick(4, Exclude::kNo, &available), Result::kPicked);
        EXPECT_EQ(unique(picker.Batches().back()).size(), 4u);
        all.insert(picker.Batches().back().begin(), picker.Batches().back().end());
    }
    EXPECT_GT(all.count(11), 1u);
    // Without excluding, the whole class stays available. Six is more than the class holds, which
    // has its own result, apart from kTooFewLeft.
    EXPECT_EQ(available, 5);
    EXPECT_EQ(picker.Pick(6, Exclude::kNo, &available), Result::kTooFewStudents);
}

TEST(ShakePicker, ThePhonesChoiceIsTakenAsASetOfTheClassesStudents) {
    struct Case {
        std::vector<int> phone;
        CShakePicker::Batch batch;  // empty: no batch
    };
    // Repeats and ids outside the class drop out and the first mention sets the order: 12, 12, 99,
    // 14, 12 becomes 12, 14.
    const Case cases[] = {
        {{13, 11}, {13, 11}},
        {{12, 12, 99, 14, 12}, {12, 14}},
        {{99, 0, -3}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        CShakePicker picker;
        picker.SetStudents(kClass);
        EXPECT_EQ(picker.PickThese(c.phone), !c.batch.empty());
        if (c.batch.empty()) {
            EXPECT_TRUE(picker.Batches().empty());
            continue;
        }
        ASSERT_EQ(picker.Batches().size(), 1u);
        EXPECT_EQ(picker.Batches()[0], c.batch);
        EXPECT_EQ(picker.Pool().size(), kClass.size() - c.batch.size());
    }
}

TEST(ShakeStore, BatchesComeBackWithin45MinutesForTheirClassOnly) {
    vqJson settings;
    // The middle batch holds no positive id and does not come back, so three saved batches load as
    // two.
    CShakeStore::Save(settings, 301, {{11, 12}, {0, -1}, {13}}, 10000);
    struct Case {
        int classId;
        int64_t now;
        size_t batches;
    };
    // At 2699 seconds the batches still load, at 2700 they are gone. A time before the save, 5000
    // against 10000, does not make them expire.
    const Case cases[] = {{301, 10000 + 2699, 2}, {301, 10000 + 2700, 0}, {301, 5000, 2}, {302, 10001, 0}};
    for (const Case& c : cases) {
        const auto batches = CShakeStore::Load(settings, c.classId, c.now);
        EXPECT_EQ(batches.size(), c.batches) << c.classId << " at " << c.now;
        if (c.batches == 2) {
            EXPECT_EQ(batches, (std::vector<CShakePicker::Batch>{{11, 12}, {13}}));
        }
    }
    // Saving again replaces the class's earlier batches instead of adding to them.
    CShakeStore::Save(settings, 301, {{14}}, 20000);
    EXPECT_EQ(CShakeStore::Load(settings, 301, 20001), (std::vector<CShakePicker::Batch>{{14}}));
}

TEST(ShakeStore, OddStoredBatchesAreSkippedAndRestoredOnlyAsStudents) {
    vqJson settings;
    // Of the four list entries, 7 and the object are not lists, so two batches load.
    ASSERT_TRUE(
        settings.parse(R"({"shake":{"301":{"time":100,"list":[[11,"x",12],7,{"a":1},[99,13,13]]}}})"));
    const auto batches = CShakeStore::Load(settings, 301, 200);
    ASSERT_EQ(batches.size(), 2u);
    CShakePicker picker;
    picker.SetStudents(kClass);
    // Restore leaves out 99, who is not in the class, and the second 13, then takes the restored
    // students out of the pool.
    picker.Restore(batches);
    EXPECT_EQ(picker.Batches(), (std::vector<CShakePicker::Batch>{{11, 12}, {13}}));
    EXPECT_EQ(picker.Pool(), (std::vector<int>{14, 15}));
}

}  // namespace
