/*
 * Feeds server-shaped JSON to the sent and received homework records and checks the fields, texts,
 * rates and list rows they derive from it. A record first takes a summary through ParseSummary and
 * then a detail through ParseDetail, and the detail's verdict depends on state set earlier, such
 * as the delayed flag or class_id. The later tests work on the items and class rows a detail
 * leaves behind: they select a class or attach one pupil's answers. All tests run signed in as
 * user 7, which is why that number turns up as the default owner.
 */
#include "features/homework_v1/records/CRHWInfo.h"
#include "features/homework_v1/records/CSHWInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWClassItemStatInfo.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "testing/FakeHttpServer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the caller's own object so that the call can sit inside a ParseSummary or ParseDetail
// call. The caller has to keep that object alive while the result is in use. Malformed text is
// reported together with the text itself, but the test carries on.
vqJson* Parse(vqJson& json, const std::string& text) {
    EXPECT_TRUE(json.parse(text.c_str())) << text;
    return &json;
}

class HWRecords : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // Ends the set-up at once if signing in fails. User 7 matters to the tests below: a
        // summary whose owner_user is 0 or absent is expected to get owner 7.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7)));
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
};

// A summary sent at once is valid by its cnt_stu, a delayed one by having a "to" array. So cnt_stu
// 4 without "to" fails when delayed, while an empty "to" passes with 0 classes. For a delayed send
// the class count is the length of "to": [5,6,7] gives 3. Strings in place of the number or the
// array count as missing.
TEST_F(HWRecords, ASentSummaryIsValidOnlyWhenItReachesSomebody) {
    struct Case {
        const char* json;
        bool delayed;
        bool valid;
        int owner;
        int classes;
    } cases[] = {
        {R"({"hw_id":"a","owner_user":0,"cnt_stu":3,"cnt_class":1})", false, true, 7, 1},
        {R"({"hw_id":"a","owner_user":9,"cnt_stu":0,"cnt_class":1})", false, false, 9, 1},
        {R"({"hw_id":"a","to":[5,6,7],"cnt_stu":0})", true, true, 7, 3},
        {R"({"hw_id":"a","cnt_stu":4})", true, false, 7, 0},
        {R"({"hw_id":"a","to":[],"cnt_stu":0})", true, true, 7, 0},
        {R"({"hw_id":"a","to":"5","cnt_stu":"3"})", false, false, 7, 0},
    };
    for (const Case& c : cases) {
        vqJson json;
        CSHWInfo* record = CSHWInfo::create();
        // The fields are checked for rejected summaries too, because the record is filled in
        // whatever the verdict: the second case is invalid and still has owner 9 and one class.
        EXPECT_EQ(record->ParseSummary(Parse(json, c.json), c.delayed), c.valid) << c.json;
        EXPECT_EQ(record->owner, c.owner) << c.json;
        EXPECT_EQ(record->cnt_class, c.classes) << c.json;
    }
}

// The ids repeat with i % 7, so there are just seven different values among the 100000. Expecting
// the full number pins that entries are counted, not distinct ids, and that no upper limit cuts
// the list.
TEST_F(HWRecords, ADelayedSendToAHundredThousandIdsCountsThemAll) {
    std::string to;
    for (int i = 0; i < 100000; ++i)
        to += (i ? "," : "") + std::to_string(i % 7);
    vqJson json;
    CSHWInfo* record = CSHWInfo::create();
    ASSERT_TRUE(record->ParseSummary(Parse(json, R"({"hw_id":"a","to":[)" + to + "]}"), true));
    EXPECT_EQ(record->cnt_class, 100000);
}

// A negative time, one far beyond the accepted range and a number written as a string all become
// 0. An accepted time is shifted by the local offset, so the expected value is computed with the
// same function and holds in whatever time zone the test runs.
TEST_F(HWRecords, ReadsTimesOnlyWithinTheirRange) {
    struct Case {
        const char* value;
        int64_t time;
    } cases[] = {
        {"0", 0},
        {"-5", 0},
        {"99999999999", 0},
        {"\"1700000000\"", 0},
        {"1700000000", vq_sub_local_offset(1700000000)},
    };
    for (const Case& c : cases) {
        vqJson json;
        CRHWInfo* record = CRHWInfo::create();
        // The verdict is ignored because this JSON is about single fields only. The negative rate
        // travels along in each case to show that it is raised to 0.
        record->ParseSummary(Parse(json, std::string(R"({"in_time":)") + c.value + R"(,"correct_rate":-40})"));
        EXPECT_EQ(record->in_time, c.time) << c.value;
        EXPECT_EQ(record->correct_rate, 0);
    }
}

