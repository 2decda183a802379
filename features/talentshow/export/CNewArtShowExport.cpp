#include "features/talentshow/export/CNewArtShowExport.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqExportWriter.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCUserDefault.h"
#include "features/talentshow/export/vqArtShowExportFiles.h"
#include "features/talentshow/records/vqArtShowTypes.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqExportTemplate.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr int kOkButton = 1000;
constexpr int kPagesShare = 30;

cocos2d::CCScheduler* Scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

void AddUnique(std::vector<int>* ids, int id) {
    if (id != 0 && std::find(ids->begin(), ids->end(), id) == ids->end())
        ids->push_back(id);
}

std::string RangeText(const vqArtShowFilter& filter) {
    std::string text;
    switch (filter.rangeKind) {
        case vqArtShowFilter::kAll:
            return GetRscString("@labeltxt_artshow_range_all");
        case vqArtShowFilter::kAwarded:
            return GetRscString("@labeltxt_artshow_range_award");
        case vqArtShowFilter::kUser:
        case vqArtShowFilter::kClass:
        case vqArtShowFilter::kSchool: {
            const bool isGroup = filter.rangeKind != vqArtShowFilter::kUser;
            const std::string name = GetNameServices().GetDisplayName(filter.rangeId, isGroup, true, nullptr);
            FormatRscString(&text, "@labeltxt_artshow_range_special", name.c_str());
            return text;
        }
        case vqArtShowFilter::kCounty:
        case vqArtShowFilter::kCity:
        case vqArtShowFilter::kProvince:
            if (CAreaInfo* area = filter.rangeId > 0 ? GetSessionDataServices().GetArea(filter.rangeId) : nullptr)
                FormatRscString(&text, "@labeltxt_artshow_range_special", area->m_strName.c_str());
            return text;
        default:
            return text;
    }
}

std::string GradeText(int gradeRange) {
    for (const ArtShowMenuItem& item :
         vqArtShowFilters::BuildGradeItems(GetSessionUserServices().GetSchoolStageMask())) {
        if (item.kind == gradeRange)
            return item.text;
    }
    return std::string();
}

