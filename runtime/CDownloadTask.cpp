/*
 * Runs one file transfer through the background thread and keeps its state, progress and retries.
 * Prepare answers whether a transfer is needed, Run builds the request record and submits it, and
 * OnTransferProgress takes the reports until the job ends or Run is called again for another try.
 * m_nJobId and m_pInfo belong together: the job works on the record, so DropJob cancels the job
 * before freeing it. m_strRequestedUrl stays as Init set it, while m_strUrl may change and is
 * restored by each Run.
 */
#include "runtime/CDownloadTask.h"

#include "base/vqFileSystem.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqResourcePlaceServices.h"

#include <new>

CDownloadTask::CDownloadTask() {
    m_nKind = kDownload;
}

CDownloadTask::~CDownloadTask() {
    DropJob();
}

CDownloadTask* CDownloadTask::create() {
    auto* task = new (std::nothrow) CDownloadTask();
    if (task)
        task->autorelease();
    return task;
}

void CDownloadTask::Drop(CDownloadTask*& task) {
    if (!task)
        return;
    // The handler goes first so that a report set off by Cancel cannot reach the owner.
    task->ClearHandler();
    task->Cancel();
    task->release();
    task = nullptr;
}

bool CDownloadTask::Init(const char* url) {
    m_strUrl = m_strRequestedUrl = url ? url : "";
    SetState(kIdle);
    return true;
}

CDownloadResourceFileInfo* CDownloadTask::NewResourceInfo() {
    return new CDownloadResourceFileInfo();
}

bool CDownloadTask::ResetResourceInfo() {
    m_pInfo.reset(NewResourceInfo());
    m_pInfo->wholeFile = 1;
    m_pInfo->url = m_strUrl;
    m_pInfo->folder = m_strFolder;
    m_pInfo->localPath = RequestPath();
    return true;
}

std::string CDownloadTask::LocalPathOf(const std::string& reference, const std::string& folder) {
    vqDownloadPlace place;
    if (reference.empty() || !GetResourcePlaceServices().LocateDownload(reference, folder, 0, &place))
        return std::string();
    return place.localPath;
}

std::string CDownloadTask::RequestPath() {
    if (!m_strLocalPath.empty())
        return m_strLocalPath;
    return m_strResource.empty() ? std::string() : LocalPathOf(m_strResource, m_strFolder);
}

std::string CDownloadTask::GetLocalPath() {
    if (!m_strLocalPath.empty())
        return m_strLocalPath;
    return LocalPathOf(GetReference(), m_strFolder);
}

// The job goes first: once it has left the background thread's queues no cache touches the info.
void CDownloadTask::DropJob() {
    if (m_nJobId > 0)
        CBackgroundThread::CancelJob(m_nJobId);
    m_nJobId = 0;
    m_pInfo.reset();
}

bool CDownloadTask::Cancel() {
    // Only the job is cancelled here; m_pInfo stays allocated until DropJob or a final report
    // frees it.
    if (m_nJobId > 0)
        CBackgroundThread::CancelJob(m_nJobId);
    return true;
}

bool CDownloadTask::Prepare() {
    if (m_bReplaceLocal) {
        m_nTotalLength = 0;
        return true;
    }
    std::string path = GetLocalPath();
    m_nTotalLength = path.empty() ? 0 : vq_file_size(path.c_str());
    return m_nTotalLength <= 0;
}

bool CDownloadTask::Run() {
    m_strUrl = m_strRequestedUrl;
    m_nTotalLength = 0;
    m_nProgress = 0;
    DropJob();
    ResetResourceInfo();
    // A name the folder refuses fails here: the file would otherwise land at the URL's cache path.
    if (!m_strResource.empty() && m_pInfo->localPath.empty()) {
        m_pInfo.reset();
        return false;
    }
    CBackgroundThread* thread = CBackgroundThread::GetInstance();
    int id = thread ? thread->Submit(CBackgroundThread::kDownloadJob, this,
                                     job_selector(CDownloadTask::OnTransferProgress), m_pInfo.get())
                    : 0;
    if (id <= 0) {
        m_pInfo.reset();
        return false;
    }
    m_nJobId = id;
    return true;
}

void CDownloadTask::OnTransferProgress(int code, void* param) {
    auto* info = static_cast<CDownloadResourceFileInfo*>(param);
    if (code == CDownloadResourceFileInfo::kSuccess || code == CDownloadResourceFileInfo::kProgress) {
        m_nTotalLength = info->total;
        // Only a try that got further than any before earns its tries back.
        if (info->done > m_nBestDone) {
            // A resumed try may report less than an earlier one: after 500 bytes, a report of 300
            // leaves m_nRetries alone and one of 600 resets it.
            m_nBestDone = info->done;
            m_nRetries = 0;
        }
        m_nProgress =
            info->total > 0 ? static_cast<int>(static_cast<double>(info->done) / info->total * 100) : 0;
        // A success report with fewer bytes than the total still counts as running. A progress
        // report of 1000 out of 1000 shows as 99.
        if (code == CDownloadResourceFileInfo::kProgress || info->done < info->total) {
            // 100 is shown only with the done state.
            if (m_nProgress >= 100)
                m_nProgress = 99;
            SetState(kRunning);
            return;
        }
        // The job is over: its record has left the background thread.
        m_nJobId = 0;
        m_nRetries = 0;
        m_nBestDone = 0;
        // The URL is copied before the reset because info may point at the very record being
        // freed.
        m_strUrl = info->url;
        m_pInfo.reset();
        SetState(kDone);
        return;
    }
    bool archived = code == CDownloadResourceFileInfo::kArchived;
    bool final = archived || code == CDownloadResourceFileInfo::kSaveFailed;
    // Clearing the id first keeps the DropJob inside Run from cancelling a job that has already
    // ended.
    m_nJobId = 0;
    m_pInfo.reset();
    // With a limit of 3 the counter passes at 0, 1 and 2, and the fourth failure without new
    // progress ends the task. A Run that cannot submit ends it at once, and a final code never
    // gets another try.
    if (!final && m_nRetries++ < m_nMaxRetries && Run())
        return;
    m_nRetries = 0;
    m_nBestDone = 0;
    SetState(archived ? kNotAvailableYet : kFailed);
}

void CDownloadTask::OnBodyData(const char* data, int length) {
    // A block comes with its length: network data is not zero-ended.
    if (m_bKeepData && data && length > 0)
        m_keptData.append(data, static_cast<size_t>(length));
}

void CDownloadTask::OnHeaderData(const char* data, int length) {
    // A new header block starts the kept data afresh, so bytes of an earlier answer do not mix in.
    m_keptData.clear();
    OnBodyData(data, length);
}

const char* CDownloadTask::GetData(int* outLength) {
    if (outLength)
        *outLength = static_cast<int>(m_keptData.size());
    return m_keptData.empty() ? nullptr : m_keptData.data();
}
