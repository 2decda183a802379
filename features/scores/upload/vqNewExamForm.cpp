/*
 * Builds the semester list of the new-exam form, checks the filled form and turns it into request
 * parameters. Semesters gives dates that each stand for a semester; once they are stored in
 * semesterDates, semesterIndex picks one for both Refusal and AddExamParams. The semester of a
 * date is worked out by the date class, so helpers here refresh it before reading it.
 */
#include "features/scores/upload/vqNewExamForm.h"

namespace {

constexpr int kFirstSemester = 0;

// A date of its fields with its week day and semester filled.
vqCalendarDate Dated(int year, int month, int day) {
    vqCalendarDate date = vqCalendarDate::create(year, month, day, 0);
    // The semester must be filled here, since Semesters steps back from the semester and
    // schoolYear of the date it added last.
    date.SetTime(date.ToTime());
    date.UpdateSemester();
    return date;
}

// The date standing for the semester a date lies in.
vqCalendarDate SemesterDate(vqCalendarDate date) {
    date.UpdateSemester();
    // For school year 2023 the first semester gives 1 September 2023 and the second 1 August 2024.
    return date.semester == kFirstSemester ? Dated(date.schoolYear, 9, 1) : Dated(date.schoolYear + 1, 8, 1);
}

}  // namespace

std::vector<vqCalendarDate> vqNewExamForm::Semesters(const vqCalendarDate& today) {
    std::vector<vqCalendarDate> dates;
    if (!today.IsSet())
        return dates;
    dates.push_back(SemesterDate(today));
    while (static_cast<int>(dates.size()) < kSemesters) {
        // A reference into the vector that push_back may reallocate, so it is read only while the
        // new date is built, before the vector grows.
        const vqCalendarDate& newer = dates.back();
        // Before a first semester of Y lies the second of Y - 1; before a second of Y, the first of Y.
        dates.push_back(newer.semester == kFirstSemester ? Dated(newer.schoolYear, 8, 1)
                                                         : Dated(newer.schoolYear, 9, 1));
    }
    return dates;
}

int vqNewExamForm::PublishOrder(bool parents, bool pupils, bool gradeHigh, bool gradeAverage) {
    // The first two bits are set for what is shown, the grade bits for what is hidden. Parents
    // yes, pupils no, grade high shown and average hidden gives 2 | 0x800 = 0x802.
    return (parents ? kParentsSee : 0) | (pupils ? kPupilsSee : 0) | (gradeHigh ? 0 : kGradeHighHidden) |
           (gradeAverage ? 0 : kGradeAverageHidden);
}

int vqNewExamForm::CourseStep(vqCalendarDate semester) {
    semester.UpdateSemester();
    // School year 2023 gives 202301 for the first semester and 202311 for the second.
    return semester.schoolYear * 100 + (semester.semester == kFirstSemester ? 1 : 11);
}

const char* vqNewExamForm::Refusal() const {
    if (examTypeId == 0 || semesterIndex < 0 || semesterIndex >= static_cast<int>(semesterDates.size()))
        return "@scorequery_exam_info_error";
    // The index was checked above, so the lookup stays in range. The comparison runs on a copy and
    // leaves the form's date as it is.
    vqCalendarDate date = examDate;
    if (!date.IsSameSemester(&semesterDates[static_cast<size_t>(semesterIndex)]))
        return "@scorequery_date_outofrange";
    return nullptr;
}

std::unique_ptr<vqJson> vqNewExamForm::AddExamParams() const {
    auto params = std::make_unique<vqJson>();
    params->setStdString("exam_name", semesterText + examTypeName);
    params->setInt("school_id", schoolId);
    params->setInt("exam_type_id", examTypeId);
    params->setInt("scope_type", wholeGrade ? 1 : 0);
    if (!gradeName.empty())
        params->setStdString("grade_name", gradeName);
    // Class ids go out only for a range of classes; for a whole grade scope_type 1 stands alone.
    if (!wholeGrade)
        params->addIntVector("class_id", &selectedIds);
    params->setStdString("exam_date", examDate.ToString());
    if (semesterIndex >= 0 && semesterIndex < static_cast<int>(semesterDates.size()))
        params->setInt("course_step", CourseStep(semesterDates[static_cast<size_t>(semesterIndex)]));
    params->setInt("publish_order", publishOrder);
    return params;
}
