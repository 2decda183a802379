// The class-management modes of the item list: the school's grades for their templates (4) or for the report
// download (7), a grade's classes (8) and the signed-in teacher's classes (10), from class management's
// school and teacher records.
#include "features/classmgr/public/vqClassMgrSchoolGrades.h"
#include "features/classmgr/public/vqClassMgrTeacherClasses.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

using namespace cocos2d;
using namespace vqNewEvaluationRows;

// Mode 10 reads the teacher's own record, modes 4, 7 and 8 the school's record. The callback
// ignores its flag, so a finished request builds the rows from whatever the record then holds.
void vqNewEvaluationItemListScene::RequestClassMgrRecords() {
    const auto build = [this](bool) { BuildClassMgrRows(); };
    if (mode == 10) {
        if (!teacherClasses) {
            teacherClasses = vqClassMgrTeacherClasses::create(SignedInUserId());
            teacherClasses->retain();
        }
        // When Request returns false, the rows are built here from what the record already has
        // instead of in the callback.
        if (!teacherClasses->Request(this, build))
            BuildClassMgrRows();
        return;
    }
    // A record handed over by the previous list is used again. One made here is retained once, as
    // scene() does for a passed one, so the destructor's single release fits both.
    if (!values.schoolGrades) {
        values.schoolGrades = vqClassMgrSchoolGrades::create(schoolId);
        values.schoolGrades->retain();
    }
    // A grade's classes come with the school's classes, asked for once for the lists that share the record.
    bool asked = false;
    if (mode != 8)
        asked = values.schoolGrades->RequestGrades(this, build);
    else if (!values.schoolGrades->ClassesLoaded())
        asked = values.schoolGrades->RequestClasses(this, build);
    if (!asked)
        BuildClassMgrRows();
}

// Rows and entries are cleared first, so a second call replaces the list and does not double it.
void vqNewEvaluationItemListScene::BuildClassMgrRows() {
    list->listView->RemoveAllCells();
    gradeEntries.clear();
    classEntries.clear();
    if (mode == 10) {
        for (const vqClassMgrClassEntry& entry : teacherClasses->Classes())
            if (classEntries.size() < kMaxRows)
                classEntries.push_back(entry);
    } else {
        for (vqClassMgrGradeEntry& grade : values.schoolGrades->Grades()) {
            if (mode != 8 && gradeEntries.size() < kMaxRows)
                gradeEntries.push_back(grade);
            // Only the first grade of the chosen number.
            if (mode == 8 && grade.code == values.grade && classEntries.empty())
                classEntries = grade.classes;
        }
    }
    // Each row is tagged with its place in the entry vector, which OnClassMgrRowTapped uses to
    // find the entry again. The vectors must not be reordered once the rows exist.
    for (size_t i = 0; i < gradeEntries.size(); ++i)
        CreateGradeRow(gradeEntries[i], static_cast<int>(i));
    for (size_t i = 0; i < classEntries.size() && i < kMaxRows; ++i)
        CreateClassRow(classEntries[i], static_cast<int>(i));
    Relayout(true);
}

CLCBase* vqNewEvaluationItemListScene::CreateGradeRow(const vqClassMgrGradeEntry& grade, int index) {
    CLCBase* row = AddRow(templates[0], index, true);
    if (!row)
        return nullptr;
    SetText(row, "t1", grade.name);
    Hide(row, "t2");
    Hide(row, "t3");
    return row;
}

CLCBase* vqNewEvaluationItemListScene::CreateClassRow(const vqClassMgrClassEntry& entry, int index) {
    CLCBase* row = AddRow(templates[0], index, true);
    if (!row)
        return nullptr;
    SetText(row, "t1", entry.name);
    if (mode == 8) {
        Hide(row, "t2");
        Hide(row, "t3");
    }
    return row;
}

// Mode 4 opens a grade's template, mode 7 a second list with that grade's classes (mode 8), and
// modes 8 and 10 the class's terms (mode 9).
void vqNewEvaluationItemListScene::OnClassMgrRowTapped(int index) {
    vqNewEvaluationListValues next;
    next.schoolGrades = values.schoolGrades;
    const bool grade = mode == 4 || mode == 7;
    // The sign is tested before the cast, because a negative index cast to size_t would become a
    // huge number.
    if (index < 0 || static_cast<size_t>(index) >= (grade ? gradeEntries.size() : classEntries.size()))
        return;
    if (mode == 4) {
        stNewEvaluationParam param;
        param.schoolId = schoolId;
        param.grade = gradeEntries[index].code;
        param.role = role;
        param.questionRole = role;
        const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
        vqNewEvaluationScreens::PushOrTell(screens.gradeTemplate ? screens.gradeTemplate(param) : nullptr);
        return;
    }
    if (mode == 7) {
        next.grade = gradeEntries[index].code;
        // The shared school record travels along in next, so mode 8 can use classes that are
        // already loaded.
        vqNewEvaluationScreens::PushOrTell(scene(role, 8, schoolId, next));
        return;
    }
    // Mode 9 needs the name for its title, and all three values to build the class entry for the
    // report download.
    next.classId = classEntries[index].classId;
    next.className = classEntries[index].name;
    next.grade = classEntries[index].grade;
    vqNewEvaluationScreens::PushOrTell(scene(role, 9, schoolId, next));
}
