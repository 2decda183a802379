#include "features/schoolmgr/public/vqSchoolTeacherMgrInfo.h"

#include "engine/core/ccMacros.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"

vqSchoolTeacherMgrInfo* vqSchoolTeacherMgrInfo::create() {
    vqSchoolMgrInfo* requests = vqSchoolMgrInfo::create();
    if (!requests)
        return nullptr;
    auto* info = new vqSchoolTeacherMgrInfo();
    info->m_requests = requests;
    requests->retain();
    info->autorelease();
    return info;
}

vqSchoolTeacherMgrInfo::~vqSchoolTeacherMgrInfo() {
    CC_SAFE_RELEASE(m_requests);
}

bool vqSchoolTeacherMgrInfo::requestExtendInfo(int type, cocos2d::CCObject* target, SEL_CallbackInfo callback,
                                               int userId) {
    if (type != kBureauType && type != kSchoolType)
        return true;
    return m_requests->getTeacherExtendInfo(type, userId, this, target, callback);
}

bool vqSchoolTeacherMgrInfo::setRole(int type, int userId, int roleMask, cocos2d::CCObject* target,
                                     SEL_CallbackInfo callback, void* userValue) {
    if (type != kBureauType && type != kSchoolType)
        return true;
    return m_requests->setTeacherRole(type, userId, roleMask, this, target, callback, userValue);
}

void vqSchoolTeacherMgrInfo::cancelRequests() {
    m_requests->cancelRequests();
}
