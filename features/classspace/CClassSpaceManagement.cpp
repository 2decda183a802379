/*
 * Keeps the records of downloads, uploads and folder downloads, runs them through background tasks
 * and saves them to one file after changes. A record normally goes from paused to started, then to
 * transferred when its bytes have moved, and to finished when the server has taken note. Task
 * reports and server replies come back here, find their record and move it on. A folder download
 * runs its files one by one. LoadTransferFile comes first, because Save does nothing without the
 * path it sets. Records live behind unique pointers, so folders may point at them while the lists
 * grow.
 */
#include "features/classspace/CClassSpaceManagement.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceView.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "features/classspace/vqClassSpacePaths.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "features/classspace/vqClassSpaceScenes.h"
#include "features/classspace/vqClassSpaceToasts.h"
#include "features/classspace/vqClassSpaceTransferFile.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <set>

using namespace cocos2d;

namespace {

constexpr const char* kFailedToast = "@msg_classspace_transfer_failed";
constexpr int kResultExists = 31;

// Job numbers start again with every run of the program: only the numbers a manager of this run gave
// out may be cancelled, never another feature's job that happens to carry an old number now.
std::set<int>& JobsOfThisRun() {
    // The set lives as long as the program, so a manager made later in the same run can still
    // cancel jobs that an earlier one started.
    static std::set<int> jobs;
    return jobs;
}

void CancelOwnJob(int taskNo) {
    if (taskNo != 0 && JobsOfThisRun().count(taskNo))
        CBackgroundThread::CancelJob(taskNo);
}

// A task let go of from inside its own report: freed once the frame's pool drains.
template <class Task>
void LetGo(Task*& task) {
    if (!task)
        return;
    // The autorelease gives back the reference the record took with retain(). The handler is
    // cleared first, so the task no longer reports here, and the null pointer makes a second call
    // do nothing.
    task->ClearHandler();
    task->autorelease();
    task = nullptr;
}

// Pauses the record when its job is stopped (or there is none); a job that ended meanwhile is left alone.
template <class Record>
bool StopJob(Record* record) {
    // False comes back when the thread exists but refuses the cancel. The record then keeps its
    // task, so the report of the ended job still finds it by that pointer. With no number or no
    // thread there is nothing to cancel, and the record is paused at once.
    if (record->taskNo != 0 && CBackgroundThread::GetInstance() &&
        !CBackgroundThread::CancelJob(record->taskNo))
        return false;
    if (record->state != kTransferFinished)
        record->state = kTransferPaused;
    record->taskNo = 0;
    LetGo(record->task);
    return true;
}

// A file's folderTaskId holds the id of the folder download it belongs to, and -1 when it was
// started by itself.
bool SameFolderFile(const CClassSpaceDownloadInfo& file, const CClassSpaceFolderDownloadInfo& folder) {
    return file.zoneId == folder.zoneId && file.folderTaskId == folder.folderId;
}

}  // namespace

CClassSpaceManagement::CClassSpaceManagement() = default;

CClassSpaceManagement::~CClassSpaceManagement() {
    // Requests and handlers are cut before the records are freed, because a task may outlive its
    // record's reference and a late report or reply would otherwise reach a destroyed manager.
    vqApp::CancelRequestsOf(this);
    for (auto& record : m_downloads) {
        if (record->task)
            record->task->ClearHandler();
        CC_SAFE_RELEASE_NULL(record->task);
    }
    for (auto& record : m_uploads) {
        if (record->task)
            record->task->ClearHandler();
        CC_SAFE_RELEASE_NULL(record->task);
    }
    // A manager that showed a view closes the class space: its view is the running scene.
    const bool shown = m_pClassSpaceScene || m_pTransferScene;
    // The flag is taken before these releases set both pointers to null.
    CC_SAFE_RELEASE_NULL(m_pClassSpaceScene);
    CC_SAFE_RELEASE_NULL(m_pTransferScene);
    // A newer manager may have been published under the name meanwhile; its entry stays.
    if (Current() == this)
        RemoveGlobalParam(kGlobalName);
    if (shown && CCDirector::sharedDirector()->getRunningScene())
        CCDirector::sharedDirector()->popScene();
}

CClassSpaceManagement* CClassSpaceManagement::createPublished() {
    auto* manager = new CClassSpaceManagement();
    SetGlobalParam(kGlobalName, manager);
    return manager;
}

CClassSpaceManagement* CClassSpaceManagement::Current() {
    return static_cast<CClassSpaceManagement*>(GetGlobalParam(kGlobalName));
}

