/*
 * Covers the semesters a new exam form offers, the two codes it derives, the checks before sending
 * and the parameters it sends. Day converts each input date to a time and back, so the tests pin
 * the time zone before they call it. The last test fills one form, tries variations on copies of
 * it, then builds the parameters from the form itself.
 */
#include "features/scores/upload/vqNewExamForm.h"

#include "base/vqJsonNode.h"
#include "testing/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

vqCalendarDate Day(int year, int month, int day) {
    vqCalendarDate date = vqCalendarDate::create(year, month, day, 0);
    date.SetTime(date.ToTime());
    return date;
}

std::vector<std::string> Texts(const std::vector<vqCalendarDate>& dates) {
    std::vector<std::string> texts;
    for (const vqCalendarDate& date : dates)
        texts.push_back(date.ToString());
    return texts;
}

// Ten semesters newest first: today's, then second semesters as 1 August and first ones as 1 September.
TEST(NewExamForm, TenSemestersNewestFirst) {
    vqtest::ScopedTimeZone zone{"Asia/Shanghai"};
    // 15 March 2026 still belongs to the second semester of 2025-2026, listed as 2026-08-01, so
    // the coming September is not offered.
    EXPECT_EQ(Texts(vqNewExamForm::Semesters(Day(2026, 3, 15))),
              (std::vector<std::string>{"2026-08-01", "2025-09-01", "2025-08-01", "2024-09-01", "2024-08-01",
                                        "2023-09-01", "2023-08-01", "2022-09-01", "2022-08-01", "2021-09-01"}));
    // 10 October 2026 lies in the semester listed as 2026-09-01, so that one leads and the tenth
    // entry is 2022-08-01.
    EXPECT_EQ(Texts(vqNewExamForm::Semesters(Day(2026, 10, 10))),
              (std::vector<std::string>{"2026-09-01", "2026-08-01", "2025-09-01", "2025-08-01", "2024-09-01",
                                        "2024-08-01", "2023-09-01", "2023-08-01", "2022-09-01", "2022-08-01"}));
    EXPECT_TRUE(vqNewExamForm::Semesters(vqCalendarDate()).empty());
}

// Who may see the scores and the semester's course step, as tables.
TEST(NewExamForm, PublishOrderAndCourseStep) {
    vqtest::ScopedTimeZone zone{"Asia/Shanghai"};
    // With neither parents nor pupils chosen the result is 0, even with high and average set. The
    // values 0x802 and 0x401 share no bits and together make 0xC03. A failing row prints its order
    // in decimal, so 0xC03 appears as 3075.
    const struct {
        bool parents, pupils, high, average;
        int order;
    } rows[] = {{false, false, true, true, 0}, {true, true, false, false, 0xC03}, {true, false, true, false, 0x802},
                {false, true, false, true, 0x401}};
    for (const auto& r : rows)
        EXPECT_EQ(vqNewExamForm::PublishOrder(r.parents, r.pupils, r.high, r.average), r.order) << r.order;
    // Both semesters of school year 2025-2026 start with 2025: the first ends in 01, the second in
    // 11 although its date lies in 2026.
    EXPECT_EQ(vqNewExamForm::CourseStep(Day(2026, 8, 1)), 202511);
    EXPECT_EQ(vqNewExamForm::CourseStep(Day(2025, 9, 1)), 202501);
}

// The form is refused without a kind, with a semester outside the list or a date outside the semester; a
// sent form names the grade's scope or its classes.
TEST(NewExamForm, ChecksAndParameters) {
    vqtest::ScopedTimeZone zone{"Asia/Shanghai"};
    // semesterIndex keeps its default here; the course_step of 202511 expected below needs that to
    // be 0, the entry 2026-08-01.
    vqNewExamForm form;
    form.schoolId = 501;
    form.examTypeId = 3;
    form.examTypeName = "Mid-term";
    form.semesterDates = vqNewExamForm::Semesters(Day(2026, 3, 15));
    form.semesterText = "2025-2026 second semester ";
    form.examDate = Day(2026, 3, 15);
    form.selectedIds = {601, 602};
    form.gradeName = "Primary 3";
    form.publishOrder = 0xC03;
    // Index 10 is the first one past the ten semesters. 15 September 2026 is refused for index 0,
    // while 8 October 2025 passes because index 1 is the semester of 2025-09-01.
    const struct {
        int kind, semester;
        vqCalendarDate date;
        const char* refusal;
    } cases[] = {
        {3, 0, Day(2026, 3, 15), nullptr},
        {0, 0, Day(2026, 3, 15), "@scorequery_exam_info_error"},
        {3, 10, Day(2026, 3, 15), "@scorequery_exam_info_error"},
        {3, -1, Day(2026, 3, 15), "@scorequery_exam_info_error"},
        {3, 0, Day(2026, 9, 15), "@scorequery_date_outofrange"},
        {3, 1, Day(2025, 10, 8), nullptr},
    };
    for (const auto& c : cases) {
        vqNewExamForm checked = form;
        checked.examTypeId = c.kind;
        checked.semesterIndex = c.semester;
        checked.examDate = c.date;
        const char* refusal = checked.Refusal();
        EXPECT_STREQ(refusal ? refusal : "", c.refusal ? c.refusal : "") << c.semester << " " << c.date.ToString();
    }
    std::unique_ptr<vqJson> sent = form.AddExamParams();
    EXPECT_STREQ(sent->getString("exam_name", ""), "2025-2026 second semester Mid-term");
    EXPECT_EQ(sent->getInt("scope_type", -1), 0);
    std::vector<int> classes;
    sent->getIntVector("class_id", &classes);
    EXPECT_EQ(classes, (std::vector<int>{601, 602}));
    EXPECT_EQ(sent->getInt("course_step", 0), 202511);
    EXPECT_EQ(sent->getInt("publish_order", 0), 0xC03);
    EXPECT_STREQ(sent->getString("exam_date", ""), "2026-03-15");
    EXPECT_STREQ(sent->getString("grade_name", ""), "Primary 3");
    // selectedIds still holds 601 and 602, so the missing class_id below comes from wholeGrade and
    // not from an empty selection.
    form.wholeGrade = true;
    form.gradeName.clear();
    sent = form.AddExamParams();
    EXPECT_EQ(sent->getInt("scope_type", -1), 1);
    EXPECT_EQ(sent->findNode("class_id", false), nullptr);
    EXPECT_EQ(sent->findNode("grade_name", false), nullptr);
    // A semester outside the list is never read, even by a caller that skipped the check.
    form.semesterIndex = vqNewExamForm::kSemesters;
    EXPECT_EQ(form.AddExamParams()->findNode("course_step", false), nullptr);
}

}  // namespace
