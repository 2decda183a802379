#include "runtime/vqUploadCache.h"

#include "base/vqDigest.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqAppWorkerServices.h"
#include "runtime/vqMediaProbe.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqStorageKeyServices.h"
#include "runtime/vqUploadResourceFileItem.h"
#include "runtime/vqVideoToolServices.h"
#include "vendor/oss/vqOssClient.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr auto kCompressionPoll = std::chrono::milliseconds(100);

// Scales so that the longer side is at most limit, each side rounded down to an even number.
void fitVideo(int limit, int* width, int* height) {
    const int longer = std::max(*width, *height);
    if (longer > limit) {
        *width = static_cast<int>(static_cast<int64_t>(*width) * limit / longer);
        *height = static_cast<int>(static_cast<int64_t>(*height) * limit / longer);
    }
    *width &= ~1;
    *height &= ~1;
}

}  // namespace

vqUploadCache::vqUploadCache() = default;

vqUploadCache::~vqUploadCache() {
    {
        CAutoLock lock(*this);
        m_bExiting = true;
        for (const ItemPtr& item : m_active)
            item->stop = true;
        m_wake.notify_all();
    }
    for (std::thread& worker : m_workers)
        worker.join();
    for (const ItemPtr& item : m_waiting)
        HandBack(*item);
}

void vqUploadCache::SetOwner(CBackgroundThread* owner) {
    m_pOwner = owner;
    m_workers.emplace_back([this] { WorkerMain(true); });
    m_workers.emplace_back([this] { WorkerMain(false); });
}

void vqUploadCache::SetTransport(const std::string& caFile, const std::vector<std::string>& resolveList) {
    m_strCaFile = caFile;
    m_resolveList = resolveList;
}

bool vqUploadCache::Add(CBackgroundTask* task, int jobId, void* /*userData*/) {
    if (!task || task->GetKind() != CBackgroundTask::kUpload)
        return false;
    auto* upload = static_cast<CUploadTask*>(task);
    vqUploadPlace place;
    const char* type = vqUploadResourceFileItem::TypeOverrideOf(upload->uploadType);
    if (!GetResourcePlaceServices().LocateUpload(upload->GetPath(), type, 0, &place))
        return false;
    char sha1[41] = {0};
    if (!vq_sha1_file_hex(place.localPath.c_str(), sha1))
        return false;
    vqUploadResourceFileItem::Identity identity{sha1, place.bucket, place.key, upload->uploadType};
    CAutoLock lock(*this);
    ItemPtr item = vqFindQueuedItem(
        m_waiting, m_active, [&](const ItemPtr& candidate) { return candidate->GetIdentity() == identity; });
    if (!item) {
        item = std::make_shared<vqUploadResourceFileItem>(m_nNextItemId++, identity, *upload);
        m_waiting.push_back(item);
        m_wake.notify_all();
    }
    task->retain();
    item->waiters.push_back({upload, jobId});
    if (upload->GetKeepData())
        item->logging = true;
    if (upload->overwrite)
        item->forceUpload = true;
    return true;
}

bool vqUploadCache::Pause(std::chrono::milliseconds limit) {
    std::unique_lock<CLockObject> lock(*this);
    m_wake.wait_for(lock, limit, [this] { return m_bExiting.load(); });
    return !m_bExiting.load();
}

void vqUploadCache::WorkerMain(bool videos) {
    vqAppWorkerServices& app = GetAppWorkerServices();
    while (!m_bExiting.load() && !app.IsExiting()) {
        ItemPtr item = TakeNext(videos);
        if (!item) {
            std::unique_lock<CLockObject> lock(*this);
            m_wake.wait_for(lock, std::chrono::milliseconds(100), [this, videos] {
                return m_bExiting.load() ||
                       std::any_of(m_waiting.begin(), m_waiting.end(),
                                   [videos](const ItemPtr& it) { return it->IsVideo() == videos; });
            });
            continue;
        }
        Process(item);
    }
}

// Items whose every task has stopped waiting are dropped unsent.
vqUploadCache::ItemPtr vqUploadCache::TakeNext(bool videos) {
    CAutoLock lock(*this);
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        ItemPtr item = *it;
        if (item->IsVideo() != videos) {
            ++it;
            continue;
        }
        it = m_waiting.erase(it);
        bool wanted = std::any_of(item->waiters.begin(), item->waiters.end(), [this](const auto& waiter) {
            return m_pOwner->IsJobRunning(waiter.jobId);
        });
        if (wanted) {
            m_active.push_back(item);
            return item;
        }
        HandBack(*item);
        it = m_waiting.begin();
    }
    return nullptr;
}

