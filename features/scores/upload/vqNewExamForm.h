#pragma once

#include "base/vqJson.h"
#include "ui/widgets/content/vqCalendarDate.h"

#include <memory>
#include <string>
#include <vector>

// What the score upload's new-exam form holds and sends: the kind, the semester among the last ten, the
// date, the range (the whole grade or classes) and who may see the scores, checked before "addexam".
struct vqNewExamForm {
    static constexpr int kSemesters = 10;
    static constexpr int kPupilsSee = 1;
    static constexpr int kParentsSee = 2;
    static constexpr int kGradeHighHidden = 0x400;
    static constexpr int kGradeAverageHidden = 0x800;

    // Ten semesters newest first, each as a date inside it: today's, then a second semester as 1 August of
    // the year it ends in and a first as 1 September of the year it begins in.
    static std::vector<vqCalendarDate> Semesters(const vqCalendarDate& today);
    // The visibility rows: ranks to parents, to pupils, grade high and grade average shown.
    static int PublishOrder(bool parents, bool pupils, bool gradeHigh, bool gradeAverage);
    // The school year the semester begins in x 100, + 11 for a second semester, + 1 for a first.
    static int CourseStep(vqCalendarDate semester);

    // The text key of the refusal ("@scorequery_exam_info_error" without a kind or a semester of the list,
    // "@scorequery_date_outofrange" for a date outside the semester), or null when the form may be sent.
    const char* Refusal() const;
    // The "addexam" parameters; only for a form without a refusal.
    std::unique_ptr<vqJson> AddExamParams() const;

    int schoolId = 0;
    int examTypeId = 0;
    std::string examTypeName;
    std::vector<vqCalendarDate> semesterDates;
    int semesterIndex = 0;
    std::string semesterText;
    vqCalendarDate examDate;
    bool wholeGrade = false;
    std::vector<int> selectedIds;
    // Empty when the class's grade is not known: no "grade_name" is sent.
    std::string gradeName;
    int publishOrder = 0;
};
