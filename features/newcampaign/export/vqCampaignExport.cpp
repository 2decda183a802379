#include "features/newcampaign/export/vqCampaignExport.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppEntry.h"
#include "base/vqCsvField.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"

#include <algorithm>
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCUserDefault.h"
#include "features/newcampaign/export/vqCampaignExportTables.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

namespace {

constexpr int kOkButton = 1000;

cocos2d::CCScheduler* Scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

// The address the client downloads files from, which the table's document links start with.
std::string FileServerAddress() {
    const std::string url = CResourceRef("file:x").GetRemoteUrl();
    return url.substr(0, url.find("/rest/dl/"));
}

void Tell(const std::string& text) {
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", kOkButton}});
}

}  // namespace

vqCampaignExport* vqCampaignExport::create(CampaignData* campaign) {
    auto* exporter = new vqCampaignExport();
    exporter->m_campaignId = campaign ? campaign->active_id : 0;
    exporter->m_campaignName = campaign ? campaign->active_name : "";
    exporter->autorelease();
    return exporter;
}

vqCampaignExport::~vqCampaignExport() {
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    Scheduler()->unscheduleSelector(schedule_selector(vqCampaignExport::OnPollDue), this);
    Scheduler()->unscheduleUpdateForTarget(this);
}

bool vqCampaignExport::Start(int awardType) {
    if (m_running)
        return false;
    if (awardType != kStatisticsExport) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@cam_n_m_download"));
        return false;
    }
    if (!ChooseFolder())
        return false;
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    m_running = true;
    m_session = vqApp::GetSessionCounter();
    m_rowsWritten = 0;
    retain();  // given up when the box closes
    Scheduler()->scheduleUpdateForTarget(this, 0, false);
    std::string text;
    FormatMsgString(&text, "@msg_export_campaign_message", m_campaignName.c_str());
    GetDialogServices().ShowProgressBoxFor(text.c_str(), {{"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                           msgbox_selector(vqCampaignExport::OnProgressBoxClosed));
    RequestStatistics(0);
    return true;
}

bool vqCampaignExport::ChooseFolder() {
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    if (m_folder.empty())
        m_folder = store->getStringForKey(kFolderKey);
    std::string title;
    FormatMsgString(&title, "@msg_export_campaign_Title", m_campaignName.c_str());
    std::string chosen;
    if (!GetPlatformInterface().ChooseFolderFrom(title, m_folder, &chosen) || chosen.empty())
        return false;
    m_folder = chosen;
    store->setStringForKey(kFolderKey, m_folder);
    store->flush();
    return true;
}

void vqCampaignExport::RequestStatistics(int taskId) {
    vqHttpParams params;
    params.add("active", std::to_string(m_campaignId).c_str());
    if (taskId > 0)
        params.add("task_id", std::to_string(taskId).c_str());
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->PostForm(kStatisticsPath, this, httpresponse_selector(vqCampaignExport::OnStatisticsReply),
                                     nullptr, true, &params))
        Abort();
}

bool vqCampaignExport::IsSessionOver() const {
    return vqApp::GetSessionCounter() != m_session;
}

void vqCampaignExport::OnStatisticsReply(int status, vqHttpResponse* response, void*) {
    if (!m_running)
        return;
    if (IsSessionOver())
        return Abort();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return Abort();
    if (data->getInt("status", 0) == 200) {
        if (!WriteDetailTable(*data))
            return FailWriting();
        return Finish();
    }
    m_taskId = data->getInt("task_id", 0);
    const int64_t count = data->getInt("cnt_count", 0);
    if (count > 0) {
        const int64_t current = std::clamp<int64_t>(data->getInt("cnt_current", 0), 0, count);
        GetDialogServices().SetMsgBoxProgress(this, static_cast<int>(current * 100 / count));
    }
    // An unfinished task is asked again after a pause, so the service is not kept busy.
    Scheduler()->scheduleSelector(schedule_selector(vqCampaignExport::OnPollDue), this, 0, 0, kPollSeconds, false);
}

void vqCampaignExport::OnPollDue(float) {
    Scheduler()->unscheduleSelector(schedule_selector(vqCampaignExport::OnPollDue), this);
    if (!m_running)
        return;
    if (IsSessionOver())
        return Abort();
    RequestStatistics(m_taskId);
}

void vqCampaignExport::update(float) {
    if (m_running && IsSessionOver())
        Abort();
}

bool vqCampaignExport::WriteDetailTable(vqJson& data) {
    if (!m_file.Open(m_folder, vqCampaignExportTables::TableFileName(m_campaignName, m_scopeName)))
        return false;
    if (!m_file.Write(vqCsvField::kByteOrderMark) || !m_file.Write(vqCampaignExportTables::DetailHeader()))
        return false;
    const std::string server = FileServerAddress();
    const std::vector<vqJsonNode*>* list = data.getArray("list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* element = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (!element)
            continue;
        if (!m_file.Write(vqCampaignExportTables::DetailLine(*element, server)))
            return false;
        ++m_rowsWritten;
    }
    return m_file.Close();
}

void vqCampaignExport::Finish() {
    GetDialogServices().SetMsgBoxProgress(this, 100);
    const std::string path = m_file.Path();
    const int rows = m_rowsWritten;
    Abort();
    if (rows > 0)
        GetPlatformInterface().OpenDocument(path);
    else
        Tell(GetMsgString("@campaign_stat_nodata", ""));
}

void vqCampaignExport::FailWriting() {
    const std::string path = m_file.Path().empty() ? m_folder : m_file.Path();
    std::string text;
    FormatMsgString(&text, "@msg_export_campaign_failed", path.c_str());
    Abort();
    Tell(text);
}

// Ends everything and gives up the export's hold on itself; the box closes without answering.
void vqCampaignExport::Abort() {
    if (!m_running)
        return;
    m_running = false;
    m_file.Close();
    Scheduler()->unscheduleSelector(schedule_selector(vqCampaignExport::OnPollDue), this);
    Scheduler()->unscheduleUpdateForTarget(this);
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    GetDialogServices().CloseMsgBoxOf(this);
    // Gone at the end of the frame: a reply or the box's answer may still be running on it.
    autorelease();
}

void vqCampaignExport::OnProgressBoxClosed(int, int, void*, void*) {
    Abort();
}
