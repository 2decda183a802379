/*
 * Exports a campaign's works or statistics into a chosen folder, driven by replies and the frame
 * update. Start picks the folder, opens the progress box and sends the first request. Each works
 * page passes through ReadWorksPage, then ResolveStep until names, videos and downloads are
 * settled, then WritePage, until a page without works arrives. Statistics are polled until ready
 * and written in one go. Callbacks do nothing once m_running is false, and success, failure and
 * cancelling all end in Abort, which gives up the hold taken in Begin.
 */
#include "features/newcampaign/export/vqCampaignExport.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CResourceRef.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqCsvField.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCUserDefault.h"
#include "features/newcampaign/export/vqCampaignExportTables.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kOkButton = 1000;
constexpr int kCampaignAppId = 1036;
// Every kind of work the campaign service keeps.
constexpr int kAllWorkTypes = 63;

cocos2d::CCScheduler* Scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

// The address the client downloads files from, which the table's document links start with.
std::string FileServerAddress() {
    // The reference is a throwaway, as only the part of its URL before the download path is kept.
    // If that path is not in the URL, find gives npos and the whole URL is returned.
    const std::string url = CResourceRef("file:x").GetRemoteUrl();
    return url.substr(0, url.find("/rest/dl/"));
}

int MyUserId() {
    // 0 means that nobody is signed in; WorksViewer must not take it for a match with an unknown
    // creator.
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// A reference without a local path counts as not cached and is therefore offered for download.
bool IsCached(const std::string& reference) {
    const std::string path = CResourceRef(reference.c_str(), CResourceRef::Origin::Outside).GetLocalPath();
    return !path.empty() && vq_file_exists(path.c_str());
}

// Null entries and entries that are no objects are skipped. The pointers lead into the given JSON,
// so they must not be kept longer than it.
std::vector<vqJson*> Objects(vqJson& json, const char* key) {
    std::vector<vqJson*> objects;
    const std::vector<vqJsonNode*>* array = json.getArray(key);
    for (size_t i = 0; array && i < array->size(); ++i) {
        if (vqJson* element = (*array)[i] ? (*array)[i]->getObject() : nullptr)
            objects.push_back(element);
    }
    return objects;
}

// The province, city and county names of a work's area; the nation and unknown areas give none.
vqCampaignExportTables::AreaNames AreaNamesOf(int areaId) {
    vqCampaignExportTables::AreaNames names;
    // Walks from the area up through its parents and fills one name per level: a county gives all
    // three names, a city leaves the county empty. Other levels are passed over without ending the
    // walk.
    for (CAreaInfo* area = areaId > 0 ? GetSessionDataServices().GetArea(areaId) : nullptr; area;
         area = area->Parent()) {
        std::string* name = area->m_nLevel == 1   ? &names.province
                            : area->m_nLevel == 2 ? &names.city
                            : area->m_nLevel == 3 ? &names.county
                                                  : nullptr;
        if (name)
            *name = area->m_strName;
    }
    return names;
}

void Tell(const std::string& text) {
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", kOkButton}});
}

}  // namespace

// The result is autoreleased, so it lives on by itself only from the retain in Begin. A null
// campaign gives zero ids and an empty name.
vqCampaignExport* vqCampaignExport::create(CampaignData* campaign) {
    auto* exporter = new vqCampaignExport();
    exporter->m_campaignId = campaign ? campaign->active_id : 0;
    exporter->m_creatorId = campaign ? campaign->create_user : 0;
    exporter->m_campaignName = campaign ? campaign->active_name : "";
    exporter->m_resolver.SetDownloadCheck([](const std::string& reference) { return !IsCached(reference); });
    exporter->autorelease();
    return exporter;
}

vqCampaignExport::~vqCampaignExport() {
    // Replies, downloads and timers that still name this object are withdrawn, so that none of
    // them calls it after it is gone.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    DropDownloads();
    Scheduler()->unscheduleSelector(schedule_selector(vqCampaignExport::OnPollDue), this);
    Scheduler()->unscheduleUpdateForTarget(this);
}