// Bit 8 of tag_behf asks for handing in and bit 1 for confirming, so 9 asks for both. A step that
// is not asked for is left out of the text: with 1 the result is "read, confirmed" and says
// nothing about handing in. Reading is expected even with no bit set, so an unread homework counts
// as missing at 0.
TEST_F(HWRecords, ShowsTheProgressThatTheBehaviourBitsAskFor) {
    struct Case {
        int behf;
        bool read, submitted, approved;
        const char* text;
        bool missing;
    } cases[] = {
        {0, false, false, false, "unread", true},
        {0, true, false, false, "read", false},
        {9, true, false, false, "read, not handed in, unconfirmed", true},
        {8, true, true, false, "read, handed in", false},
        {1, true, false, true, "read, confirmed", false},
        {9, true, true, true, "read, handed in, confirmed", false},
    };
    for (const Case& c : cases) {
        CRHWInfo* record = CRHWInfo::create();
        record->tag_behf = c.behf;
        record->time_read = c.read ? 100 : 0;
        record->time_submit = c.submitted ? 100 : 0;
        record->time_approve = c.approved ? 100 : 0;
        // Starts from the opposite of the expected value, so the check below passes only if
        // GetProgressText really writes the flag in both directions.
        bool missing = !c.missing;
        EXPECT_EQ(record->GetProgressText(&missing), c.text) << c.behf;
        EXPECT_EQ(missing, c.missing) << c.behf;
    }
}

// A detail of two classes (7 and 8) with two items, one of them with statistics.
const char* const kDetail =
    R"({"hw_recv":{"recv_range":1,"sch_id":33},"hw_class_array":[{"class_id":7,"cnt_stu":30,"sum_correct_rate":5050},)"
    R"({"class_id":8,"cnt_stu":20},5],"item_array":[{"item_id":1,"item_type":4,"correct_answer":"1"},"x",)"
    R"({"item_id":2,"item_type":6}],"item_stat_array":[{"item_id":1,"cnt_stu":12},{"item_id":99,"cnt_stu":1}]})";

// The detail lists classes 7 and 8, and the record keeps the row that matches its class_id. Class
// 9 matches none, so the whole detail is refused and no items stay. The stray 5 and "x" in the
// arrays are skipped, which leaves two items, and the statistics for item 99 have no item to go
// to.
TEST_F(HWRecords, AReceivedDetailKeepsOnlyItsOwnClass) {
    struct Case {
        int classId;
        bool valid;
        unsigned items;
    } cases[] = {{7, true, 2}, {8, true, 2}, {9, false, 0}};
    for (const Case& c : cases) {
        vqJson json;
        CRHWInfo* record = CRHWInfo::create();
        // Has to be set before the detail is parsed, since ParseDetail picks the class row by it.
        record->class_id = c.classId;
        EXPECT_EQ(record->ParseDetail(Parse(json, kDetail), true), c.valid) << c.classId;
        EXPECT_EQ(record->items->count(), c.items) << c.classId;
        // A refused detail has no class row and no items, so the lookups below would have nothing
        // to read.
        if (!c.valid)
            continue;
        EXPECT_EQ(record->schId, 33);
        EXPECT_EQ(record->hwRecvRange, 1);
        ASSERT_EQ(record->classStats[0]->count(), 1u);
        EXPECT_EQ(static_cast<CHWClassStatInfo*>(record->classStats[0]->objectAtIndex(0))->class_id, c.classId);
        auto* first = static_cast<CHWItemInfo*>(record->items->objectAtIndex(0));
        // The statistics entry in the JSON names no class, yet it is found under the record's
        // class with its 12 pupils.
        ASSERT_NE(first->FindClassItemStat(c.classId), nullptr);
        EXPECT_EQ(first->FindClassItemStat(c.classId)->cnt_stu, 12);
    }
}

