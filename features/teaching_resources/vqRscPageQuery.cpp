/*
 * Turns the state of a resource list into request fields: AddTo settles the scope and its area,
 * then whose resources are wanted, then the page.
 */
#include "features/teaching_resources/vqRscPageQuery.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"

#include <utility>

namespace {

int LoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

void vqRscPageQuery::AddTo(vqHttpParams* params) const {
    params->addInt("order", order);
    int sentScope = scope;
    const std::pair<int, const char*> areaFields[] = {
        {kProvince, "province"}, {kCity, "city"}, {kCounty, "county"}, {kSchoolScope, "school_id"}};
    for (const auto& [value, field] : areaFields) {
        if (scope != value)
            continue;
        // Scope 6 with area 12 sends city 12 and tag_open 6; with area 0 it sends no city and
        // tag_open -1.
        if (scopeAreaId == 0)
            sentScope = kNoScope;
        else
            params->addInt(field, scopeAreaId);
    }
    int user = scope == kPrivateScope ? LoginUserId() : 0;
    // A special user replaces the login user of the private scope and keeps the special school
    // from being sent.
    if (specialUserId != 0)
        user = specialUserId;
    else if (specialSchoolId != 0)
        params->addInt("school_id", specialSchoolId);
    // List kinds other than 1, 5 and 6 fall back to the login user; without a login no "user_id"
    // is sent.
    if (user == 0 && listKind != kAllResources && listKind != kInAudit && listKind != kRejected)
        user = LoginUserId();
    if (user != 0)
        params->addInt("user_id", user);
    params->addInt("tag_open", sentScope);
    params->addInt("type", listKind);
    params->addInt("p", pagesShown + 1);
    params->addInt("size", kPageSize);
    params->addInt("client_version", vqApp::GetClientVersion());
}
