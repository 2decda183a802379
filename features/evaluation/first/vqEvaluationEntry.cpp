/*
 * Chooses the evaluation feature's first scene from the signed-in user's role, building the
 * personal scene directly and the others through the registered screen slots.
 */
#include "features/evaluation/first/vqEvaluationEntry.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"
#include "features/evaluation/first/vqEvaluationScreens.h"

#include <string>

cocos2d::CCScene* CreateEvaluationHomeScene() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || user->m_nUserID == 0)
        return nullptr;
    vqEvaluationScreens& screens = vqEvaluationScreens::Get();
    // Roles 11 to 14 share the statistics screen with role 3 but pass 3 instead of 0 as its second
    // argument. A slot that is not registered yields null, as an unknown role does.
    switch (user->m_nUserRole) {
        case 1:
            return vqEvaluationPersonalScene::scene(1, user->m_nUserID);
        case 2:
        case 4:
            return screens.childrenList ? screens.childrenList() : nullptr;
        case 3:
            return screens.statistics ? screens.statistics(1, 0, 0, 0, 0, "") : nullptr;
        case 11:
        case 12:
        case 13:
        case 14:
            return screens.statistics ? screens.statistics(1, 3, 0, 0, 0, "") : nullptr;
        default:
            return nullptr;
    }
}
