#include "features/login/qr/CQRSelectionRegionScene.h"

#include "features/login/qr/CQRRegistrationInfo.h"
#include "features/login/qr/CQRSelectionSchoolScene.h"

void CQRSelectionRegionScene::Open() {
    const CTeacherInviteInfo place = CQRRegistrationInfo::Instance().Place();
    OpenStep<CQRSelectionRegionScene>(&place);
}

const CSelectionRegionScene::Family& CQRSelectionRegionScene::GetFamily() const {
    static const Family family{kLayout,
                               kListLayout,
                               "ScrollView_42",
                               {{"return2", kBack}, {"Button_40", kBack}, {"Button_39", kNext}}};
    return family;
}

CSelectionAreaTree& CQRSelectionRegionScene::AreaTree() const {
    return CSelectionAreaTree::QRCode();
}

void CQRSelectionRegionScene::OnRegionShown(const std::string* names) {
    CQRRegistrationInfo& record = CQRRegistrationInfo::Instance();
    record.province = m_invite.province;
    record.city = m_invite.city;
    record.county = m_invite.county;
    record.provinceName = names[0];
    record.cityName = names[1];
    record.countyName = names[2];
    record.school = 0;
    record.schoolName.clear();
}

void CQRSelectionRegionScene::OnNext() {
    CQRSelectionSchoolScene::Open();
}