// Takes the records of the saved file and brings running transfers back. Old jobs of this run are
// cancelled first, then the lists are replaced, single transfers restarted, folders given their
// file pointers, and last the folders continued, which needs those pointers. A file that cannot be
// read is replaced by a newly written one. Returns false without a user folder.
bool CClassSpaceManagement::LoadTransferFile() {
    std::string folder = vqApp::GetUserShareDir();
    if (folder.empty())
        return false;
    if (folder.back() != '/')
        folder += '/';
    m_strPath = folder + kFileName;
    vqClassSpaceTransferFile::Contents contents;
    if (!vqClassSpaceTransferFile::Read(m_strPath, &contents)) {
        contents = vqClassSpaceTransferFile::Contents();
        return Save();
    }
    for (const auto& record : contents.downloads)
        CancelOwnJob(record->taskNo);
    for (const auto& record : contents.uploads)
        CancelOwnJob(record->taskNo);
    m_uploads = std::move(contents.uploads);
    m_downloads = std::move(contents.downloads);
    m_folders = std::move(contents.folders);
    for (auto& record : m_downloads) {
        // A file of a folder download runs again only through its folder.
        if (record->folderTaskId != -1 && record->state == kTransferStarted) {
            record->state = kTransferPaused;
            record->taskNo = 0;
        }
    }
    // The loop counts by index because StartUpload may add to the list. The saved job number only
    // tells that the transfer was running; it is read first and then cleared, as it means nothing
    // to the new job.
    for (size_t i = 0; i < m_uploads.size(); ++i) {
        CClassSpaceUploadInfo* record = m_uploads[i].get();
        const bool wasRunning = record->state != kTransferFinished && record->taskNo != 0;
        record->taskNo = 0;
        if (wasRunning && !StartUpload(*record, 1302, 0, 1))
            FailUpload(record, "");
    }
    for (size_t i = 0; i < m_downloads.size(); ++i) {
        CClassSpaceDownloadInfo* record = m_downloads[i].get();
        const bool wasRunning = record->state != kTransferFinished && record->taskNo != 0;
        record->taskNo = 0;
        if (wasRunning && record->folderTaskId == -1 && !StartDownload(*record, true)) {
            record->state = kTransferPaused;
            record->failed = true;
        }
    }
    for (auto& folder : m_folders) {
        // The pointers are rebuilt from the download list, in its order, which is also the order
        // in which the files run.
        for (auto& file : m_downloads) {
            if (SameFolderFile(*file, *folder))
                folder->files.push_back(file.get());
        }
    }
    Save();
    for (size_t i = 0; i < m_folders.size(); ++i) {
        CClassSpaceFolderDownloadInfo* folder = m_folders[i].get();
        if (folder->state == kTransferStarted || folder->state == kTransferTransferred)
            ContinueFolder(folder);
    }
    UpdateRunningCount();
    return true;
}

bool CClassSpaceManagement::Save() {
    if (m_strPath.empty())
        return false;
    return vqClassSpaceTransferFile::Write(m_strPath, m_downloads, m_uploads, m_folders);
}

// ---- views

CClassSpaceView* CClassSpaceManagement::ViewOf(int mode) const {
    // Null for another mode, for a scene not made yet and for a scene whose user object is not a
    // class space view; callers test for it.
    CCScene* scene = mode == kFileView       ? m_pClassSpaceScene
                     : mode == kTransferView ? m_pTransferScene
                                             : nullptr;
    return scene ? dynamic_cast<CClassSpaceView*>(scene->getUserObject()) : nullptr;
}

void CClassSpaceManagement::SetClassSpaceScene(CCScene* scene) {
    if (scene == m_pClassSpaceScene)
        return;
    // The new scene is retained before the old one is released. Passing null just lets go of the
    // old one.
    CC_SAFE_RETAIN(scene);
    CC_SAFE_RELEASE(m_pClassSpaceScene);
    m_pClassSpaceScene = scene;
}

CCScene* CClassSpaceManagement::GetTransferScene(bool create) {
    if (!m_pTransferScene && create) {
        m_pTransferScene = MakeClassSpaceTransferScene();
        CC_SAFE_RETAIN(m_pTransferScene);
    }
    return m_pTransferScene;
}

bool CClassSpaceManagement::ShowScene(int mode) {
    CCScene* scene = nullptr;
    if (mode == kFileView) {
        if (!m_pClassSpaceScene)
            SetClassSpaceScene(MakeClassSpaceFileScene());
        scene = m_pClassSpaceScene;
    } else if (mode == kTransferView) {
        scene = GetTransferScene(true);
    }
    if (!scene)
        return false;
    // The mode changes once there is a scene, so a failed call leaves the old view in charge of
    // counts and progress. runWithScene is for the first scene of the director, replaceScene for
    // the later ones.
    m_nViewMode = mode;
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    return true;
}

