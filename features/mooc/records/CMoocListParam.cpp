/*
 * Composes the title of a course list from its filter. GetTitle takes the owner's words if a user
 * is set, else the school or area name, and turns to grade and type when neither gives a text. A
 * state word from the tag bits may follow, and a title that is still empty becomes the general
 * one.
 */
#include "features/mooc/records/CMoocListParam.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/public/vqMoocGrades.h"
#include "features/mooc/records/CMoocInfo.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"

namespace {

int SignedInUserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The words of a title are separate words of the English tables.
void AppendWord(std::string* text, const std::string& word) {
    if (word.empty())
        return;
    if (!text->empty())
        *text += ' ';
    *text += word;
}

}  // namespace

std::string CMoocListParam::GetTitle() const {
    std::string text = userId ? ownerText() : placeText();
    // Grade and type count only when a type is set. Such a title is returned as it is, while
    // owner, place and state texts go into the "@mooc_t_comm" format.
    const bool byType = text.empty() && type != 0;
    if (byType)
        text = typeText();
    // The user's own list shows no state word. The test for 0 is needed because SignedInUserId is
    // also 0 when nobody is signed in.
    if (userId == 0 || userId != SignedInUserId())
        if (const char* key = stateKey())
            AppendWord(&text, GetRscString(key));
    if (text.empty())
        return GetRscString("@mooc_title");
    if (byType)
        return text;
    std::string wrapped;
    FormatRscString(&wrapped, "@mooc_t_comm", text.c_str());
    return wrapped;
}

std::string CMoocListParam::ownerText() const {
    std::string text = userId == SignedInUserId()
                           ? std::string(GetRscString("@common_me"))
                           : GetNameServices().GetDisplayName(userId, false, true, nullptr);
    AppendWord(&text, GetRscString(collect ? "@btntxt_common_favorite"
                                   : isBuy ? "@common_buy"
                                           : "@btntxt_common_release"));
    return text;
}

std::string CMoocListParam::placeText() const {
    if (schoolId)
        return GetNameServices().GetDisplayName(schoolId, true, true, nullptr);
    // The narrowest area comes first; if a county is not found, the city is tried, then the
    // province.
    for (int area : {county, city, province})
        if (area)
            if (const CAreaInfo* info = GetSessionDataServices().GetArea(area))
                return info->m_strName;
    return std::string();
}

std::string CMoocListParam::typeText() const {
    std::string text = GetRscString(GetGradeCodeName(gradeCode).c_str());
    if (const CMoocType* node = types ? CMoocType::Find(*types, type) : nullptr)
        AppendWord(&text, node->name);
    return text;
}

// The first matching bit wins: a tag of 12, poster and recommended, gives the poster word. Public
// and deleted have no word.
const char* CMoocListParam::stateKey() const {
    if (tag & CMoocInfo::kTagPoster)
        return "@mooc_t_poster";
    if (tag & CMoocInfo::kTagRecommended)
        return "@common_recommand";
    if (tag & CMoocInfo::kTagUnaudited)
        return "@common_unaudited";
    if (tag & CMoocInfo::kTagAuditFailed)
        return "@common_auditfail";
    return nullptr;
}