bool vqCampaignExport::Start(int awardType) {
    if (m_running)
        return false;
    // The works table is no award type of its own: it asks for all works and differs only in how
    // they are written, which m_table remembers.
    m_table = awardType == kWorksTable;
    m_awardType = m_table ? kAllWorks : awardType;
    // Both checks come before Begin, so a cancelled folder choice leaves no progress box and no
    // retain to undo.
    if (!ChooseFolder() || !vqApp::GetApiClient())
        return false;
    Begin();
    if (m_awardType == kStatisticsExport)
        RequestStatistics(0);
    else
        LoadWorksPage();
    // True says only that the run began. If the first request could not be sent, Abort has already
    // ended it.
    return true;
}

bool vqCampaignExport::ChooseFolder() {
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    // The dialog opens at the folder last used by this object, else at the one stored by an
    // earlier export.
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

void vqCampaignExport::Begin() {
    m_running = true;
    // Remembered so that IsSessionOver can tell when the signed-in session has changed during the
    // run.
    m_session = vqApp::GetSessionCounter();
    m_rowsWritten = 0;
    m_pageIndex = 0;
    m_pageCount = 0;
    retain();  // given up when the box closes
    // The frame update handles the finished downloads; without it a page with downloads would
    // never be completed.
    Scheduler()->scheduleUpdateForTarget(this, 0, false);
    std::string text;
    FormatMsgString(&text, "@msg_export_campaign_message", m_campaignName.c_str());
    GetDialogServices().ShowProgressBoxFor(text.c_str(), {{"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                           msgbox_selector(vqCampaignExport::OnProgressBoxClosed));
}

void vqCampaignExport::RequestStatistics(int taskId) {
    vqHttpParams params;
    params.add("active", std::to_string(m_campaignId).c_str());
    // The first request carries no task id; the later ones name the task the service answered
    // with.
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
    // Status 200 means the list is in this very reply. Otherwise the reply describes a task still
    // at work, with its id and its counts.
    if (data->getInt("status", 0) == 200) {
        if (!WriteDetailTable(*data))
            return FailWriting();
        return Finish();
    }
    m_taskId = data->getInt("task_id", 0);
    const int64_t count = data->getInt("cnt_count", 0);
    if (count > 0) {
        // 30 of 120 shows 25 percent. The clamp holds a current count above the total at 100, and
        // the 64-bit type keeps the multiplication by 100 from overflowing.
        const int64_t current = std::clamp<int64_t>(data->getInt("cnt_current", 0), 0, count);
        GetDialogServices().SetMsgBoxProgress(this, static_cast<int>(current * 100 / count));
    }
    // An unfinished task is asked again after a pause, so the service is not kept busy.
    Scheduler()->scheduleSelector(schedule_selector(vqCampaignExport::OnPollDue), this, 0, 0, kPollSeconds, false);
}

void vqCampaignExport::OnPollDue(float) {
    // Taken off before the next request goes out, as the reply to that request schedules it again.
    Scheduler()->unscheduleSelector(schedule_selector(vqCampaignExport::OnPollDue), this);
    if (!m_running)
        return;
    if (IsSessionOver())
        return Abort();
    RequestStatistics(m_taskId);
}

// An empty list leaves a file with just the header. m_rowsWritten then stays 0, and Finish reports
// that there is no data instead of opening the file.
bool vqCampaignExport::WriteDetailTable(vqJson& data) {
    if (!m_file.Open(m_folder, vqCampaignExportTables::TableFileName(m_campaignName, m_scope.name)))
        return false;
    // The byte order mark has to be the first thing in the file, since spreadsheet programs
    // recognise UTF-8 by it.
    if (!m_file.Write(vqCsvField::kByteOrderMark) || !m_file.Write(vqCampaignExportTables::DetailHeader()))
        return false;
    const std::string server = FileServerAddress();
    for (vqJson* element : Objects(data, "list")) {
        if (!m_file.Write(vqCampaignExportTables::DetailLine(*element, server)))
            return false;
        ++m_rowsWritten;
    }
    // Closed here so that a failing close is reported as a failed write.
    return m_file.Close();
}

void vqCampaignExport::LoadWorksPage() {
    vqHttpParams params;
    // City and county are sent only together with a province, while the school, class and user
    // filters below stand on their own.
    if (m_scope.provinceId != 0) {
        params.addInt("pro", m_scope.provinceId);
        if (m_scope.cityId != 0)
            params.addInt("city", m_scope.cityId);
        if (m_scope.countyId != 0)
            params.addInt("county", m_scope.countyId);
    }
    const std::pair<const char*, int> filters[] = {
        {"school_id", m_scope.schoolId}, {"class_id", m_scope.classId}, {"user_id", m_scope.userId}};
    for (const auto& [field, value] : filters) {
        if (value != 0)
            params.addInt(field, value);
    }
    params.addInt("active", m_campaignId);
    // Pages are counted from 0 here and from 1 in the request, so the first one is asked for as 1.
    params.addInt("p", m_pageIndex + 1);
    params.addInt("size", kWorksPageSize);
    params.addInt("award_type", m_awardType);
    params.addInt("work_type", kAllWorkTypes);
    params.addInt("client_version", vqApp::GetClientVersion());
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->PostForm(kWorksPath, this, httpresponse_selector(vqCampaignExport::OnWorksPage), nullptr,
                                     true, &params))
        Abort();
}

void vqCampaignExport::OnWorksPage(int status, vqHttpResponse* response, void*) {
    if (!m_running)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return Abort();
    // The template pieces and the page count are taken from the first page only. The count serves
    // the progress bar; the run itself ends at the first page without works.
    if (m_pageIndex == 0) {
        m_pieces = vqCampaignExportTemplate::Load();
        const int64_t total = std::max<int64_t>(data->getInt64("total", 0), 0);
        // Rounded up, so a remainder makes one more page. The cap of 1048576 is applied before the
        // cast, and even a hundred times that still fits an int.
        m_pageCount = static_cast<int>(std::min<int64_t>((total + kWorksPageSize - 1) / kWorksPageSize, 1 << 20));
    }
    ReadWorksPage(*data);
}

bool vqCampaignExport::AddWork(vqJson& element) {
    vqCampaignWorkItem work;
    const auto mode = m_table ? vqCampaignWorkItem::Mode::Table : vqCampaignWorkItem::Mode::Html;
    // Parsing is given the resolver too, so that a work can put in what must be looked up or
    // downloaded for it. A work that cannot be read is left out of the page.
    if (!work.ParseJson(element, &m_resolver, mode))
        return false;
    m_works.push_back(std::move(work));
    return true;
}

void vqCampaignExport::ReadWorksPage(vqJson& data) {
    // The previous page is cleared before the first work is read. Clearing the resolver after
    // AddWork would throw away what the new works have put in.
    DropDownloads();
    m_resolver.clear();
    m_works.clear();
    m_copies.clear();
    const std::vector<vqJson*> elements = Objects(data, "activity");
    // An empty page marks the end of the list, whatever the total said.
    if (elements.empty())
        return Finish();
    for (vqJson* element : elements)
        AddWork(*element);
    ShowPageProgress();
    // A page of nothing but unreadable works still leads to the next page.
    ResolveStep(nullptr);
}

void vqCampaignExport::ShowPageProgress() {
    if (m_pageCount <= 0)
        return;
    const int total = m_resolver.total();
    // With 4 pages, page index 1 and 5 of 10 downloads started, the share is 50 and the bar shows
    // 25 + 12 = 37. A page without downloads counts as a full share. Started downloads are counted
    // here, not finished ones.
    const int share = total > 0 ? m_resolver.started() * 100 / total : 100;
    const int progress = m_downloading ? m_pageIndex * 100 / m_pageCount + share / m_pageCount
                                       : m_pageIndex * 100 / m_pageCount;
    // The works may become more than the first total said, so the value is held at 100.
    GetDialogServices().SetMsgBoxProgress(this, std::min(progress, 100));
}

// One request at a time: user names, zone names, each video's address, then the downloads.
void vqCampaignExport::ResolveStep(CDownloadTask* finished) {
    // A true answer means that a request is under way whose reply calls this again. Downloads
    // start only after the names and videos are settled, so a finished task passed in later gets
    // through to StepDownloads.
    if (!m_running || AskNextName() || CheckNextVideo())
        return;
    StepDownloads(finished);
    // m_running is tested again because a step may have ended the run. The page waits for its last
    // download and for update to have taken up every finished task.
    if (m_running && m_resolver.done() >= m_resolver.total() && m_finishedDownloads.empty()) {
        // Reset so that the next page starts a first batch of its own; StepDownloads does nothing
        // more while it is set. The next page is asked for only after this one is written.
        m_downloading = false;
        if (!WritePage())
            return FailWriting();
        ++m_pageIndex;
        LoadWorksPage();
    }
}

bool vqCampaignExport::AskNextName() {
    // The ids have left the set already, so if the request cannot be sent they are not asked again
    // and appear in their "#" form. The zones then get their turn.
    if (const std::string users = m_resolver.NextUserBatch(); !users.empty()) {
        if (RequestNames(kUserNamesPath, "uid_post", users, &vqCampaignExport::OnUserNames))
            return true;
    }
    const std::string zones = m_resolver.NextZoneBatch();
    return !zones.empty() && RequestNames(kZoneNamesPath, "zone_id", zones, &vqCampaignExport::OnZoneNames);
}

bool vqCampaignExport::CheckNextVideo() {
    while (const std::string* video = m_resolver.CurrentVideo()) {
        // The service is asked by the reference without its extension: "abc.mp4" becomes "abc",
        // and a reference without a dot is used whole.
        const std::string id = video->substr(0, video->rfind('.'));
        const std::string url = std::string(kVideoCheckPath) + vq_url_encode_component(id);
        CVQHttpClient* client = vqApp::GetApiClient();
        if (client && client->Request(url.c_str(), this, httpresponse_selector(vqCampaignExport::OnVideoChecked),
                                      nullptr))
            return true;
        // A video that cannot be asked about gets an empty address. This also moves to the next
        // one; without it the loop would never end.
        m_resolver.SetCurrentVideoAddress("");
    }
    return false;
}

// The first step starts a share of the downloads at once; each finished one makes room for the next.
void vqCampaignExport::StepDownloads(CDownloadTask* finished) {
    if (finished) {
        auto at = std::find(m_downloads.begin(), m_downloads.end(), finished);
        if (at != m_downloads.end()) {
            // Out of the list before Drop, so that DropDownloads cannot drop the same task a
            // second time.
            m_downloads.erase(at);
            CDownloadTask::Drop(finished);
        }
        // One finished task starts at most one new one, so no more run at once than in the first
        // batch.
        if (const std::string* next = m_resolver.NextDownload())
            StartDownload(*next);
        return;
    }
    if (m_downloading)
        return;
    m_downloading = true;
    // 12 files start 2 at once, and 3 files give 0, which is raised to 1. With no files at all the
    // loop stops at its first step and the page is ready to be written.
    const int batch = std::clamp(m_resolver.total() / 5, 1, kMaxDownloads);
    for (int i = 0; i < batch; ++i) {
        const std::string* next = m_resolver.NextDownload();
        if (!next)
            break;
        StartDownload(*next);
    }
}

bool vqCampaignExport::RequestNames(const char* path, const char* field, const std::string& ids,
                                    void (vqCampaignExport::*callback)(int, vqHttpResponse*, void*)) {
    vqHttpParams params;
    params.add(field, ids.c_str());
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && client->PostForm(path, this, static_cast<SEL_HttpResponse>(callback), nullptr, true, &params);
}

// Names that do not come stay unknown and are written in their "#" form.
void vqCampaignExport::ReadNames(int status, vqHttpResponse* response, const char* list, const char* idKey,
                                 const char* nameKey, CCampaignExportResolver::NameKind kind) {
    if (!m_running)
        return;
    // A failed reply is passed over and the run goes on, since a missing name is no reason to end
    // an export.
    if (vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0)) {
        for (vqJson* element : Objects(*reply, list)) {
            const int id = element->getInt(idKey, 0);
            if (id != 0)
                m_resolver.AddName(id, kind, element->getString(nameKey, ""));
        }
    }
    ResolveStep(nullptr);
}

void vqCampaignExport::OnUserNames(int status, vqHttpResponse* response, void*) {
    ReadNames(status, response, "uig", "uid", "uname", CCampaignExportResolver::kUser);
}

void vqCampaignExport::OnZoneNames(int status, vqHttpResponse* response, void*) {
    ReadNames(status, response, "data", "zone_id", "zone_name", CCampaignExportResolver::kGroup);
}

void vqCampaignExport::OnVideoChecked(int status, vqHttpResponse* response, void*) {
    if (!m_running)
        return;
    std::string address;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (const std::vector<vqJson*> found = reply ? Objects(*reply, "data") : std::vector<vqJson*>(); !found.empty())
        address = found.front()->getString("uri", "");
    // Set even when the check failed and the address is empty; otherwise CheckNextVideo would ask
    // for the same video again and again.
    m_resolver.SetCurrentVideoAddress(address);
    ResolveStep(nullptr);
}

void vqCampaignExport::StartDownload(const std::string& reference) {
    CDownloadTask* task = CDownloadTask::create();
    if (task && task->Init(reference.c_str())) {
        task->SetResourceText(reference);
        // Each entry of m_downloads carries this retain and is handed to Drop when it leaves the
        // list.
        task->retain();
        // Listed before Start, because OnDownloadEvent ignores a task that is not in the list.
        m_downloads.push_back(task);
        task->SetHandler(this, event_selector(vqCampaignExport::OnDownloadEvent), task);
        if (task->Start())
            return;
        m_downloads.pop_back();
        CDownloadTask::Drop(task);
    }
    // A file that cannot be fetched counts as done; its copy is missing.
    m_resolver.CountDone();
}

bool vqCampaignExport::OnDownloadEvent(int state, void*, void*, void* userData) {
    // Other states are no end of the download. A failed one is treated like a finished one: its
    // file is simply missing when the copies are made.
    if (state != CBackgroundTask::kDone && state != CBackgroundTask::kFailed)
        return false;
    auto* task = static_cast<CDownloadTask*>(userData);
    // Late events of dropped tasks and repeated ends are ignored, so each task is counted once.
    if (!m_running || std::find(m_downloads.begin(), m_downloads.end(), task) == m_downloads.end() ||
        std::find(m_finishedDownloads.begin(), m_finishedDownloads.end(), task) != m_finishedDownloads.end())
        return true;
    // Only noted here. The task is still inside its own event, so dropping it and starting the
    // next one are left to update.
    m_finishedDownloads.push_back(task);
    return true;
}

void vqCampaignExport::update(float) {
    // Checked every frame, which also covers the works, name and video replies that make no
    // session check of their own.
    if (m_running && IsSessionOver())
        return Abort();
    // The run is tested on each round because ResolveStep can end it, for instance after a failed
    // write.
    while (m_running && !m_finishedDownloads.empty()) {
        CDownloadTask* task = m_finishedDownloads.back();
        // Taken off before ResolveStep, which writes the page only when this list is empty.
        m_finishedDownloads.pop_back();
        m_resolver.CountDone();
        ShowPageProgress();
        ResolveStep(task);
    }
}

void vqCampaignExport::DropDownloads() {
    // m_finishedDownloads holds some of the same pointers, so tasks are dropped through
    // m_downloads alone.
    for (CDownloadTask* task : m_downloads)
        CDownloadTask::Drop(task);
    m_downloads.clear();
    m_finishedDownloads.clear();
    m_downloading = false;
}

vqCampaignWorkItem::Viewer vqCampaignExport::WorksViewer() const {
    vqCampaignWorkItem::Viewer viewer;
    viewer.topManager = GetSessionDataServices().GetFirstPowerZone(kCampaignAppId, false) == 0;
    // An unknown creator is 0, and so is the user id when nobody is signed in; the first test
    // keeps the two from matching.
    viewer.creator = m_creatorId != 0 && m_creatorId == MyUserId();
    return viewer;
}

bool vqCampaignExport::OpenWorksFile() {
    if (m_table) {
        // WritePage passes the same flag for each line, so the header and the lines agree.
        const bool topManager = WorksViewer().topManager;
        return m_file.Open(m_folder, vqCampaignExportTables::TableFileName(m_campaignName, m_scope.name)) &&
               m_file.Write(vqCsvField::kByteOrderMark) &&
               m_file.Write(vqCampaignExportTables::WorkListHeader(topManager));
    }
    // The campaign name goes into markup and is escaped first. The template pieces were loaded
    // with the first page, before any file is opened.
    return m_file.Open(m_folder, vqCampaignExportTables::PageFileName(m_campaignName, m_scope.name)) &&
           m_file.Write(vqExportWriter::Fill(m_pieces.piece(vqCampaignExportTemplate::kPageHead),
                                             {vqExportWriter::EscapeHtml(m_campaignName)}));
}

bool vqCampaignExport::WritePage() {
    // A page whose works were all unreadable writes nothing and counts as a success, so the run
    // goes on to the next page.
    if (m_works.empty())
        return true;
    // The file is opened with the first page that has works and stays open for the later ones. An
    // export without works therefore creates no file.
    if (!m_file.IsOpen() && !OpenWorksFile())
        return false;
    const vqCampaignWorkItem::Viewer viewer = WorksViewer();
    std::string block;
    for (const vqCampaignWorkItem& work : m_works) {
        if (m_table)
            block += vqCampaignExportTables::WorkListLine(work, m_resolver, AreaNamesOf(work.areaId), viewer.topManager);
        else
            work.WriteHtml(&block, m_pieces, m_resolver, viewer, &m_copies);
    }
    m_rowsWritten += static_cast<int>(m_works.size());
    // The folder is there already from the second page on. A failure is not looked at here, as the
    // copies below report their own result.
    std::error_code ignored;
    std::filesystem::create_directory(std::filesystem::path(m_folder) / kImagesFolder, ignored);
    return m_file.Write(block) && CopyFiles();
}

bool vqCampaignExport::CopyFiles() const {
    for (const vqCampaignWorkItem::Copy& copy : m_copies) {
        const std::string source = CResourceRef(copy.reference.c_str(), CResourceRef::Origin::Outside).GetLocalPath();
        // A file whose download failed is missing: the page refers to it all the same.
        if (source.empty() || !vq_file_exists(source.c_str()))
            continue;
        if (!vqExportFile::CopyInto(m_folder, std::string(kImagesFolder) + "/" + copy.name, source))
            return false;
    }
    return true;
}

// A works page ends with the work's end piece once more, as the page's readers expect.
bool vqCampaignExport::CloseFile() {
    // No open file is a success: no work may have been written, the detail table closes its own
    // file, and Abort calls this again after Finish.
    if (!m_file.IsOpen())
        return true;
    bool written = true;
    if (m_awardType != kStatisticsExport && !m_table)
        written = m_file.Write(vqExportWriter::Fill(m_pieces.piece(vqCampaignExportTemplate::kWorkEnd), {}));
    // Close stands first so that the file is closed even when the last write failed.
    return m_file.Close() && written;
}

void vqCampaignExport::Finish() {
    GetDialogServices().SetMsgBoxProgress(this, 100);
    // Closed before Abort, which does not look at the result, so that a failure at this point
    // still reaches the user.
    if (!CloseFile())
        return FailWriting();
    // Copied before Abort, so that what follows does not depend on the state of an export that has
    // ended. Abort also closes the progress box before the result is shown.
    const std::string path = m_file.Path();
    const std::string folder = m_folder;
    const bool page = m_awardType != kStatisticsExport && !m_table;
    const int rows = m_rowsWritten;
    Abort();
    if (rows <= 0)
        Tell(GetMsgString("@campaign_stat_nodata", ""));
    else if (page)
        GetPlatformInterface().OpenExportedPage(folder, path);
    else
        GetPlatformInterface().OpenDocument(path);
}

void vqCampaignExport::FailWriting() {
    // When no file was ever opened there is no path yet, and the message names the folder instead.
    const std::string path = m_file.Path().empty() ? m_folder : m_file.Path();
    std::string text;
    FormatMsgString(&text, "@msg_export_campaign_failed", path.c_str());
    Abort();
    Tell(text);
}

// Ends everything and gives up the export's hold on itself; the box closes without answering. What was
// written stays.
void vqCampaignExport::Abort() {
    // One call per run gets past this test, so the autorelease at the end matches the one retain
    // in Begin.
    if (!m_running)
        return;
    // Cleared first, so that a callback set off by the steps below finds the run over and returns.
    m_running = false;
    CloseFile();
    DropDownloads();
    m_works.clear();
    m_copies.clear();
    m_resolver.clear();
    Scheduler()->unscheduleSelector(schedule_selector(vqCampaignExport::OnPollDue), this);
    Scheduler()->unscheduleUpdateForTarget(this);
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    GetDialogServices().CloseMsgBoxOf(this);
    // Gone at the end of the frame: a reply or the box's answer may still be running on it.
    autorelease();
}

void vqCampaignExport::OnProgressBoxClosed(int, int, void*, void*) {
    // Whatever the answer was, closing the box ends the run. If the box closes because of Abort
    // itself, this second call returns at once.
    Abort();
}