void vqUploadCache::Process(const ItemPtr& item) {
    item->Log("start upload File ID=%0u Name=%s", item->Id(), item->Name().c_str());
    item->BuildFileList();
    if (item->Files().empty()) {
        Complete(item, kFailed, "nothing to upload");
        return;
    }
    for (size_t index = 0; index < item->Files().size(); ++index) {
        const auto& entry = item->Files()[index];
        item->currentUploaded = 0;
        item->current = static_cast<int>(index);
        item->Log(
            "updateUploadState upload File ID=%0u m_nCurFileIndex=%d remoteName=[%s] localName=[%s] "
            "BucketName=[%s] Len=[%lld]",
            item->Id(), static_cast<int>(index), entry.remoteName.c_str(), entry.localPath.c_str(),
            entry.bucket.c_str(), static_cast<long long>(entry.length));
        std::string error;
        int code = UploadEntry(item, index, &error);
        item->Log("onUpload return code=[%d] errorstr=[%s]", code, error.c_str());
        if (code != kEntryStored) {
            Complete(item, code, error);
            return;
        }
        ReportProgress(*item);
        GetStorageKeyServices().QueueUploadNotify(entry.bucket, entry.remoteName);
    }
    item->Log("updateUploadState upload File ID=%0u finished  m_nCurFileIndex=%d", item->Id(),
              static_cast<int>(item->Files().size()));
    Complete(item, kStored, std::string());
}

bool vqUploadCache::WaitForCredentials(vqUploadResourceFileItem& item) {
    vqStorageKeyServices& app = GetStorageKeyServices();
    const auto deadline = std::chrono::steady_clock::now() + m_credentialWait;
    bool logged = false;
    while (!app.HasValidSts()) {
        if (!logged)
            item.Log("waiting for oss accessKey");
        logged = true;
        if (std::chrono::steady_clock::now() >= deadline || !Pause(m_credentialPoll))
            return false;
    }
    return true;
}

int vqUploadCache::UploadEntry(const ItemPtr& item, size_t index, std::string* error) {
    vqUploadResourceFileItem::Entry& entry = item->Files()[index];
    if (entry.remoteName.empty() || entry.bucket.empty()) {
        *error = "no object key";
        return kFailed;
    }
    if (!WaitForCredentials(*item)) {
        *error = "no storage credentials";
        return m_bExiting.load() ? kExiting : kFailed;
    }
    vqStorageKeys keys;
    if (!GetStorageKeyServices().CopyStorageKeys(&keys)) {
        *error = "no storage credentials";
        return kFailed;
    }
    vqOssClient client(vqOssCredentials{keys.endpoint, keys.keyId, keys.keySecret, keys.securityToken});
    client.SetCaFile(m_strCaFile);
    client.SetResolveList(m_resolveList);
    vqOssError failure;
    // Only a clear answer that the object is there skips it; an error is no such answer.
    const bool stored = client.ObjectExists(entry.bucket, entry.remoteName, &failure) == 1;
    item->Log("start upload file=[%s:%s] server is %s exist", entry.bucket.c_str(), entry.remoteName.c_str(),
              stored ? "" : "not");
    if (stored && !entry.alwaysUpload && !item->forceUpload) {
        entry.uploaded = entry.length;
        return kEntryStored;
    }
    std::string source = entry.localPath;
    std::string compressed;
    if (item->IsVideo() && GetVideoToolServices().GetVideoTranscodeRate() > 0)
        compressed = CompressVideo(item, source);
    if (m_bExiting.load())
        return kExiting;
    if (!compressed.empty())
        source = compressed;
    const int64_t length = vq_file_size(source.c_str());
    if (length <= 0) {
        item->Log("open file [%s] error", source.c_str());
        *error = "cannot read the file";
        return kFailed;
    }
    entry.localPath = source;
    entry.length = length;
    item->Log("file open LocalFile=[%s] Length=[%lld]", source.c_str(), static_cast<long long>(length));
    const std::string checkpoints = GetAppFolderServices().GetUserTmpDir();
    if (!checkpoints.empty())
        vq_make_dirs(checkpoints.c_str());

    vqOssUploadRequest request;
    request.bucket = entry.bucket;
    request.key = entry.remoteName;
    request.localPath = source;
    request.checkpointFolder = checkpoints;
    request.partSize = kPartSize;
    request.threads = kUploadThreads;
    request.stop = &item->stop;
    request.progress = [this, item](int64_t sent, int64_t /*total*/) {
        item->currentUploaded = sent;
        if (!ReportProgress(*item))
            item->stop = true;
    };
    if (!client.UploadObject(request, &failure)) {
        item->Log("upload file error code=[%s] error=[%s]", failure.code.c_str(), failure.message.c_str());
        *error = failure.message.empty() ? "upload failed" : failure.message;
        return m_bExiting.load() ? kExiting : kFailed;
    }
    entry.uploaded = length;
    item->currentUploaded = length;
    // Kept until now so that a retried upload need not compress again.
    if (!compressed.empty())
        vq_remove(compressed.c_str());
    return kEntryStored;
}

