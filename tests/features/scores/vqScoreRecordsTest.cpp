/*
 * Checks how score queries and their replies change form: filters into request parameters, records
 * into short list entries, a query target into a clone. Most results are compared as printed JSON,
 * so key order and number format are part of what is expected. Where the current date matters, the
 * local time is pinned before the filter code is called.
 */
#include "base/vqJson.h"
#include "features/scores/vqExamEntry.h"
#include "features/scores/vqExamFilter.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "testing/PinnedLocalTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A params object that received nothing is expected to print as empty text, so an empty string in
// the table means that no parameter is sent.
std::string Params(const char* filterText) {
    vqJson filter;
    EXPECT_TRUE(filter.parse(filterText)) << filterText;
    vqJson params;
    vqExamFilter::AppendParams(&filter, &params);
    std::string text;
    params.toString(&text);
    return text;
}

std::string Text(const vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

// 2024-03-20 12:00 in Asia/Shanghai: the second semester of 2023.
int64_t SpringDay() {
    return 1710907200;
}

}  // namespace

// A 0 anywhere drops its whole list: examtype [2,0] sends nothing, not even the 2. The date choice
// itself is not sent; begin and end are, each judged alone, so an all-zero begin is left out while
// a readable end stays.
TEST(ExamFilter, SendsOnlyRealChoices) {
    struct Case {
        const char* filter;
        const char* params;
    } cases[] = {
        {R"({"subject":[3,4],"examtype":[1]})", R"({"subject_id":[3,4],"exam_type_id":[1]})"},
        {R"({"subject":[0],"examtype":[2,0]})", ""},
        {R"({"subject":[],"examtype":[]})", ""},
        {R"({"subject":"3","examtype":{"a":1}})", ""},
        {R"({"begin":"2024-02-10","end":"2024-08-31","date":2})",
         R"({"date_begin":"2024-02-10","date_end":"2024-08-31"})"},
        {R"({"begin":"0000-00-00","end":"2024-08-31"})", R"({"date_end":"2024-08-31"})"},
        {R"({"begin":"soon","end":7})", ""},
        {R"({"date":4})", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Params(c.filter), c.params) << c.filter;
}

// The current semester turns the day after the eve, and again on 1 September.
TEST(ExamFilter, TheCurrentSemesterTurnsAfterTheEve) {
    struct Case {
        // A plain function pointer takes only lambdas without captures, so each row writes out its
        // own instant: noon in Shanghai on the day named beside it.
        int64_t (*now)();
        const char* begin;
        const char* end;
    } cases[] = {
        {[]() -> int64_t { return 1707451200; }, "2023-09-01", "2024-02-09"},  // 2024-02-09, the eve
        {[]() -> int64_t { return 1707537600; }, "2024-02-10", "2024-08-31"},  // 2024-02-10
        {[]() -> int64_t { return 1725163200; }, "2024-09-01", "2025-01-28"},  // 2024-09-01
    };
    for (const Case& c : cases) {
        vqtest::PinnedLocalTime pinned(c.now);
        std::string begin;
        std::string end;
        vqExamFilter::CurrentSemester(&begin, &end);
        EXPECT_EQ(begin + " " + end, std::string(c.begin) + " " + c.end);
    }
}

TEST(ExamFilter, NewFiltersCoverTheCurrentSemester) {
    vqtest::PinnedLocalTime pinned(SpringDay);
    EXPECT_EQ(Text(*vqExamFilter::MakeDefault("uid#7")),
              R"({"pid":"uid#7","date":2,"begin":"2024-02-10","end":"2024-08-31"})");
    // Hand-edited filters go back to the defaults where they cannot be read.
    vqJson broken;
    // The date choice 9 falls back to 2, and begin and end then become the semester's although
    // both were readable. The subject text is no list and is removed, while the valid examtype
    // list stays.
    broken.parse(R"({"pid":"uid#7","date":9,"begin":"2023-01-01","end":"2023-02-01","subject":"all","examtype":[1]})");
    vqExamFilter::Repair(&broken);
    EXPECT_EQ(Text(broken), R"({"pid":"uid#7","date":2,"begin":"2024-02-10","end":"2024-08-31","examtype":[1]})");
}

TEST(ExamEntry, ShortensBothListReplies) {
    vqJson record;
    ASSERT_TRUE(record.parse(R"({"student_name":"Ada","exam_score":92.0,"class_ranking":3,"grade_ranking":12,
        "class_id":601,"exam_id":9,"exam_type_id":2,"grade_name":"Primary 3","class_name":"Class 1",
        "exam_name":"Mid-term","exam_type_name":"Mid-term","class_count":1,"subject_count":3,"students_count":15,
        "pass_percent":86.5,"publish_order":1024,"exam_date":"2024-3-5","class_high_score":98.5,
        "class_avg_score":81,"grade_high_score":99,"grade_avg_score":80.25,"exam_state":1,"exam_comment":"ok"})"));
    // Formats count too: 92.0 prints as 92, 86.5 as 86.50, and the date 2024-3-5 gains its zeros.
    EXPECT_EQ(Text(*vqExamEntry::FromRecord(&record, vqExamEntry::List::Pupil)),
              R"({"student_name":"Ada","score":92,"crk":3,"grk":12,"cid":601,"eid":9,"etid":2,)"
              R"("grade_name":"Primary 3","class_name":"Class 1","exam_name":"Mid-term","exam_type_name":"Mid-term",)"
              R"("classes":1,"subjects":3,"students":15,"pass":86.50,"prk":1024,"date":"2024-03-05","chs":98.50,)"
              R"("cas":81,"ghs":99,"gas":80.25,"state":1,"exam_comment":"ok"})");
    const std::string classEntry = Text(*vqExamEntry::FromRecord(&record, vqExamEntry::List::Class));
    EXPECT_EQ(classEntry.find("student_name"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so a class entry has to
    // begin with cid.
    EXPECT_EQ(classEntry.rfind(R"({"cid":601,)", 0), 0u);
}

// Texts in place of numbers, dates that do not read and numbers past an int all give an entry.
TEST(ExamEntry, OddRecordsStillMakeAnEntry) {
    vqJson record;
    ASSERT_TRUE(record.parse(
        R"({"exam_score":"92","class_id":1e30,"exam_date":"next week","pass_percent":"x","publish_order":-5})"));
    const std::string entry = Text(*vqExamEntry::FromRecord(&record, vqExamEntry::List::Pupil));
    // A score given as text is not converted but becomes 0, as does 1e30, which is not clipped to
    // the largest int. The unreadable date passes through unchanged, and so does the negative
    // publish_order.
    EXPECT_NE(entry.find(R"("score":0)"), std::string::npos) << entry;
    EXPECT_NE(entry.find(R"("cid":0)"), std::string::npos) << entry;
    EXPECT_NE(entry.find(R"("date":"next week")"), std::string::npos) << entry;
    EXPECT_NE(entry.find(R"("prk":-5)"), std::string::npos) << entry;
}

// A clone owns copies of the lists and the filter, so replacing the source's leaves it as it was.
TEST(ScoreQueryTarget, CloneKeepsItsOwnCopies) {
    vqJson subjects;
    subjects.parse(R"({"records":[{"id":3,"label":"Maths"}]})");
    vqJson filter;
    filter.parse(R"({"pid":"uid#7","date":1})");
    vqScoreQueryTarget source;
    source.studentId = 7;
    source.studentName = "Ada";
    source.subjectList = &subjects;
    source.filter = &filter;
    source.extra.parse(R"({"records":12})");
    source.targetFlags = vqScoreQueryTarget::kLoadFailed;
    std::unique_ptr<vqScoreQueryTarget> clone = source.Clone();
    vqJson other;
    other.parse(R"({"records":[]})");
    source.subjectList = &other;
    // The list was swapped by pointer, but the filter is edited in place: a clone sharing that
    // object would now read 3 instead of 1.
    filter.setInt("date", 3);
    ASSERT_NE(clone->subjectList, nullptr);
    EXPECT_NE(clone->subjectList, &subjects);
    EXPECT_EQ(Text(*clone->subjectList), R"({"records":[{"id":3,"label":"Maths"}]})");
    EXPECT_EQ(clone->filter->getInt("date", 0), 1);
    EXPECT_EQ(clone->examTypeList, nullptr);
    EXPECT_EQ(clone->extra.getInt("records", 0), 12);
    EXPECT_EQ(clone->studentName, "Ada");
    EXPECT_EQ(clone->targetFlags, vqScoreQueryTarget::kLoadFailed);
    // The key equals the pid of the filter, not the studentId.
    EXPECT_EQ(clone->Key(), "uid#7");
}
