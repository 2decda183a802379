#include "features/schoolmgr/public/vqSchoolMngData.h"

#include "engine/core/ccMacros.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"

vqSchoolMngData* vqSchoolMngData::create() {
    vqUserInfo* user = vqUserInfo::create(0);
    vqSchoolMgrInfo* requests = vqSchoolMgrInfo::create();
    if (!user || !requests)
        return nullptr;
    auto* data = new vqSchoolMngData();
    data->user = user;
    data->mgrInfo = requests;
    user->retain();
    requests->retain();
    data->autorelease();
    return data;
}

vqSchoolMngData::~vqSchoolMngData() {
    CC_SAFE_RELEASE(user);
    CC_SAFE_RELEASE(mgrInfo);
}