int CClassSpaceManagement::CountRunning() const {
    // A folder download counts as one, whatever its files do: two single downloads with jobs and
    // one started folder of 30 files give 3.
    int count = 0;
    for (const auto& record : m_downloads)
        count += record->folderTaskId == -1 && record->state != kTransferFinished && record->taskNo != 0;
    for (const auto& record : m_uploads)
        count += record->state != kTransferFinished && record->taskNo != 0;
    for (const auto& folder : m_folders)
        count += folder->state == kTransferStarted;
    return count;
}

void CClassSpaceManagement::UpdateRunningCount() {
    if (CClassSpaceView* view = ViewOf(m_nViewMode))
        view->UpdateTransferCount(CountRunning());
}

void CClassSpaceManagement::RefreshTransferList() {
    if (m_nViewMode != kTransferView)
        return;
    if (CClassSpaceView* view = ViewOf(kTransferView))
        view->RefreshList();
}

// ---- finding records

CClassSpaceDownloadInfo* CClassSpaceManagement::FindDownload(const CClassSpaceDownloadInfo& copy,
                                                             bool withDirectory) const {
    // The folder task id is part of the identity, so a file taken by itself and the same file
    // taken through a folder are two records. With the directory compared as well, the same file
    // under another path is a record of its own.
    for (const auto& record : m_downloads) {
        if (record->fileId == copy.fileId && record->zoneId == copy.zoneId &&
            record->folderId == copy.folderId && record->folderTaskId == copy.folderTaskId &&
            (!withDirectory || record->fileDir == copy.fileDir))
            return record.get();
    }
    return nullptr;
}

CClassSpaceUploadInfo* CClassSpaceManagement::FindUpload(const CClassSpaceUploadInfo& copy,
                                                         bool fileIdOnly) const {
    for (const auto& record : m_uploads) {
        if (record->fileId == copy.fileId &&
            (fileIdOnly || (record->zoneId == copy.zoneId && record->folderId == copy.folderId)))
            return record.get();
    }
    return nullptr;
}

CClassSpaceFolderDownloadInfo* CClassSpaceManagement::FindFolder(int zoneId, int folderId) const {
    for (const auto& folder : m_folders) {
        if (folder->zoneId == zoneId && folder->folderId == folderId)
            return folder.get();
    }
    return nullptr;
}

CClassSpaceDownloadInfo* CClassSpaceManagement::FindDownloadByTask(const void* task) const {
    for (const auto& record : m_downloads) {
        // Records without a task hold null, so a null task must not match. The pointer is compared
        // and not followed, which lets late reports of released tasks come to nothing.
        if (task && record->task == task)
            return record.get();
    }
    return nullptr;
}

// ---- downloads

std::string CClassSpaceManagement::DownloadedFilePath(const CClassSpaceDownloadInfo& record) {
    std::vector<std::string> parts;
    if (!vqClassSpacePaths::SplitRelative(record.fileDir, record.fileName, &parts))
        return std::string();
    return vqClassSpacePaths::Join(GetClassSpaceDir(), parts);
}

std::string CClassSpaceManagement::DownloadedFolderPath(const CClassSpaceFolderDownloadInfo& record) {
    std::vector<std::string> parts;
    if (!vqClassSpacePaths::SplitRelative(record.fileDir, record.fileName, &parts))
        return std::string();
    return vqClassSpacePaths::Join(GetClassSpaceDir(), parts);
}

