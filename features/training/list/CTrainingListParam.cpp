#include "features/training/list/CTrainingListParam.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/mooc/public/CMoocType.h"
#include "features/training/records/CTrainingInfo.h"
#include "runtime/vqTextTables.h"

int CTrainingListParam::SavedArea() {
    vqJson* settings = vqApp::GetUserSettings();
    return settings ? settings->getChildInt("training", "area", 0) : 0;
}

void CTrainingListParam::SaveArea(int areaId) {
    if (vqJson* settings = vqApp::GetUserSettings()) {
        settings->setChildInt("training", "area", areaId);
        vqApp::SaveUserSettings();
    }
}

void CTrainingListParam::LoadSavedArea() {
    province = city = county = 0;
    const CAreaInfo* area = GetSessionDataServices().GetArea(SavedArea());
    if (!area)
        return;
    province = area->GetProvinceId();
    city = area->GetCityId();
    county = area->GetCountyId();
}

void CTrainingListParam::GetTitle(std::string* out) const {
    const CMoocType* found = type != 0 && types ? CMoocType::Find(*types, type) : nullptr;
    if (found) {
        *out = found->name;
        return;
    }
    const char* key = "@tr_title";
    if (!keyword.empty())
        key = "@tr_search_title";
    else if (tag & CTrainingInfo::kTagWaiting)
        key = "@tr_ch_unaudit";
    else if (tag & CTrainingInfo::kTagAuditFailed)
        key = "@tr_ch_auditfail";
    else if (tag & CTrainingInfo::kTagDeleted)
        key = "@tr_ch_deleted";
    else if (tag & CTrainingInfo::kTagPublic)
        key = "@tr_ch_allpublic";
    else if (auditId)
        key = "@tr_ch_iaudit";
    else if (createId)
        key = "@tr_ch_icreate";
    else if (ownerId)
        key = "@tr_ch_owner";
    else if (sellerId)
        key = "@tr_ch_seller";
    *out = GetRscString(key);
}
