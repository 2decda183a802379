#include "runtime/CUploadTask.h"

#include "base/vqFileSystem.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqResourcePlaceServices.h"

#include <new>

CUploadTask::CUploadTask() {
    m_nKind = kUpload;
    // One more try after a failure.
    m_nMaxRetries = 1;
}

CUploadTask::~CUploadTask() {
    DropJob();
}

CUploadTask* CUploadTask::create() {
    auto* task = new (std::nothrow) CUploadTask();
    if (task)
        task->autorelease();
    return task;
}

bool CUploadTask::Init(const char* path, int appId, int appSubId, const char* remoteText, int extra,
                       int width, int height) {
    m_strPath = path ? path : "";
    m_nAppId = appId;
    m_nAppSubId = appSubId;
    m_strRemoteText = remoteText ? remoteText : "";
    m_nExtra = extra;
    m_nWidth = width;
    m_nHeight = height;
    vqUploadPlace place;
    const bool located =
        !m_strPath.empty() && GetResourcePlaceServices().LocateUpload(m_strPath, "", 0, &place);
    m_nFileSize = located ? vq_file_size(place.localPath.c_str()) : 0;
    if (m_nFileSize <= 0) {
        m_nFileSize = 0;
        SetState(kFailed);
        return false;
    }
    SetState(kIdle);
    return true;
}

void CUploadTask::DropJob() {
    if (m_nJobId > 0)
        CBackgroundThread::CancelJob(m_nJobId);
    m_nJobId = 0;
}

bool CUploadTask::Run() {
    m_nProgress = 0;
    m_nReportedProgress.store(0);
    DropJob();
    CBackgroundThread* thread = CBackgroundThread::GetInstance();
    int id = thread ? thread->Submit(CBackgroundThread::kUploadJob, this,
                                     job_selector(CUploadTask::OnUploadResult), nullptr)
                    : 0;
    m_nJobId = id > 0 ? id : 0;
    return id > 0;
}

bool CUploadTask::Cancel() {
    DropJob();
    return true;
}

void CUploadTask::OnUploadResult(int code, void* /*param*/) {
    if (code == kResultProgress) {
        m_nProgress = m_nReportedProgress.load();
        SetState(kRunning);
        return;
    }
    // The job is over: its record has left the background thread.
    m_nJobId = 0;
    if (code == kResultStored) {
        m_nRetries = 0;
        m_nProgress = 100;
        SetState(kDone);
        return;
    }
    if (m_nRetries++ < m_nMaxRetries && Run())
        return;
    m_nRetries = 0;
    SetState(kFailed);
}

void CUploadTask::SetCompressed(int64_t size, int width, int height) {
    m_nCompressedSize.store(size);
    m_nCompressedWidth.store(width);
    m_nCompressedHeight.store(height);
    m_nPriority.store(kCompressedPriority);
    m_bCompressed.store(true);
}

void CUploadTask::SetKeepData(bool keep) {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    m_bKeepData = keep;
}

bool CUploadTask::GetKeepData() {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    return m_bKeepData;
}

void CUploadTask::OnBodyData(const char* data, int length) {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    if (m_bKeepData && data && length > 0)
        m_keptData.append(data, static_cast<size_t>(length));
}

void CUploadTask::OnHeaderData(const char* data, int length) {
    {
        std::lock_guard<std::mutex> lock(m_dataMutex);
        m_keptData.clear();
    }
    OnBodyData(data, length);
}

const char* CUploadTask::GetData(int* outLength) {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    if (outLength)
        *outLength = static_cast<int>(m_keptData.size());
    return m_keptData.empty() ? nullptr : m_keptData.data();
}
