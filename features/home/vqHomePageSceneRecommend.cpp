// The platform's recommendations for the signed-in user: asked for at every refresh of the user's data.
// This page holds no recommend list, so a reply is only checked.

#include "features/home/vqHomePageScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CUserLoginInfo.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr char kRecommendPath[] = "/rest/zonegarden/getRecommendInf.ashx";
constexpr time_t kRecommendPeriod = 2678400;  // 31 days

std::string LocalDate(time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // Room for any int in each field, which the release build's checks ask for.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

}  // namespace

int vqHomePageScene::RecommendRole(int role) {
    switch (role) {
    case 1:
        return 1;
    case 2:
        return 4;
    case 3:
        return 2;
    default:
        return role >= 4 ? 10 : 2;
    }
}

std::string vqHomePageScene::RecommendPath(int role, time_t now, int schoolId, int powerZone) {
    std::string path = std::string(kRecommendPath) + "?role=" + std::to_string(RecommendRole(role)) +
                       "&dt1=" + LocalDate(now - kRecommendPeriod) + "&dt2=" + LocalDate(now);
    if (schoolId != 0 && powerZone >= 0)
        path += "&sch=" + vq_url_encode("[" + std::to_string(powerZone) + "," + std::to_string(schoolId) + "]", true);
    return path;
}

bool vqHomePageScene::RequestRecommendations() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!client || !user)
        return false;
    vqSessionDataServices& session = GetSessionDataServices();
    const int schoolId = session.GetZoneListSchoolId();
    const int zone = session.GetFirstPowerZone(kPageAppId, false);
    const std::string path = RecommendPath(user->m_nUserRole, std::time(nullptr), schoolId, zone);
    return client->Request(path.c_str(), this, httpresponse_selector(vqHomePageScene::OnRecommendReply), nullptr);
}

void vqHomePageScene::OnRecommendReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply)
        return;
    // With a recommend list a result of 0 would fill it; this page has none.
    recommendResult = NormalizeReplyResult(reply);
}
