#pragma once

#include "engine/core/CCObject.h"
#include "features/classmgr/public/vqClassMgrPendingAnswer.h"

#include <functional>
#include <string>
#include <vector>

// One class as class management lists it.
struct vqClassMgrClassEntry {
    int classId = 0;
    std::string name;
    int grade = 0;
    // The class's head teacher; 0 when none is known.
    int headTeacherId = 0;
};

// One grade of a school with its classes in class order.
struct vqClassMgrGradeEntry {
    int code = 0;
    std::string name;
    std::vector<vqClassMgrClassEntry> classes;
};

// A school's grades and their classes as class management reads them ("/platform/school/getschoolinfo",
// "/platform/school/getclasslist"), for other features; one object may serve several screens. An answer
// comes while this object lives; a failed request is answered with what is held. UI thread only.
class vqClassMgrSchoolGrades : public cocos2d::CCObject {
public:
    static vqClassMgrSchoolGrades* create(int schoolId);
    ~vqClassMgrSchoolGrades() override;

    // The asking screen hears whether the reply came (see vqClassMgrPendingAnswer); false when nothing was
    // sent.
    bool RequestGrades(cocos2d::CCObject* owner, std::function<void(bool loaded)> done);
    // The classes of every grade, the grades' earlier classes dropped first.
    bool RequestClasses(cocos2d::CCObject* owner, std::function<void(bool loaded)> done);
    // Set once a class list came; a failed one leaves it unset, so the next screen asks again.
    bool ClassesLoaded() const { return m_classesLoaded; }
    std::vector<vqClassMgrGradeEntry> Grades() const;

    void OnAnswer(int status, int userValue);

private:
    explicit vqClassMgrSchoolGrades(int schoolId);

    cocos2d::CCObject* m_school;  // the school record, retained
    vqClassMgrPendingAnswer m_answer;
    bool m_askedClasses = false;
    bool m_classesLoaded = false;
};
