/*
 * Loads the classes of one teacher through a teacher record and gives them out as plain entries.
 * Request stores the callback and starts the load, OnClasses reports whether the status was 200,
 * and Classes then copies the record's list.
 */
#include "features/classmgr/public/vqClassMgrTeacherClasses.h"

#include "features/classmgr/records/CClassMgrTeacherInfo.h"

#include <utility>

namespace {

CClassMgrTeacherInfo* TeacherOf(cocos2d::CCObject* record) {
    return static_cast<CClassMgrTeacherInfo*>(record);
}

}  // namespace

vqClassMgrTeacherClasses* vqClassMgrTeacherClasses::create(int teacherId) {
    auto* classes = new vqClassMgrTeacherClasses(teacherId);
    classes->autorelease();
    return classes;
}

vqClassMgrTeacherClasses::vqClassMgrTeacherClasses(int teacherId) {
    // The new record starts with one reference, which the destructor gives back.
    auto* teacher = new CClassMgrTeacherInfo();
    teacher->m_nId = teacherId;
    m_teacher = teacher;
}

vqClassMgrTeacherClasses::~vqClassMgrTeacherClasses() {
    m_teacher->release();
}

bool vqClassMgrTeacherClasses::Request(cocos2d::CCObject* owner, std::function<void(bool loaded)> done) {
    // Without a positive id nothing is sent and done is neither stored nor called, so the caller
    // must act on the false.
    if (TeacherOf(m_teacher)->m_nId <= 0)
        return false;
    m_answer.Set(owner, std::move(done));
    TeacherOf(m_teacher)->RequestClassList({this, classmgr_selector(vqClassMgrTeacherClasses::OnClasses), 0});
    return true;
}

std::vector<vqClassMgrClassEntry> vqClassMgrTeacherClasses::Classes() const {
    std::vector<vqClassMgrClassEntry> classes;
    const CClassMgrTeacherInfo* teacher = TeacherOf(m_teacher);
    for (size_t i = 0; i < teacher->m_classes.size(); ++i) {
        const CClassMgrClassInfo* classInfo = teacher->m_classes[i];
        classes.push_back(
            {classInfo->m_nZoneId, classInfo->m_strName, classInfo->m_nGrade, classInfo->m_nHeadTeacherId});
    }
    return classes;
}

void vqClassMgrTeacherClasses::OnClasses(int status, int) {
    m_answer.Answer(status == 200);
}