// Works on the record that matches the copy or makes a new one. False means refused: nothing was
// started and a new record is dropped. True does not mean success, since a start that fails is
// handled by FailDownload and shows in the record's failed flag, which ContinueFolder tests. The
// copy comes by value, so a caller may pass the very record that changes here.
bool CClassSpaceManagement::StartDownload(CClassSpaceDownloadInfo copy, bool startNow) {
    CClassSpaceDownloadInfo* record = FindDownload(copy, true);
    std::unique_ptr<CClassSpaceDownloadInfo> made;
    if (!record) {
        copy.task = nullptr;
        made = std::make_unique<CClassSpaceDownloadInfo>(copy);
        record = made.get();
    }
    if (!startNow) {
        record->state = kTransferPaused;
        record->taskNo = 0;
        record->failed = false;
        if (made)
            m_downloads.push_back(std::move(made));
        // The same file can be queued again by a repeated listing, so the pointer is added once
        // per folder.
        for (auto& folder : m_folders) {
            if (SameFolderFile(*record, *folder) &&
                std::find(folder->files.begin(), folder->files.end(), record) == folder->files.end())
                folder->files.push_back(record);
        }
        Save();
        UpdateRunningCount();
        return true;
    }
    const std::string extension = GetFileExtension(record->fileName);
    std::vector<std::string> parts;
    if (extension.empty() || !vqClassSpacePaths::SplitRelative(record->fileDir, record->fileName, &parts))
        return false;
    CDownloadTask* task = CDownloadTask::create();
    if (!task || !task->Init((record->fileId + extension).c_str()))
        return false;
    if (made)
        m_downloads.push_back(std::move(made));
    LetGo(record->task);
    task->retain();
    record->task = task;
    record->failed = false;
    task->SetHandler(this, event_selector(CClassSpaceManagement::OnDownloadTaskEvent), nullptr);
    // Reports sent from inside Start() are ignored by the handler; the outcome is read from the
    // return value and the task's state below. Otherwise a file that is done at once could be
    // completed twice.
    m_pStartingTask = task;
    const bool started = task->Start();
    m_pStartingTask = nullptr;
    if (started) {
        record->state = kTransferStarted;
        record->taskNo = task->GetJobId();
        JobsOfThisRun().insert(record->taskNo);
        record->fileSize = std::max<int64_t>(record->fileSize, task->GetTotalLength());
        Save();
    } else if (task->GetState() == CBackgroundTask::kDone) {
        // A task that is done without starting a job has its file on disk already; the size comes
        // from that file, with a negative answer taken as 0.
        record->taskNo = 0;
        record->fileSize = std::max<int64_t>(0, vq_file_size(task->GetLocalPath().c_str()));
        CompleteDownload(record, false);
    } else {
        FailDownload(record);
    }
    UpdateRunningCount();
    return true;
}

bool CClassSpaceManagement::CopyToClassSpaceFolder(const CClassSpaceDownloadInfo& record) {
    std::vector<std::string> parts;
    if (!vqClassSpacePaths::SplitRelative(record.fileDir, record.fileName, &parts))
        return false;
    // The task knows where it stored the file; without a task the path is worked out from the id
    // and the extension, the same name StartDownload gives to Init.
    const std::string source = record.task
                                   ? record.task->GetLocalPath()
                                   : CResourceRef((record.fileId + GetFileExtension(record.fileName)).c_str(),
                                                  CResourceRef::Origin::Outside)
                                         .GetLocalPath();
    return !source.empty() && vqClassSpacePaths::CopyInto(source, GetClassSpaceDir(), parts);
}

void CClassSpaceManagement::CompleteDownload(CClassSpaceDownloadInfo* record, bool fromJob) {
    // Finished means copied and reported: a file that cannot be placed fails as a transfer does.
    if (!CopyToClassSpaceFolder(*record)) {
        FailDownload(record);
        return;
    }
    // A folder file that needed no job is finished here without a report to the server, so the
    // folder walk can go straight on. The others become transferred and wait for
    // OnRecordDownloadReply; that state is set before the request because the reply looks for it.
    record->taskNo = 0;
    if (record->folderTaskId != -1 && !fromJob) {
        record->state = kTransferFinished;
        for (auto& folder : m_folders) {
            if (SameFolderFile(*record, *folder))
                folder->folderSize = std::max(folder->folderSize, GetFolderSize(*folder));
        }
        Save();
        return;
    }
    record->state = kTransferTransferred;
    Save();
    RecordDownload(*record);
}

// Pauses the record, and with it the whole folder download when it belongs to one. The task
// pointer is left to the caller or to the next start, which lets go of it.
void CClassSpaceManagement::FailDownload(CClassSpaceDownloadInfo* record) {
    record->state = kTransferPaused;
    record->taskNo = 0;
    record->failed = true;
    Save();
    ShowClassSpaceToast(kFailedToast);
    if (record->folderTaskId != -1)
        PauseFolderAfterFailure(record->zoneId, record->folderTaskId);
    RefreshTransferList();
}

void CClassSpaceManagement::PauseFolderAfterFailure(int zoneId, int folderTaskId) {
    // Other files keep their states; the folder goes on when ContinueFolder runs again, which
    // clears the failed flag.
    for (auto& folder : m_folders) {
        if (folder->zoneId == zoneId && folder->folderId == folderTaskId) {
            folder->state = kTransferPaused;
            folder->failed = true;
        }
    }
    Save();
}

