#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"

#include "base/vqHttpParams.h"
#include "app/public/CUserLoginInfo.h"
#include "runtime/CVQHttpClient.h"

#include <ctime>
#include <string>
#include <vector>

void AppDelegateBase::UploadPageActivity() {
    if (!m_pageActivity.IsDue(Now()) || !m_pShareAnalysis)
        return;
    std::string report;
    if (vqPageActivity::BuildReport(m_pShareAnalysis.get(), &report)) {
        if (CVQHttpClient* client = GetApiSvr()->GetApiSocket()) {
            vqHttpParams params;
            params.add("palog", report.c_str());
            client->PostForm("/pageactive/savpactive", nullptr, nullptr, nullptr, true, &params);
        }
    }
    // A batch is sent once: a failed upload loses it rather than growing the document for ever.
    m_pShareAnalysis->clear(true);
    std::string path = m_pShareAnalysis->getPath();
    if (path.empty())
        path = GetShareDir() + "/ShareAnalysis.json";
    m_pShareAnalysis->saveToFile(path.c_str());
}

bool AppDelegateBase::ReportClientAction(const char* action, vqJson* data) {
    if (!action || !*action)
        return false;
    CVQHttpClient* client = GetApiSvr()->GetApiSocket();
    if (!client)
        return false;
    vqJson body;
    body.setString("action", action);
    if (data)
        body.setObject("data", data->clone(), true);
    return client->RequestJsonBody("/action/client", nullptr, nullptr, nullptr, true, &body);
}

void AppDelegateBase::RecordPageStayTime(int appId, int subId, const char* desc, int seconds) {
    if (!m_pShareAnalysis)
        return;
    int userId = IsLoggedIn() && GetLoginUserInfo() ? GetLoginUserInfo()->m_nUserID : 0;
    vqJson* page = m_pShareAnalysis->getObjectPath(std::to_string(userId).c_str(), std::to_string(appId).c_str(), true);
    if (page)
        page = page->getObject(std::to_string(subId).c_str(), true);
    if (!page)
        return;
    std::vector<int> time{seconds};
    page->addIntVector("times", &time);
    // A screen shown without a description keeps the one it had.
    if ((desc && *desc) || !page->findNode("desc", false))
        page->setString("desc", desc ? desc : "");
    // The times survive a crash: the document is saved after each record.
    if (m_pDirMng)
        m_pShareAnalysis->saveToFile(m_pDirMng->GetShareAnalysisFile().c_str());
}
