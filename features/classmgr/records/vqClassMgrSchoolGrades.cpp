/*
 * Loads the grades of one school, and on request their classes, through a school record, and hands
 * them out as plain entries. A request stores the owner and callback in m_answer; the record's
 * reply arrives in OnAnswer, which passes on whether the status was 200. Grades copies what the
 * record holds at that moment, so it is of use after the answer.
 */
#include "features/classmgr/public/vqClassMgrSchoolGrades.h"

#include "features/classmgr/records/CClassMgrSchoolInfo.h"

#include <utility>

namespace {

// The cast is unchecked; it holds because the constructor puts a CClassMgrSchoolInfo into
// m_school.
CClassMgrSchoolInfo* SchoolOf(cocos2d::CCObject* record) {
    return static_cast<CClassMgrSchoolInfo*>(record);
}

}  // namespace

vqClassMgrSchoolGrades* vqClassMgrSchoolGrades::create(int schoolId) {
    auto* grades = new vqClassMgrSchoolGrades(schoolId);
    grades->autorelease();
    return grades;
}

vqClassMgrSchoolGrades::vqClassMgrSchoolGrades(int schoolId) {
    CClassMgrSchoolInfo* school = CClassMgrSchoolInfo::createRetained();
    school->m_nZoneId = schoolId;
    m_school = school;
}

vqClassMgrSchoolGrades::~vqClassMgrSchoolGrades() {
    m_school->release();
}

bool vqClassMgrSchoolGrades::RequestGrades(cocos2d::CCObject* owner, std::function<void(bool loaded)> done) {
    // An id of zero or less is refused before m_answer is touched: done is not called, and an
    // earlier waiting callback stays in place.
    if (SchoolOf(m_school)->m_nZoneId <= 0)
        return false;
    m_answer.Set(owner, std::move(done));
    SchoolOf(m_school)->RequestSchoolInfo({this, classmgr_selector(vqClassMgrSchoolGrades::OnAnswer), 0});
    return true;
}

bool vqClassMgrSchoolGrades::RequestClasses(cocos2d::CCObject* owner, std::function<void(bool loaded)> done) {
    CClassMgrSchoolInfo* school = SchoolOf(m_school);
    if (school->m_nZoneId <= 0)
        return false;
    // The grades stay and only their class lists are emptied, so Grades called right after this
    // gives grades without classes.
    for (size_t i = 0; i < school->m_grades.size(); ++i)
        school->m_grades[i]->m_classes.clear();
    m_answer.Set(owner, std::move(done));
    m_askedClasses = true;
    m_classesLoaded = false;
    school->RequestClassList({this, classmgr_selector(vqClassMgrSchoolGrades::OnAnswer), 0}, 1);
    return true;
}

std::vector<vqClassMgrGradeEntry> vqClassMgrSchoolGrades::Grades() const {
    std::vector<vqClassMgrGradeEntry> grades;
    const CClassMgrSchoolInfo* school = SchoolOf(m_school);
    for (size_t i = 0; i < school->m_grades.size(); ++i) {
        const CClassMgrGradeInfo* grade = school->m_grades[i];
        vqClassMgrGradeEntry entry{grade->m_nCode, grade->m_strName, {}};
        for (size_t k = 0; k < grade->m_classes.size(); ++k) {
            const CClassMgrClassInfo* classInfo = grade->m_classes[k];
            entry.classes.push_back({classInfo->m_nZoneId, classInfo->m_strName, grade->m_nCode});
        }
        grades.push_back(std::move(entry));
    }
    return grades;
}

void vqClassMgrSchoolGrades::OnAnswer(int status, int) {
    // Only an answer that follows RequestClasses changes m_classesLoaded. Both flags are settled
    // before Answer, since the callback may read them or start the next request.
    if (m_askedClasses)
        m_classesLoaded = status == 200;
    m_askedClasses = false;
    m_answer.Answer(status == 200);
}