bool CClassSpaceManagement::OnDownloadTaskEvent(int id, void* p1, void* task, void*) {
    // What a start reports before it returns is taken in by the start.
    if (task == m_pStartingTask)
        return true;
    CClassSpaceDownloadInfo* record = FindDownloadByTask(task);
    if (!record)
        return true;
    // The event's first pointer carries the percentage as a number, not an address.
    const int percent = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (id == CBackgroundTask::kRunning) {
        if (m_nViewMode != kTransferView)
            return true;
        if (record->fileSize == 0)
            record->fileSize = record->task->GetTotalLength();
        CClassSpaceView* view = ViewOf(kTransferView);
        if (!view)
            return true;
        if (record->folderTaskId == -1) {
            view->OnDownloadProgress(percent, *record);
            return true;
        }
        for (auto& folder : m_folders) {
            if (!SameFolderFile(*record, *folder))
                continue;
            if (folder->folderSize == 0)
                folder->folderSize = GetFolderSize(*folder);
            view->OnFolderProgress(GetFolderPercent(*folder), *folder);
        }
        return true;
    }
    if (id == CBackgroundTask::kDone) {
        // The size is known once the file is whole, whichever view was showing meanwhile.
        record->fileSize = std::max(record->fileSize, record->task->GetTotalLength());
        const CClassSpaceDownloadInfo done = *record;
        // The task is let go after CompleteDownload, which still asks it for the path of the file.
        // A completion that failed has paused the folder, and resuming it would start the same
        // file over again.
        CompleteDownload(record, true);
        LetGo(record->task);
        if (!record->failed && done.folderTaskId != -1)
            ResumeFolder(done.zoneId, done.folderTaskId);
        RefreshTransferList();
        UpdateRunningCount();
    } else if (id == CBackgroundTask::kFailed || id == CBackgroundTask::kNotAvailableYet) {
        LetGo(record->task);
        FailDownload(record);
        UpdateRunningCount();
    }
    return true;
}

void CClassSpaceManagement::RecordDownload(const CClassSpaceDownloadInfo& record) {
    vqClassSpaceRequests::RecordDownload(
        {this, httpresponse_selector(CClassSpaceManagement::OnRecordDownloadReply), nullptr}, record.fileId);
}

void CClassSpaceManagement::OnRecordDownloadReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    // The reply names the file in "msg", so one answer finishes every transferred record with that
    // id, for instance a single download and the same file of a folder. A failed reply gives an
    // empty id and changes no record.
    const std::string fileId = reply ? reply->getString("msg", "") : "";
    bool changed = false;
    for (auto& record : m_downloads) {
        // Only a reported file waits for this answer; a queued or running file of the same id does not.
        if (!fileId.empty() && record->fileId == fileId && record->state == kTransferTransferred) {
            record->state = kTransferFinished;
            changed = true;
        }
    }
    if (changed) {
        Save();
        RefreshTransferList();
    }
    UpdateRunningCount();
}

// ---- folders

bool CClassSpaceManagement::AddFolderDownload(CClassSpaceFolderDownloadInfo copy) {
    CClassSpaceFolderDownloadInfo* folder = FindFolder(copy.zoneId, copy.folderId);
    if (folder) {
        folder->fileName = copy.fileName;
        folder->fileDir = copy.fileDir;
    } else {
        copy.files.clear();
        m_folders.push_back(std::make_unique<CClassSpaceFolderDownloadInfo>(copy));
        folder = m_folders.back().get();
        for (auto& file : m_downloads) {
            if (SameFolderFile(*file, *folder))
                folder->files.push_back(file.get());
        }
    }
    // A repeated download starts its bookkeeping anew but keeps the files already attached.
    // Incomplete stays set until the whole tree has been listed.
    folder->state = kTransferPaused;
    folder->incomplete = true;
    folder->listingFailed = false;
    folder->failed = false;
    folder->pendingListings = 0;
    Save();
    UpdateRunningCount();
    return true;
}

void CClassSpaceManagement::BeginFolderListing(int zoneId, int rootId) {
    // Needs one EndFolderListing for the same zone and root, or the folder goes on waiting for a
    // reply and does not finish.
    if (CClassSpaceFolderDownloadInfo* folder = FindFolder(zoneId, rootId))
        ++folder->pendingListings;
}

