/*
 * Fills the fields that the service's users have in common from a JSON object, giving absent
 * members a default.
 */
#include "features/foreignteacher/records/CForeignTeacherUserInfo.h"

#include "base/vqJson.h"
#include "features/foreignteacher/records/vqForeignTeacherObjects.h"
#include "features/foreignteacher/records/vqForeignTeacherText.h"

CForeignTeacherUserInfo* CForeignTeacherUserInfo::CreateWithJson(vqJson* json) { return vqForeignTeacherObjects::Create<CForeignTeacherUserInfo>(json); }

bool CForeignTeacherUserInfo::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    id = json->getInt64("id", 0);
    nickname = json->getString("nickname", "");
    number = json->getString("number", "");
    avatar = json->getString("avatar", "");
    gender = json->getInt("gender", 0);
    // Worked out once, when the record is read, so the age does not move on while the record
    // lives.
    age = AgeFromBirthday(json->getString("birthday", ""));
    return true;
}
