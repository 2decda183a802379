#include "app/logs/vqClientReports.h"

#include "app/start/CDirMng.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"

#include <string>
#include <utility>
#include <vector>

vqClientReports::vqClientReports(Host host) : m_host(std::move(host)) {}

vqClientReports::~vqClientReports() = default;

void vqClientReports::LoadShareAnalysis(const std::string& path) {
    m_pShareAnalysis = std::make_unique<vqJson>();
    m_pShareAnalysis->loadFromFile(path.c_str());
}

void vqClientReports::DropShareAnalysis() {
    m_pShareAnalysis.reset();
}

void vqClientReports::UploadPageActivity() {
    if (!m_pageActivity.IsDue(m_host.now()) || !m_pShareAnalysis)
        return;
    std::string report;
    if (vqPageActivity::BuildReport(m_pShareAnalysis.get(), &report)) {
        if (CVQHttpClient* client = m_host.apiClient()) {
            vqHttpParams params;
            params.add("palog", report.c_str());
            client->PostForm("/pageactive/savpactive", nullptr, nullptr, nullptr, true, &params);
        }
    }
    // A batch is sent once: a failed upload loses it rather than growing the document for ever.
    m_pShareAnalysis->clear(true);
    std::string path = m_pShareAnalysis->getPath();
    if (path.empty()) {
        CDirMng* dirs = m_host.dirs();
        path = (dirs ? dirs->GetShare() : std::string()) + "/ShareAnalysis.json";
    }
    m_pShareAnalysis->saveToFile(path.c_str());
}

bool vqClientReports::ReportClientAction(const char* action, vqJson* data) {
    if (!action || !*action)
        return false;
    CVQHttpClient* client = m_host.apiClient();
    if (!client)
        return false;
    vqJson body;
    body.setString("action", action);
    if (data)
        body.setObject("data", data->clone(), true);
    return client->RequestJsonBody("/action/client", nullptr, nullptr, nullptr, true, &body);
}

void vqClientReports::RecordPageStayTime(int appId, int subId, const char* desc, int seconds) {
    if (!m_pShareAnalysis)
        return;
    const int userId = m_host.userId();
    vqJson* page =
        m_pShareAnalysis->getObjectPath(std::to_string(userId).c_str(), std::to_string(appId).c_str(), true);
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
    if (CDirMng* dirs = m_host.dirs())
        m_pShareAnalysis->saveToFile(dirs->GetShareAnalysisFile().c_str());
}
