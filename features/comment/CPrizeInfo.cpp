/*
 * Fetches and holds the reward figures of one content item. Set and SetModuleUrl must come before
 * Refresh, which zeroes the figures and posts the request; OnListReply then fills them through
 * SetFromJson. Both steps end in Changed, so the target hears first of the reset and later of the
 * result.
 */
#include "features/comment/CPrizeInfo.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>

// Requests name this object as their receiver, so pending ones are cancelled before it goes.
CPrizeInfo::~CPrizeInfo() {
    if (CVQHttpClient* client = GetRunningApiClient())
        client->CancelRequestsOf(this);
}

void CPrizeInfo::Set(int appId, const std::string& contentId, int authorId, const std::string& title,
                     cocos2d::CCObject* target, cocos2d::SEL_CallFunc onChange) {
    m_nAppId = appId;
    m_strContentId = contentId;
    m_nAuthorId = authorId;
    m_strTitle = title;
    // Stored without a retain: the target must outlive this object or be replaced by another Set.
    m_pTarget = target;
    m_pOnChange = onChange;
}

void CPrizeInfo::SetModuleUrl(const std::string& method, const std::string& url) {
    m_moduleUrls[method] = url;
}

std::string CPrizeInfo::ModulePath(const char* method) const {
    auto found = m_moduleUrls.find(method);
    // "/reward" passes; "//host/reward" is refused because two slashes name another host, as are a
    // full address, a lone "/" and an unset method.
    const std::string url = found == m_moduleUrls.end() ? std::string() : found->second;
    // The address comes from the server's configuration; the session goes only to the API server.
    if (url.size() > 1 && url[0] == '/' && url[1] != '/')
        return url;
    cocos2d::CCLog("moudle[%d] uri '%s' error!", m_nAppId, method);
    return {};
}

void CPrizeInfo::Refresh() {
    const std::string path = ModulePath(kGetRewardUsers);
    // Without a usable path the old figures stay and no change is reported.
    if (path.empty())
        return;
    vqHttpParams form;
    form.add("m", kGetRewardUsers);
    form.addInt("app_id", m_nAppId);
    form.add("content_id", m_strContentId.c_str());
    form.addInt("cnt", kListCount);
    if (CVQHttpClient* client = GetRunningApiClient())
        client->PostForm(path.c_str(), this, httpresponse_selector(CPrizeInfo::OnListReply), nullptr, true, &form);
    m_rewarders.clear();
    m_nTotal = 0;
    m_nCoins = 0;
    Changed();
}

void CPrizeInfo::OnListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    // Set before the callback runs, so the target already sees IsLoaded as true. A reply without
    // "ret" also counts as loaded, but leaves the figures alone and reports no change.
    m_bLoaded = true;
    if (vqJson* counts = reply->getObject("ret", false))
        SetFromJson(counts);
}

void CPrizeInfo::SetFromJson(vqJson* counts) {
    m_rewarders.clear();
    // Negative counts are read as 0, so a "coins" of -3 shows as none.
    m_nCoins = counts ? std::max(0, counts->getInt("coins", 0)) : 0;
    m_nTotal = counts ? std::max(0, counts->getInt("total", 0)) : 0;
    if (counts)
        counts->getIntVector("list", &m_rewarders);
    Changed();
}

void CPrizeInfo::Changed() {
    if (m_pTarget && m_pOnChange)
        (m_pTarget->*m_pOnChange)();
}