void CClassSpaceManagement::EndFolderListing(int zoneId, int rootId, bool succeeded) {
    CClassSpaceFolderDownloadInfo* folder = FindFolder(zoneId, rootId);
    if (!folder)
        return;
    // With a root of two subfolders the count goes 1, then 3 while the root's reply is read, then
    // 2, 1 and 0 as the listings end. At 0 without a failure the tree is complete. After a failure
    // incomplete stays set, so the folder pauses at its end instead of finishing.
    folder->pendingListings = std::max(0, folder->pendingListings - 1);
    if (!succeeded && !folder->listingFailed) {
        folder->listingFailed = true;
        ShowClassSpaceToast(kFailedToast);
    }
    if (folder->pendingListings == 0 && !folder->listingFailed) {
        folder->incomplete = false;
        Save();
    }
    // Files run as soon as their listing came; the folder finishes only once the whole tree is known.
    ContinueFolder(folder);
}

void CClassSpaceManagement::ResumeFolder(int zoneId, int folderId) {
    if (CClassSpaceFolderDownloadInfo* folder = FindFolder(zoneId, folderId))
        ContinueFolder(folder);
}

bool CClassSpaceManagement::ContinueFolder(CClassSpaceFolderDownloadInfo* folder) {
    // A file that completes at once from the cache lets the walk go on here instead of nesting.
    if (m_bContinuing)
        return true;
    // The flag covers the whole manager, and the loop below has no return, so it is cleared after
    // every walk. A return added inside would stop folders from continuing.
    m_bContinuing = true;
    folder->failed = false;
    for (;;) {
        CClassSpaceDownloadInfo* next = nullptr;
        bool running = false;
        for (CClassSpaceDownloadInfo* file : folder->files) {
            // A started file with a job means the folder waits for it. A file marked started but
            // without a job number is taken up again like a paused one.
            if (file->state == kTransferStarted && file->taskNo != 0) {
                running = true;
                break;
            }
            if (file->state == kTransferPaused || file->state == kTransferStarted) {
                next = file;
                break;
            }
        }
        if (running)
            break;
        // No file is left to run: the folder finishes when its tree is complete, pauses when a
        // listing failed, and just waits while listings are open.
        if (!next) {
            if (folder->pendingListings == 0 && !folder->incomplete) {
                FinishFolder(folder);
            } else if (folder->pendingListings == 0) {
                folder->state = kTransferPaused;
                Save();
            }
            break;
        }
        folder->state = kTransferStarted;
        if (!StartDownload(*next, true) || next->failed) {
            next->failed = true;
            next->state = kTransferPaused;
            PauseFolderAfterFailure(folder->zoneId, folder->folderId);
            break;
        }
        // A job number means the file is on its way, and its done report resumes the walk through
        // ResumeFolder. Number 0 without a failure means the file was finished at once, so the
        // loop takes the next.
        if (next->taskNo != 0)
            break;
    }
    m_bContinuing = false;
    UpdateRunningCount();
    return true;
}

void CClassSpaceManagement::FinishFolder(CClassSpaceFolderDownloadInfo* folder) {
    folder->state = kTransferFinished;
    const int64_t size = GetFolderSize(*folder);
    if (size > 0)
        folder->folderSize = size;
    Save();
    RefreshTransferList();
    UpdateRunningCount();
}

int64_t CClassSpaceManagement::GetFolderSize(const CClassSpaceFolderDownloadInfo& folder) const {
    int64_t size = 0;
    for (const auto& file : m_downloads) {
        if (SameFolderFile(*file, folder))
            size += file->fileSize;
    }
    return size;
}

int CClassSpaceManagement::GetFolderPercent(const CClassSpaceFolderDownloadInfo& folder) const {
    // n counts the folder's files, k is how many come before the started one and p is its
    // progress. Files before it count as done: with the third of four files at 50, a share is 25
    // and the result is 12.5 plus 50, cut to 62. With no file started the result is 0.
    int n = 0;
    int k = 0;
    int p = 0;
    for (const auto& file : m_downloads) {
        if (!SameFolderFile(*file, folder))
            continue;
        if (file->state == kTransferStarted) {
            k = n;
            p = file->task ? file->task->GetProgress() : 0;
        }
        ++n;
    }
    if (n == 0)
        return 0;
    const float share = 100.0f / static_cast<float>(n);
    return static_cast<int>(static_cast<float>(p) * share / 100.0f + static_cast<float>(k) * share);
}

// ---- pausing and deleting

template <class Record>
bool CClassSpaceManagement::PauseFound(Record* record) {
    if (!record)
        return false;
    // The result tells that the record was found, not that it was stopped: a job that ended
    // meanwhile leaves the record as it is for its own report.
    if (StopJob(record))
        Save();
    UpdateRunningCount();
    return true;
}

bool CClassSpaceManagement::PauseDownload(const CClassSpaceDownloadInfo& copy) {
    return PauseFound(FindDownload(copy, false));
}

