/*
 * Builds one import result row from a JSON object; the reference that new gives is released when
 * reading fails and otherwise handed to the autorelease pool.
 */
#include "features/organization/public/vqSchoolTeacherImportResultInfo.h"

#include "base/vqJson.h"

vqSchoolTeacherImportResultInfo* vqSchoolTeacherImportResultInfo::create(vqJson* json) {
    auto* row = new vqSchoolTeacherImportResultInfo();
    // The null test is inside initFromJson, after the allocation.
    if (!row->initFromJson(json)) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool vqSchoolTeacherImportResultInfo::initFromJson(vqJson* json) {
    if (!json)
        return false;
    userId = json->getInt("user_id", 0);
    name = json->getString("name", "");
    gender = json->getInt("gender", 0);
    phone = json->getString("phone", "");
    code = json->getInt("code", 0);
    msg = json->getString("msg", "");
    return true;
}