std::string DateText() {
    const time_t now = static_cast<time_t>(vq_now());
    struct tm local = {};
    localtime_r(&now, &local);
    std::string text;
    FormatMsgString(&text, "@msg_export_date_string", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace

CNewArtShowExport* CNewArtShowExport::create() {
    auto* exporter = new CNewArtShowExport();
    exporter->autorelease();
    return exporter;
}

CNewArtShowExport::~CNewArtShowExport() {
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    Reset();
}

bool CNewArtShowExport::Start(const vqArtShowFilter& chosen) {
    if (running)
        return false;
    filter = chosen;
    if (!ChooseFolder() || !vqApp::GetApiClient())
        return false;
    running = true;
    session = vqApp::GetSessionCounter();
    retain();  // given up when the export ends
    Scheduler()->scheduleUpdateForTarget(this, 0, false);
    std::string text;
    FormatMsgString(&text, "@msg_export_artshow_message", BuildRangeTitle().c_str());
    GetDialogServices().ShowProgressBoxFor(text.c_str(), {{"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                           msgbox_selector(CNewArtShowExport::OnCancel));
    GetDialogServices().SetMsgBoxProgress(this, 0);
    if (!RequestPage())
        End();
    return true;
}

bool CNewArtShowExport::ChooseFolder() {
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    if (saveFolder.empty())
        saveFolder = store->getStringForKey(kFolderKey);
    std::string title;
    FormatMsgString(&title, "@msg_export_artshow_Title", BuildRangeTitle().c_str());
    std::string folder;
    if (!GetPlatformInterface().ChooseFolderFrom(title, saveFolder, &folder) || folder.empty())
        return false;
    saveFolder = folder;
    store->setStringForKey(kFolderKey, saveFolder);
    store->flush();
    return true;
}

std::string CNewArtShowExport::BuildRangeTitle() const {
    const char* typeKey = vqArtShowTypes::LabelKey(filter.typeFilter);
    return RangeText(filter) + "-" + (typeKey ? GetRscString(typeKey) : "") + "-" + GradeText(filter.gradeRange);
}

bool CNewArtShowExport::RequestPage() {
    vqArtShowFilter fields = filter;
    fields.talentId = 0;
    vqHttpParams params;
    vqArtShowFilters::AddFilterParams(fields, &params);
    params.addInt("page_size", kPageSize);
    params.addInt("page_index", pagesReceived + 1);
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && client->PostForm(kWorksPath, this, httpresponse_selector(CNewArtShowExport::OnPageReply),
                                      nullptr, true, &params);
}

void CNewArtShowExport::OnPageReply(int status, vqHttpResponse* response, void*) {
    if (!running)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return End();
    if (!data->getArray("ut")) {
        GetDialogServices().SetMsgBoxProgress(this, kPagesShare);
        return StartCollecting();
    }
    ReadWorks(*data);
    ++pagesReceived;
    if (pagesReceived <= kPageLimit) {
        GetDialogServices().SetMsgBoxProgress(this, kPagesShare * pagesReceived / kPageLimit);
        if (!RequestPage())
            End();
        return;
    }
    GetDialogServices().SetMsgBoxProgress(this, kPagesShare);
    StartCollecting();
}

void CNewArtShowExport::ReadWorks(vqJson& data) {
    std::vector<vqJsonNode*>* list = data.getArray("ut");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJsonNode* node = (*list)[i];
        if (!node || node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        const int talentId = static_cast<int>(node->value.object->getInt64("talent_id", 0));
        if (HasWork(talentId))
            continue;
        CNewArtShowInfoExport* work = CNewArtShowInfoExport::create(this);
        if (work->ParseJson(*node->value.object))
            works.append(work);
    }
}

bool CNewArtShowExport::HasWork(int talentId) const {
    return std::any_of(works.begin(), works.end(),
                       [talentId](const CNewArtShowInfoExport* work) { return work->talent_id == talentId; });
}

void CNewArtShowExport::AddFile(const std::string& reference) {
    if (reference.empty() || std::find(files.begin(), files.end(), reference) != files.end())
        return;
    const std::string cached = CResourceRef(reference.c_str(), CResourceRef::Origin::Outside).GetLocalPath();
    if (cached.empty() || !vq_file_exists(cached.c_str()))
        files.push_back(reference);
}

void CNewArtShowExport::AddUser(int id) {
    if (id != 0 && GetNameServices().GetDisplayName(id, false, false, nullptr).empty())
        AddUnique(&userIds, id);
}

void CNewArtShowExport::AddZone(int id) {
    if (id != 0 && GetNameServices().GetDisplayName(id, true, false, nullptr).empty())
        AddUnique(&zoneIds, id);
}

void CNewArtShowExport::StartCollecting() {
    if (works.empty())
        return End();
    stepsDone = 0;
    downloadsStarted = 0;
    downloadsFinished = 0;
    namesAsked = 0;
    stepsTotal = static_cast<int>(userIds.size() + zoneIds.size() + files.size());
    if (stepsTotal == 0)
        GetDialogServices().SetMsgBoxProgress(this, 100);
    Step(nullptr);
}

void CNewArtShowExport::CountStep() {
    ++stepsDone;
    if (stepsTotal > 0)
        GetDialogServices().SetMsgBoxProgress(this, kPagesShare + (100 - kPagesShare) * stepsDone / stepsTotal);
}

void CNewArtShowExport::Step(CDownloadTask* finished) {
    if (!running)
        return;
    if (namesAsked < userIds.size() + zoneIds.size()) {
        // One name at a time, users first; the name service answers every request, also one it could not send.
        const bool isGroup = namesAsked >= userIds.size();
        const int id = isGroup ? zoneIds[namesAsked - userIds.size()] : userIds[namesAsked];
        ++namesAsked;
        GetNameServices().FetchIdInfo(id, isGroup, this, namefetched_selector(CNewArtShowExport::OnNameResolved),
                                      nullptr);
        return;
    }
    if (finished) {
        auto at = std::find(activeDownloads.begin(), activeDownloads.end(), finished);
        if (at != activeDownloads.end()) {
            activeDownloads.erase(at);
            CDownloadTask::Drop(finished);
        }
        ++downloadsFinished;
        if (downloadsStarted < static_cast<int>(files.size()))
            StartDownload();
    } else if (!downloading) {
        downloading = true;
        const int batch = std::clamp(static_cast<int>(files.size()) / 5, 1, kMaxDownloads);
        for (int i = 0; i < batch && downloadsStarted < static_cast<int>(files.size()); ++i)
            StartDownload();
    }
    if (downloadsFinished >= static_cast<int>(files.size()))
        FinishExport();
}

void CNewArtShowExport::OnNameResolved(int, cocos2d::CCObject*) {
    if (!running)
        return;
    CountStep();
    Step(nullptr);
}

void CNewArtShowExport::StartDownload() {
    const std::string& reference = files[static_cast<size_t>(downloadsStarted)];
    ++downloadsStarted;
    CDownloadTask* task = CDownloadTask::create();
    if (task && task->Init(reference.c_str())) {
        task->SetResourceText(reference);
        task->retain();
        activeDownloads.push_back(task);
        task->SetHandler(this, event_selector(CNewArtShowExport::OnDownloadEvent), task);
        if (task->Start())
            return;
        activeDownloads.pop_back();
        CDownloadTask::Drop(task);
    }
    // A file that cannot be fetched counts as fetched; the page then refers to a missing copy.
    CountStep();
    ++downloadsFinished;
}

bool CNewArtShowExport::OnDownloadEvent(int state, void*, void*, void* userData) {
    if (state != CBackgroundTask::kDone && state != CBackgroundTask::kFailed)
        return false;
    auto* task = static_cast<CDownloadTask*>(userData);
    if (!running || std::find(activeDownloads.begin(), activeDownloads.end(), task) == activeDownloads.end() ||
        std::find(finishedDownloads.begin(), finishedDownloads.end(), task) != finishedDownloads.end())
        return true;
    CountStep();
    finishedDownloads.push_back(task);
    return true;
}

void CNewArtShowExport::update(float) {
    if (running && vqApp::GetSessionCounter() != session)
        return End();
    while (running && !finishedDownloads.empty()) {
        CDownloadTask* task = finishedDownloads.back();
        finishedDownloads.pop_back();
        Step(task);
    }
}

std::string CNewArtShowExport::PageTitle() const {
    return std::string(GetRscString("@labeltxt_artshow_name")) + "[" + BuildRangeTitle() + "]";
}

std::string CNewArtShowExport::PageFileName(const std::string& title) const {
    if (title.empty())
        return kDefaultPageName;
    return vqExportWriter::SafeFileName(title + " " + DateText() + ".html", kDefaultPageName);
}

bool CNewArtShowExport::CopyFiles(const vqArtShowExportFiles& used) const {
    for (const vqArtShowExportFiles::Copy& copy : used.copies()) {
        const std::string source = CResourceRef(copy.reference.c_str(), CResourceRef::Origin::Outside).GetLocalPath();
        // A file whose download failed is missing: the page refers to it all the same.
        if (source.empty() || !vq_file_exists(source.c_str()))
            continue;
        if (!vqExportFile::CopyInto(saveFolder, std::string(vqArtShowExportFiles::kFolder) + "/" + copy.name, source))
            return false;
    }
    return true;
}

std::string CNewArtShowExport::WritePage() {
    const vqExportTemplate pieces = vqExportTemplate::Load();
    if (!pieces.complete())
        return std::string();
    const std::string title = PageTitle();
    std::string page = vqExportWriter::Fill(pieces.piece(vqExportTemplate::kPageHead),
                                            {vqExportWriter::EscapeHtml(title)});
    vqArtShowExportFiles used;
    for (CNewArtShowInfoExport* work : works)
        page += work->BuildHtml(pieces, &used);
    page += pieces.piece(vqExportTemplate::kTail);
    if (!CopyFiles(used))
        return std::string();
    vqExportFile file;
    if (!file.Open(saveFolder, PageFileName(title)) || !file.Write(page) || !file.Close())
        return std::string();
    return file.Path();
}

void CNewArtShowExport::FinishExport() {
    GetDialogServices().SetMsgBoxProgress(this, 100);
    const std::string path = WritePage();
    if (path.empty())
        return Fail();
    const std::string folder = saveFolder;
    End();
    GetPlatformInterface().OpenExportedPage(folder, path);
}

// The export ends with a word naming the folder it could not write into.
void CNewArtShowExport::Fail() {
    std::string text;
    FormatMsgString(&text, "@msg_export_campaign_failed", saveFolder.c_str());
    End();
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", kOkButton}});
}

void CNewArtShowExport::OnCancel(int, int, void*, void*) {
    End();
}

// Ends everything and gives up the export's hold on itself; the box closes without answering.
void CNewArtShowExport::End() {
    if (!running)
        return;
    running = false;
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    GetDialogServices().CloseMsgBoxOf(this);
    Reset();
    // Gone at the end of the frame: a reply or the box's answer may still be running on it.
    autorelease();
}

void CNewArtShowExport::Reset() {
    works.clear();
    files.clear();
    userIds.clear();
    zoneIds.clear();
    for (CDownloadTask* task : activeDownloads)
        CDownloadTask::Drop(task);
    activeDownloads.clear();
    finishedDownloads.clear();
    downloading = false;
    Scheduler()->unscheduleUpdateForTarget(this);
}