bool CClassSpaceManagement::PauseUpload(const CClassSpaceUploadInfo& copy) {
    return PauseFound(FindUpload(copy, true));
}

bool CClassSpaceManagement::PauseFolder(const CClassSpaceFolderDownloadInfo& copy) {
    for (auto& folder : m_folders) {
        if (folder->zoneId == copy.zoneId && folder->folderId == copy.folderId &&
            folder->state != kTransferFinished)
            folder->state = kTransferPaused;
    }
    Save();
    for (size_t i = 0; i < m_downloads.size(); ++i) {
        CClassSpaceDownloadInfo* file = m_downloads[i].get();
        if (file->zoneId == copy.zoneId && file->folderTaskId == copy.folderId && file->taskNo != 0)
            PauseDownload(*file);
    }
    UpdateRunningCount();
    return true;
}

void CClassSpaceManagement::RemoveFromFolders(const CClassSpaceDownloadInfo* record) {
    for (auto& folder : m_folders)
        folder->files.erase(std::remove(folder->files.begin(), folder->files.end(), record),
                            folder->files.end());
}

bool CClassSpaceManagement::DeleteDownload(const CClassSpaceDownloadInfo& copy) {
    CClassSpaceDownloadInfo* record = FindDownload(copy, false);
    if (!record)
        return false;
    CancelOwnJob(record->taskNo);
    LetGo(record->task);
    // Folders hold plain pointers to the records, so these go before the record is destroyed by
    // the erase. The file on disk stays; DeleteDownloadedFile removes it.
    RemoveFromFolders(record);
    m_downloads.erase(std::find_if(m_downloads.begin(), m_downloads.end(),
                                   [record](const auto& kept) { return kept.get() == record; }));
    Save();
    RefreshTransferList();
    return true;
}

bool CClassSpaceManagement::DeleteUpload(const CClassSpaceUploadInfo& copy) {
    CClassSpaceUploadInfo* record = FindUpload(copy, false);
    if (!record)
        return false;
    CancelOwnJob(record->taskNo);
    LetGo(record->task);
    m_uploads.erase(std::find_if(m_uploads.begin(), m_uploads.end(),
                                 [record](const auto& kept) { return kept.get() == record; }));
    Save();
    RefreshTransferList();
    return true;
}

bool CClassSpaceManagement::DeleteFolderDownload(const CClassSpaceFolderDownloadInfo& copy,
                                                 bool deleteFiles) {
    CClassSpaceFolderDownloadInfo* folder = FindFolder(copy.zoneId, copy.folderId);
    if (!folder)
        return false;
    // Copied because DeleteDownload takes pointers out of folder->files while the loop runs. The
    // record is copied too, as it is destroyed by that call while its values are still passed by
    // reference.
    const std::vector<CClassSpaceDownloadInfo*> files = folder->files;
    for (CClassSpaceDownloadInfo* file : files) {
        const CClassSpaceDownloadInfo fileCopy = *file;
        PauseDownload(fileCopy);
        if (deleteFiles)
            DeleteDownloadedFile(fileCopy);
        DeleteDownload(fileCopy);
    }
    m_folders.erase(std::find_if(m_folders.begin(), m_folders.end(),
                                 [folder](const auto& kept) { return kept.get() == folder; }));
    Save();
    RefreshTransferList();
    UpdateRunningCount();
    return true;
}

bool CClassSpaceManagement::DeleteDownloadedFile(const CClassSpaceDownloadInfo& copy) {
    std::vector<std::string> parts;
    return vqClassSpacePaths::SplitRelative(copy.fileDir, copy.fileName, &parts) &&
           vqClassSpacePaths::RemoveInside(GetClassSpaceDir(), parts);
}

// ---- uploads

bool CClassSpaceManagement::StartUpload(CClassSpaceUploadInfo copy, int code, int extra, int flag) {
    const std::string extension = GetFileExtension(copy.fileName);
    if (extension.empty())
        return false;
    // The task is prepared before a record is looked up or added, so a refused start leaves the
    // list as it was.
    CUploadTask* task = CUploadTask::create();
    if (!task || !task->Init((copy.fileId + extension).c_str(), code, extra, "", flag, 0, 0))
        return false;
    CClassSpaceUploadInfo* record = FindUpload(copy, false);
    if (!record) {
        copy.task = nullptr;
        m_uploads.push_back(std::make_unique<CClassSpaceUploadInfo>(copy));
        record = m_uploads.back().get();
    }
    LetGo(record->task);
    task->retain();
    record->task = task;
    record->failed = false;
    record->failure.clear();
    task->SetHandler(this, event_selector(CClassSpaceManagement::OnUploadTaskEvent), nullptr);
    record->state = kTransferStarted;
    m_pStartingTask = task;
    task->Start();
    m_pStartingTask = nullptr;
    record->taskNo = task->GetJobId();
    if (record->taskNo != 0)
        JobsOfThisRun().insert(record->taskNo);
    record->fileSize = task->GetFileSize();
    Save();
    UpdateRunningCount();
    return true;
}