// A detail needs at least one item that is a JSON object, and a homework that is not delayed also
// needs a class. A missing hw_list_type is accepted and so is 6, while 0 and 7 are refused.
TEST_F(HWRecords, RejectsDetailsThatCannotBeShown) {
    struct Case {
        const char* json;
        bool delayed;
        bool valid;
    } cases[] = {
        {R"({"hw_class_array":[{"class_id":7}],"item_array":[{"item_id":1}]})", false, true},
        {R"({"hw_class_array":[],"item_array":[{"item_id":1}]})", false, false},
        {R"({"item_array":[{"item_id":1}]})", true, true},
        {R"({"hw_class_array":[{"class_id":7}],"item_array":[]})", false, false},
        {R"({"hw_class_array":[{"class_id":7}],"item_array":[1,"a",[]]})", false, false},
        {R"({"hw_list_type":0,"hw_class_array":[{"class_id":7}],"item_array":[{"item_id":1}]})", false, false},
        {R"({"hw_list_type":7,"hw_class_array":[{"class_id":7}],"item_array":[{"item_id":1}]})", false, false},
        {R"({"hw_list_type":6,"hw_class_array":[{"class_id":7}],"item_array":[{"item_id":1}]})", false, true},
    };
    for (const Case& c : cases) {
        vqJson summary;
        CSHWInfo* record = CSHWInfo::create();
        // The summary comes first because it tells the record whether the send is delayed. The
        // third case depends on it: with no class array at all, its detail is valid only for a
        // delayed homework.
        record->ParseSummary(Parse(summary, R"({"to":[1],"cnt_stu":1})"), c.delayed);
        vqJson json;
        EXPECT_EQ(record->ParseDetail(Parse(json, c.json), false), c.valid) << c.json;
        // A refused detail must not leave a half-filled item list behind.
        if (!c.valid) {
            EXPECT_EQ(record->items->count(), 0u) << c.json;
        }
    }
}

// An absent item_array means that the items stay as they were, unlike an empty one on a fresh
// record, which is refused above. The two items of the first detail survive, and one of them has a
// key, so CountKeyedItems gives 1.
TEST_F(HWRecords, ADetailWithoutItemsKeepsTheItemsAlreadyRead) {
    CSHWInfo* record = CSHWInfo::create();
    vqJson first, second;
    ASSERT_TRUE(record->ParseDetail(Parse(first, kDetail), false));
    ASSERT_TRUE(record->ParseDetail(Parse(second, R"({"hw_class_array":[{"class_id":7}]})"), false));
    EXPECT_EQ(record->items->count(), 2u);
    EXPECT_EQ(record->CountKeyedItems(), 1);
    EXPECT_TRUE(record->HasAnyCorrectAnswer());
}

// Choosing class 0 means all classes: of the rows 0, 7 and 8 it shows two, because the row with
// class_id 0 is left out. Any real class shows its own row alone.
TEST_F(HWRecords, SelectingAClassShowsItsRowsAndNeverTheRowOfClassZero) {
    CSHWInfo* record = CSHWInfo::create();
    vqJson json;
    ASSERT_TRUE(record->ParseDetail(
        Parse(json, R"({"hw_class_array":[{"class_id":0},{"class_id":7},{"class_id":8}],"item_array":[{}]})"), false));
    record->SelectClass(0);
    EXPECT_EQ(record->shownClassStats->count(), 2u);
    record->SelectClass(8);
    ASSERT_EQ(record->shownClassStats->count(), 1u);
    EXPECT_EQ(static_cast<CHWClassStatInfo*>(record->shownClassStats->objectAtIndex(0))->class_id, 8);
}

// Answers are kept per pupil, and a second list for the same pupil replaces the first. Pupil 40
// therefore ends with just the answer "y" to item 2, and two pupils are held in total.
TEST_F(HWRecords, AttachesOnePupilsAnswersToTheirItems) {
    CRHWInfo* record = CRHWInfo::create();
    record->class_id = 7;
    vqJson json;
    ASSERT_TRUE(record->ParseDetail(Parse(json, kDetail), false));
    auto answers = [](int itemId, const char* body) {
        cocos2d::CCArray* list = cocos2d::CCArray::create();
        CHWItemAnswer* answer = CHWItemAnswer::create();
        answer->item_id = itemId;
        answer->answer_body = body;
        list->addObject(answer);
        return list;
    };
    record->SetUserAnswers(40, answers(1, "0"));
    record->SetUserAnswers(41, answers(2, "x"));
    record->SetUserAnswers(40, answers(2, "y"));
    EXPECT_EQ(record->userAnswers->count(), 2u);

    auto* first = static_cast<CHWItemInfo*>(record->items->objectAtIndex(0));
    auto* second = static_cast<CHWItemInfo*>(record->items->objectAtIndex(1));
    ASSERT_TRUE(record->AttachUserAnswers(40));
    // Stays empty although pupil 40 once had an answer "0" to this item, because the later list
    // took that one's place.
    EXPECT_EQ(first->myAnswer, nullptr);
    ASSERT_NE(second->myAnswer, nullptr);
    EXPECT_EQ(second->myAnswer->answer_body, "y");
    EXPECT_EQ(second->answerUserId, 40);
    // An unknown pupil gives false and also clears what the previous call attached, so one pupil's
    // answers never stay visible under another's name.
    EXPECT_FALSE(record->AttachUserAnswers(99));
    EXPECT_EQ(second->myAnswer, nullptr);
    EXPECT_EQ(second->answerUserId, 0);
}