std::string vqUploadCache::CompressVideo(const ItemPtr& item, const std::string& source) {
    std::string folder = GetAppFolderServices().GetUserTmpDir();
    if (folder.empty())
        return std::string();
    folder += "cachefile/";
    vq_make_dirs(folder.c_str());
    const std::string target = folder + item->GetIdentity().sha1 + ".vqv";
    const std::string work = folder + item->GetIdentity().sha1 + ".tmp.vqv";
    vq_remove(work.c_str());
    item->Log("compress video...");
    int width = item->Width();
    int height = item->Height();
    vqMediaFacts facts;
    // A caller that did not know the picture size still gets a smaller copy: the file tells it.
    if ((width <= 0 || height <= 0) && vqProbeMedia(source, &facts)) {
        width = facts.width;
        height = facts.height;
    }
    fitVideo(kMaxVideoSide, &width, &height);
    if (vq_file_size(target.c_str()) > 0) {
        item->compressProgress = 100;
        RecordCompressed(*item, target, width, height);
        return target;
    }
    item->compressProgress = 0;
    std::weak_ptr<vqUploadResourceFileItem> weak = item;
    bool started =
        width > 0 && height > 0 &&
        GetVideoToolServices().TranscodeVideo(source, work, width, height, [weak](int code, int value) {
            if (auto held = weak.lock())
                held->compressProgress = code == 1 ? std::clamp(value, 0, 99) : code == 0 ? 100 : -1;
        });
    if (!started)
        item->compressProgress = -1;
    while (item->IsConverting()) {
        ReportProgress(*item);
        if (!Pause(kCompressionPoll))
            return std::string();
    }
    if (item->compressProgress.load() != 100 || !vq_rename(work.c_str(), target.c_str())) {
        item->compressProgress = -1;
        return std::string();
    }
    RecordCompressed(*item, target, width, height);
    return target;
}

// Every task of the item learns the compressed size, not just the first.
void vqUploadCache::RecordCompressed(vqUploadResourceFileItem& item, const std::string& file, int width,
                                     int height) {
    const int64_t size = vq_file_size(file.c_str());
    std::vector<vqUploadResourceFileItem::Waiter> waiters;
    {
        CAutoLock lock(*this);
        waiters = item.waiters;
    }
    CAutoLock lock(*m_pOwner);
    for (const auto& waiter : waiters) {
        if (m_pOwner->IsJobRunning(waiter.jobId))
            waiter.task->SetCompressed(size, width, height);
    }
}

bool vqUploadCache::ReportProgress(vqUploadResourceFileItem& item) {
    std::vector<vqUploadResourceFileItem::Waiter> waiters;
    {
        CAutoLock lock(*this);
        waiters = item.waiters;
    }
    const int percent = static_cast<int>(item.StoredFraction() * 100);
    bool wanted = false;
    CAutoLock lock(*m_pOwner);
    for (const auto& waiter : waiters) {
        if (!m_pOwner->IsJobRunning(waiter.jobId))
            continue;
        waiter.task->SetReportedProgress(percent);
        wanted = m_pOwner->UpdateJob(waiter.jobId, CBackgroundThread::kProgress) || wanted;
    }
    return wanted;
}

void vqUploadCache::Complete(const ItemPtr& item, int code, const std::string& error) {
    {
        CAutoLock lock(*this);
        auto found = std::find(m_active.begin(), m_active.end(), item);
        if (found != m_active.end())
            m_active.erase(found);
    }
    if (code == kStored) {
        item->Log("*************** upload successful ********************");
    } else if (code != kExiting) {
        std::string status;
        GetStorageKeyServices().DumpOssKeyStatus(&status);
        item->Log("%s*************** upload error [%d]%s********************", status.c_str(), code,
                  error.c_str());
    }
    const std::string& log = item->LogText();
    if (GetAppLogServices().IsLogEnabled())
        GetAppLogServices().WriteRawLog(log.data(), static_cast<int>(log.size()));
    std::vector<vqUploadResourceFileItem::Waiter> waiters;
    {
        CAutoLock lock(*this);
        waiters = item->waiters;
    }
    {
        CAutoLock lock(*m_pOwner);
        for (const auto& waiter : waiters) {
            if (!m_pOwner->IsJobRunning(waiter.jobId))
                continue;
            if (code != kStored)
                waiter.task->SetKeepData(true);
            waiter.task->OnHeaderData(log.data(), static_cast<int>(log.size()));
            m_pOwner->UpdateJob(waiter.jobId, code);
        }
    }
    HandBack(*item);
}

void vqUploadCache::HandBack(vqUploadResourceFileItem& item) {
    std::vector<vqUploadResourceFileItem::Waiter> waiters;
    {
        CAutoLock lock(*this);
        waiters.swap(item.waiters);
    }
    for (const auto& waiter : waiters)
        m_pOwner->ReleaseOnUiThread(waiter.task);
}
