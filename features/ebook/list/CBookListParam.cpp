/*
 * Makes and copies the parameter object that book lists pass on; a new one takes the signed-in
 * user's id for the favourites, or 0 without a user.
 */
#include "features/ebook/list/CBookListParam.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"

CBookListParam::CBookListParam() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    favoriteUserId = user ? user->m_nUserID : 0;
}

CBookListParam* CBookListParam::create() {
    auto* param = new CBookListParam();
    param->autorelease();
    return param;
}

// A field added to the class must be added here by hand. For books only the pointer is copied.
void CBookListParam::CopyFrom(const CBookListParam& other) {
    stageId = other.stageId;
    subjectId = other.subjectId;
    grade = other.grade;
    favoriteUserId = other.favoriteUserId;
    flags = other.flags;
    isVoice = other.isVoice;
    readerMode = other.readerMode;
    hasPreset = other.hasPreset;
    singleSelect = other.singleSelect;
    removeMode = other.removeMode;
    books = other.books;
}

int CBookListParam::AuditState() const {
    // The waiting bit wins when both bits are set.
    if (flags & kWaitingAudit)
        return 1;
    if (flags & kRejected)
        return 2;
    return -1;
}
