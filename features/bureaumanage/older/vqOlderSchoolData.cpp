/*
 * Keeps the user's school record alive while an older list waits for it. Prepare starts the
 * loading, Wait registers the page and retains the record, and Finish, run at the answer, swaps
 * that hold for one on the record to read.
 */
#include "features/bureaumanage/older/vqOlderSchoolData.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "runtime/vqDialogServices.h"

#include <utility>

vqOlderSchoolData::~vqOlderSchoolData() {
    CC_SAFE_RELEASE(m_pWaited);
    CC_SAFE_RELEASE(m_pRead);
}

CSchoolInfo* vqOlderSchoolData::Prepare() {
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    if (!school)
        return nullptr;
    if (school->FilesWaiting()) {
        school->LoadFromCache();
        school->ClearFilesWaiting();
    }
    school->Download(false);
    return school;
}

bool vqOlderSchoolData::Wait(cocos2d::CCObject* page, SEL_vqCallBack callback) {
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    if (!school || !school->Load(page, callback, 0))
        return false;
    // Held only after Load has accepted the page, so a refusal leaves an earlier wait untouched.
    Hold(school);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", {255, 255, 255}, {0, 0, 0});
    return true;
}

CSchoolInfo* vqOlderSchoolData::Finish(int result) {
    GetDialogServices().HideWaitingBox();
    CSchoolInfo* waited = std::exchange(m_pWaited, nullptr);
    CSchoolInfo* current = GetSessionDataServices().GetSchoolRecord();
    CSchoolInfo* read = result != 0 ? nullptr : (current && current->IsReady() ? current : waited);
    // Retained before the releases, because it may be the very object in m_pRead or waited, and
    // releasing first could free it.
    CC_SAFE_RETAIN(read);
    CC_SAFE_RELEASE(m_pRead);
    m_pRead = read;
    CC_SAFE_RELEASE(waited);
    return read;
}

void vqOlderSchoolData::Hold(CSchoolInfo* school) {
    school->retain();
    CC_SAFE_RELEASE(m_pWaited);
    m_pWaited = school;
}