// The reason is the server's message when a registration was refused and empty in the other cases;
// it is kept in the record.
void CClassSpaceManagement::FailUpload(CClassSpaceUploadInfo* record, const std::string& why) {
    record->state = kTransferPaused;
    record->taskNo = 0;
    record->failed = true;
    record->failure = why;
    Save();
    ShowClassSpaceToast(kFailedToast);
    RefreshTransferList();
}

bool CClassSpaceManagement::OnUploadTaskEvent(int id, void* p1, void* task, void*) {
    if (task == m_pStartingTask)
        return true;
    const int percent = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    for (size_t i = 0; i < m_uploads.size(); ++i) {
        CClassSpaceUploadInfo* record = m_uploads[i].get();
        if (record->task != task)
            continue;
        if (id == CBackgroundTask::kRunning) {
            if (m_nViewMode == kTransferView)
                if (CClassSpaceView* view = ViewOf(kTransferView))
                    view->OnUploadProgress(percent, *record);
        } else if (id == CBackgroundTask::kDone) {
            // The bytes are up, but the upload is not finished until AddUploadedResource has been
            // answered. The state is set first because OnAddRscReply accepts a record in this
            // state alone.
            record->state = kTransferTransferred;
            Save();
            AddUploadedResource(*record);
            LetGo(record->task);
        } else if (id == CBackgroundTask::kFailed || id == CBackgroundTask::kNotAvailableYet) {
            LetGo(record->task);
            FailUpload(record, "");
        }
    }
    if (id != CBackgroundTask::kRunning) {
        RestartIdleUploads();
        UpdateRunningCount();
    }
    return true;
}

void CClassSpaceManagement::AddUploadedResource(const CClassSpaceUploadInfo& record) {
    const intptr_t id = m_nextRequestId++;
    CClassSpaceUploadInfo identity = record;
    // The waiting entry identifies the upload by its ids; the task pointer is cleared because the
    // entry holds no reference to it.
    identity.task = nullptr;
    m_registrations.push_back({id, identity});
    if (!vqClassSpaceRequests::AddResource(
            {this, httpresponse_selector(CClassSpaceManagement::OnAddRscReply), reinterpret_cast<void*>(id)},
            record.zoneId, record.folderId, record.fileId, record.fileName)) {
        m_registrations.pop_back();
        if (CClassSpaceUploadInfo* own = FindUpload(identity, false))
            FailUpload(own, "");
    }
}

void CClassSpaceManagement::OnAddRscReply(int status, vqHttpResponse* response, void* userData) {
    const auto id = reinterpret_cast<intptr_t>(userData);
    auto pending = std::find_if(m_registrations.begin(), m_registrations.end(),
                                [id](const PendingRegistration& kept) { return kept.id == id; });
    if (pending == m_registrations.end())
        return;
    const CClassSpaceUploadInfo identity = pending->identity;
    m_registrations.erase(pending);
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    // The upload may have been deleted while its registration was on its way.
    CClassSpaceUploadInfo* record = FindUpload(identity, false);
    if (!record || record->state != kTransferTransferred)
        return;
    const int result = reply ? reply->getInt("result", -1) : -1;
    // Result 31 counts as success like 0. Without a reply or without a result the value is -1, and
    // the upload fails with the reply's message, if there is one.
    if (reply && (result == 0 || result == kResultExists)) {
        record->state = kTransferFinished;
        record->taskNo = 0;
        Save();
    } else {
        FailUpload(record, reply ? reply->getString("msg", "") : "");
    }
    RefreshTransferList();
    UpdateRunningCount();
}

void CClassSpaceManagement::RestartIdleUploads() {
    for (size_t i = 0; i < m_uploads.size(); ++i) {
        CClassSpaceUploadInfo* record = m_uploads[i].get();
        // Started with a job number but without a task is a record whose task has been let go.
        // StartUpload gets a copy, finds the record by its ids and gives it a new task.
        if (!record->task && record->state == kTransferStarted && record->taskNo > 0)
            StartUpload(*record, 1302, 0, 1);
    }
}
