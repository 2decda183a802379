#include "features/classmgr/public/vqClassMgrClassTeachers.h"

#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"

#include <utility>

vqClassMgrClassTeachers* vqClassMgrClassTeachers::create(int classId) {
    auto* teachers = new vqClassMgrClassTeachers(classId);
    teachers->autorelease();
    return teachers;
}

vqClassMgrClassTeachers::vqClassMgrClassTeachers(int classId) {
    CClassMgrClassInfo* record = CClassMgrClassInfo::createRetained();
    record->m_nZoneId = classId;
    m_class = record;
}

vqClassMgrClassTeachers::~vqClassMgrClassTeachers() {
    m_class->release();
}

bool vqClassMgrClassTeachers::Request(std::function<void(bool loaded)> done) {
    auto* record = static_cast<CClassMgrClassInfo*>(m_class);
    if (record->m_nZoneId <= 0)
        return false;
    m_done = std::move(done);
    record->RequestTeacherList({this, classmgr_selector(vqClassMgrClassTeachers::OnTeachers), 0});
    return true;
}

void vqClassMgrClassTeachers::OnTeachers(int status, int) {
    auto* record = static_cast<CClassMgrClassInfo*>(m_class);
    m_teachers.clear();
    for (size_t i = 0; i < record->m_teachers.size(); ++i) {
        const CClassMgrTeacherInfo* teacher = record->m_teachers[i];
        if (teacher->m_nId > 0)
            m_teachers.push_back({teacher->m_nId, teacher->m_strName});
    }
    m_loaded = true;
    if (m_done)
        m_done(status == 200);
}