// The details name only what the behaviour bits ask for: with 9 the answered and confirmed counts
// appear, with 0 just the readers. Without a name the title starts with a sign and the owner, as
// in "#(U9),". A delayed homework shows its number of classes and its sending time instead of
// counts.
TEST_F(HWRecords, ASentHomeworksRowsShowItsReachOrItsDelayedSend) {
    struct Case {
        const char* json;
        bool delayed;
        const char* title;
        const char* details;
    } cases[] = {
        {R"({"hw_id":"a","hw_name":"Maths","owner_user":0,"cnt_stu":30,"cnt_class":2,"cnt_stu_read":10,)"
         R"("cnt_stu_submit":5,"cnt_stu_approve":1,"tag_behf":9})",
         false, "Maths(", "2 classes, 30 pupils: 10 read, 5 answered, 1 confirmed"},
        {R"({"hw_id":"a","hw_name":"","owner_user":9,"cnt_stu":3,"cnt_class":1,"cnt_stu_read":0,"tag_behf":0})",
         false, "#(U9),", "1 classes, 3 pupils: 0 read"},
        {R"({"hw_id":"a","hw_name":"Later","to":[5,6],"cnt_stu":0})", true, "Later(", "To 2 classes, sent at "},
    };
    for (const Case& c : cases) {
        vqJson json;
        CSHWInfo* record = CSHWInfo::create();
        ASSERT_TRUE(record->ParseSummary(Parse(json, c.json), c.delayed)) << c.json;
        // rfind with position 0 succeeds only at the very start, so this compares a prefix and
        // leaves open what follows it in the title.
        EXPECT_EQ(record->GetTitleText().rfind(c.title, 0), 0u) << record->GetTitleText();
        CListView* list = CListView::create();
        ASSERT_TRUE(list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, 2));
        ASSERT_TRUE(record->AddToList(list));
        ASSERT_EQ(list->GetCellCount(), 3);
        auto* details = dynamic_cast<CLCText*>(list->GetNodeAt(1));
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->text.rfind(c.details, 0), 0u) << details->text;
    }
}

// The rates come in the order read, handed in, confirmed, the last two only when bits 8 and 1 ask
// for them. They are whole percentages with the remainder dropped: 2 of 3 pupils gives 66. With no
// pupils each rate is 0 instead of a division by zero.
TEST_F(HWRecords, TheChartShowsTheRatesTheBehaviourBitsAskFor) {
    struct Case {
        int behf, pupils, read, submitted, confirmed;
        std::vector<int> rates;
    } cases[] = {
        {0, 40, 10, 0, 0, {25}},
        {8, 40, 40, 20, 0, {100, 50}},
        {1, 40, 40, 0, 4, {100, 10}},
        {9, 3, 3, 2, 1, {100, 66, 33}},
        {9, 0, 5, 5, 5, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        CSHWInfo* record = CSHWInfo::create();
        record->tag_behf = c.behf;
        record->cnt_stu = c.pupils;
        record->cnt_stu_read = c.read;
        record->cnt_stu_submit = c.submitted;
        record->cnt_stu_approve = c.confirmed;
        EXPECT_EQ(record->GetRates(), c.rates) << c.behf << " " << c.pupils;
    }
}

// The server sends rates in hundredths of a percent and parsing divides them by 100 without
// rounding up: 5099 becomes 50 and 7550 becomes 75. Later code must not divide these fields again.
TEST_F(HWRecords, ClassStatisticsDivideTheServersRates) {
    vqJson json;
    CHWClassStatInfo* row = CHWClassStatInfo::create();
    row->ParseJson(Parse(json, R"({"class_id":7,"sum_correct_rate":5099,"cnt_submit":3})"));
    EXPECT_EQ(row->sum_correct_rate, 50);
    vqJson pupil;
    CHWStudentStatInfo* stat = CHWStudentStatInfo::create();
    stat->ParseJson(Parse(pupil, R"({"user_id":4,"correct_rate":7550,"check_remark":"ok"})"));
    EXPECT_EQ(stat->correct_rate, 75);
    EXPECT_EQ(stat->check_remark, "ok");
}

}  // namespace
