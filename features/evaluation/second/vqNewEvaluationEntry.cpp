#include "features/evaluation/second/vqNewEvaluationEntry.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"

cocos2d::CCScene* CreateNewEvaluationHomeScene(int appId) {
    vqNewEvaluationHelper::SetAppId(appId);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = user && user->m_nUserID != 0 ? user->m_nUserRole : 0;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    const int schoolId = GetSessionDataServices().GetSchoolZoneId();
    switch (role) {
        case 1:
            return vqNewEvaluationScreens::OrTell(screens.personalHome ? screens.personalHome(1, 1, 0) : nullptr);
        case 2:
        case 4:
            return vqNewEvaluationScreens::OrTell(screens.itemList ? screens.itemList(2, 11, 0, {}) : nullptr);
        case 3:
            // A home without its school would be empty: the user is told instead.
            if (schoolId <= 0)
                return vqNewEvaluationHelper::ShowInvalidSchool(), nullptr;
            return vqNewEvaluationScreens::OrTell(screens.teacherHome ? screens.teacherHome(schoolId) : nullptr);
        case 11:
        case 12:
        case 13:
        case 14:
            if (schoolId <= 0)
                return vqNewEvaluationHelper::ShowInvalidSchool(), nullptr;
            return vqNewEvaluationScreens::OrTell(screens.adminHome ? screens.adminHome(schoolId) : nullptr);
        default:
            return nullptr;
    }
}
