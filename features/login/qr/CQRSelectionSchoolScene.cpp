#include "features/login/qr/CQRSelectionSchoolScene.h"

#include "engine/core/CCDirector.h"
#include "features/login/qr/CQRRegistrationInfo.h"
#include "features/login/teacher/vqTeacherRoad.h"

namespace {

// The school screen and the region screen below it.
constexpr int kScreensBackToTheCode = 2;

}  // namespace

void CQRSelectionSchoolScene::Open() {
    const CTeacherInviteInfo place = CQRRegistrationInfo::Instance().Place();
    OpenStep<CQRSelectionSchoolScene>(&place);
}

const CSelectionSchoolScene::Family& CQRSelectionSchoolScene::GetFamily() const {
    static const Family family{
        kLayout, "ListView_70", {{"return2", kBack}, {"Button_47", kSearch}, {"Button_Skip_Login", kSkip}}};
    return family;
}

void CQRSelectionSchoolScene::OnItemSelected(int id, const std::string* name, cocos2d::CCNode*) {
    CQRRegistrationInfo& record = CQRRegistrationInfo::Instance();
    m_invite.school = id;
    record.school = id;
    record.schoolName = name ? *name : "";
}

void CQRSelectionSchoolScene::OnSkip() {
    if (CQRRegistrationInfo::Instance().school == 0) {
        vqTeacherRoad::ShowBox("@msg_reg_teacher_select_school");
        return;
    }
    cocos2d::CCDirector::sharedDirector()->popToSceneStackLevel(-kScreensBackToTheCode);
}
