/*
 * Fills the user record from two separate replies: ParseJson takes the basic values and decides
 * whether there is a user at all, ParseExtendInfo takes the profile texts and replaces them on
 * each call. Neither touches the fields of the other, so they can be repeated independently.
 */
#include "features/contacts/person/CNewUserInfo.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqTextTables.h"

#include <vector>

namespace {

// The texts of the array, joined with ","; an element equal to `last` is appended and ends the list.
// Elements that are not texts are skipped.
std::string JoinTexts(vqJson* json, const char* key, const std::string& last) {
    std::string joined;
    std::vector<vqJsonNode*>* nodes = json->getArray(key);
    if (!nodes)
        return joined;
    for (vqJsonNode* node : *nodes) {
        if (node->kind != vqJsonNode::kString || !node->text)
            continue;
        const std::string text = node->text;
        if (!joined.empty())
            joined += ",";
        joined += text;
        // With "none" as the last text, the elements "A", "none", "B" give "A,none". An empty last
        // text never stops the list.
        if (!last.empty() && text == last)
            break;
    }
    return joined;
}

}  // namespace

bool CNewUserInfo::ParseJson(vqJson* json) {
    // A null reply is treated like one with id 0. The id is overwritten even then, while the other
    // fields keep their values.
    m_nId = json ? json->getInt("id", 0) : 0;
    if (m_nId == 0)
        return false;
    m_nUserRole = json->getInt("user_role", 0);
    m_strName = json->getString("name", "");
    m_nGender = json->getInt("gender", 0);
    m_nExper = json->getInt("exper", 0);
    m_nRank = json->getInt("rank", 0);
    m_strSign = json->getString("sign", "");
    m_strLoginName = json->getString("login_name", "");
    m_strBirthday = json->getString("birth", "");
    m_strDisplayName = m_strName;
    const int hometown = json->getInt("hometown", 0);
    // An id of 0 or below, or an unknown area, leaves the hometown text as it was.
    if (CAreaInfo* area = hometown > 0 ? GetSessionDataServices().GetArea(hometown) : nullptr)
        m_strHometown = area->GetFullName();
    return true;
}

bool CNewUserInfo::ParseExtendInfo(vqJson* json) {
    struct Field {
        const char* key;
        std::string* value;
    };
    const Field fields[] = {{"UserNation", &m_strNation},
                            {"UserHonour", &m_strHonour},
                            {"UserHobbies", &m_strHobbies},
                            {"UserPoliticalState", &m_strPoliticalState},
                            {"UserPost", &m_strPost},
                            {"UserProfessionalTitle", &m_strProfessionalTitle},
                            {"UserMostEducational", &m_strMostEducational},
                            {"UserSpecialGradeTeacher", &m_strSpecialGradeTeacher}};
    // Without a reply the texts are emptied, so no value of an earlier profile remains.
    for (const Field& field : fields)
        *field.value = json ? json->getString(field.key, "") : "";
    m_strTeacherSubjects = json ? JoinTexts(json, "UserTeacherSubject", "") : "";
    // The "no" text comes from the text table, so the comparison in JoinTexts works only while the
    // reply uses the same wording.
    m_strBackBone = json ? JoinTexts(json, "UserBackBone", GetRscString("@personinfo_bone_no", "")) : "";
    return true;
}
