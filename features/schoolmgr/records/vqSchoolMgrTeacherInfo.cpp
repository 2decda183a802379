#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"

#include "engine/core/ccMacros.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"

vqSchoolMgrTeacherInfo* vqSchoolMgrTeacherInfo::create() {
    vqSchoolMgrInfo* requests = vqSchoolMgrInfo::create();
    if (!requests)
        return nullptr;
    auto* info = new vqSchoolMgrTeacherInfo();
    info->m_requests = requests;
    requests->retain();
    info->autorelease();
    return info;
}

vqSchoolMgrTeacherInfo::~vqSchoolMgrTeacherInfo() {
    CC_SAFE_RELEASE(m_requests);
}

bool vqSchoolMgrTeacherInfo::requestTeacherList(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    m_members = false;
    return m_requests->getTeacherList(vqSchoolMgrInfo::kSchoolKind, zoneId, target, callback);
}

bool vqSchoolMgrTeacherInfo::requestBureauMembers(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    m_members = true;
    return m_requests->getTeacherList(vqSchoolMgrInfo::kBureauKind, zoneId, target, callback);
}

bool vqSchoolMgrTeacherInfo::membersLoaded() const {
    return m_members && m_requests->teachersLoaded;
}

void vqSchoolMgrTeacherInfo::cancelRequests() {
    m_requests->cancelRequests();
}

const vqSchoolMgrList<vqUserInfo>& vqSchoolMgrTeacherInfo::teachers() const {
    return m_requests->teachers;
}

bool vqSchoolMgrTeacherInfo::teachersLoaded() const {
    return m_requests->teachersLoaded;
}

void vqSchoolMgrTeacherInfo::sortTeachers() {
    m_requests->teachers.sort([](vqUserInfo* a, vqUserInfo* b) { return a->compare(b) < 0; });
}

void vqSchoolMgrTeacherInfo::clearLookups() {
    rowOfTeacher.clear();
    classesRequested.clear();
}
