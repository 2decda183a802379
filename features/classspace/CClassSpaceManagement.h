#pragma once

#include "engine/core/CCObject.h"
#include "features/classspace/CClassSpaceTransferRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassSpaceView;
class vqHttpResponse;

// The class space's transfers while it is open: single-file downloads, folder downloads (one file after
// the other) and uploads, each a task of the background thread. Every change is written at once to
// "transfer.json" in the user's cache folder; transfers that were running when the class space closed
// start again when it opens. Published as the global parameter "cs_pTransferMag". UI thread only.
class CClassSpaceManagement : public cocos2d::CCObject {
public:
    static constexpr const char* kGlobalName = "cs_pTransferMag";
    static constexpr const char* kFileName = "transfer.json";
    enum ViewMode { kNoView = -1, kFileView = 0, kTransferView = 1 };

    CClassSpaceManagement();
    ~CClassSpaceManagement() override;
    // A new manager with one reference, published; null without a signed-in user's folder.
    static CClassSpaceManagement* createPublished();
    // The published manager, or null.
    static CClassSpaceManagement* Current();

    bool LoadTransferFile();
    std::string GetTransferFilePath() const { return m_strPath; }

    // The views between which the class space switches by replacing the running scene.
    bool ShowScene(int mode);
    void SetClassSpaceScene(cocos2d::CCScene* scene);
    cocos2d::CCScene* GetClassSpaceScene() const { return m_pClassSpaceScene; }
    void SetViewMode(int mode) { m_nViewMode = mode; }
    int GetViewMode() const { return m_nViewMode; }
    cocos2d::CCScene* GetTransferScene(bool create);

    bool StartDownload(CClassSpaceDownloadInfo copy, bool startNow);
    bool StartUpload(CClassSpaceUploadInfo copy, int code, int extra, int flag);
    bool AddFolderDownload(CClassSpaceFolderDownloadInfo copy);
    void ResumeFolder(int zoneId, int folderId);
    bool ContinueFolder(CClassSpaceFolderDownloadInfo* folder);
    bool PauseDownload(const CClassSpaceDownloadInfo& copy);
    bool PauseUpload(const CClassSpaceUploadInfo& copy);
    bool PauseFolder(const CClassSpaceFolderDownloadInfo& copy);
    // Records and the file always agree: the record's element goes with it.
    bool DeleteDownload(const CClassSpaceDownloadInfo& copy);
    bool DeleteUpload(const CClassSpaceUploadInfo& copy);
    bool DeleteFolderDownload(const CClassSpaceFolderDownloadInfo& copy, bool deleteFiles);
    // Deletes the downloaded file inside the class-space folder only.
    static bool DeleteDownloadedFile(const CClassSpaceDownloadInfo& copy);
    // The downloaded file's path, or "" when its directory and name do not make a path inside the folder.
    static std::string DownloadedFilePath(const CClassSpaceDownloadInfo& record);
    static std::string DownloadedFolderPath(const CClassSpaceFolderDownloadInfo& record);
    void UpdateRunningCount();
    int CountRunning() const;

    // The screen lists a folder download's tree; the folder finishes only once every listing answered.
    void BeginFolderListing(int zoneId, int rootId);
    void EndFolderListing(int zoneId, int rootId, bool succeeded);

    int64_t GetFolderSize(const CClassSpaceFolderDownloadInfo& folder) const;
    int GetFolderPercent(const CClassSpaceFolderDownloadInfo& folder) const;

    const std::vector<std::unique_ptr<CClassSpaceDownloadInfo>>& Downloads() const { return m_downloads; }
    const std::vector<std::unique_ptr<CClassSpaceUploadInfo>>& Uploads() const { return m_uploads; }
    const std::vector<std::unique_ptr<CClassSpaceFolderDownloadInfo>>& Folders() const { return m_folders; }

    // Role of the user in the current zone and the zone's kind, kept for the class-space screens.
    int role = 0;
    int zoneKind = 0;

private:
    // Pauses a found transfer and writes the list when its job stopped; false without one.
    template <class Record>
    bool PauseFound(Record* record);
    CClassSpaceDownloadInfo* FindDownload(const CClassSpaceDownloadInfo& copy, bool withDirectory) const;
    CClassSpaceUploadInfo* FindUpload(const CClassSpaceUploadInfo& copy, bool fileIdOnly) const;
    CClassSpaceFolderDownloadInfo* FindFolder(int zoneId, int folderId) const;
    CClassSpaceDownloadInfo* FindDownloadByTask(const void* task) const;

    bool Save();
    bool StartDownloadTask(CClassSpaceDownloadInfo* record);
    void CompleteDownload(CClassSpaceDownloadInfo* record, bool fromJob);
    void FailDownload(CClassSpaceDownloadInfo* record);
    void FailUpload(CClassSpaceUploadInfo* record, const std::string& why);
    void FinishFolder(CClassSpaceFolderDownloadInfo* folder);
    void PauseFolderAfterFailure(int zoneId, int folderTaskId);
    bool CopyToClassSpaceFolder(const CClassSpaceDownloadInfo& record);
    void RecordDownload(const CClassSpaceDownloadInfo& record);
    void AddUploadedResource(const CClassSpaceUploadInfo& record);
    void RestartIdleUploads();
    void RefreshTransferList();
    CClassSpaceView* ViewOf(int mode) const;
    void RemoveFromFolders(const CClassSpaceDownloadInfo* record);

    bool OnDownloadTaskEvent(int id, void* p1, void* p2, void* userData);
    bool OnUploadTaskEvent(int id, void* p1, void* p2, void* userData);
    void OnAddRscReply(int status, vqHttpResponse* response, void* userData);
    void OnRecordDownloadReply(int status, vqHttpResponse* response, void* userData);

    std::string m_strPath;
    cocos2d::CCScene* m_pClassSpaceScene = nullptr;  // retained
    cocos2d::CCScene* m_pTransferScene = nullptr;    // retained
    int m_nViewMode = kNoView;
    std::vector<std::unique_ptr<CClassSpaceDownloadInfo>> m_downloads;
    std::vector<std::unique_ptr<CClassSpaceUploadInfo>> m_uploads;
    std::vector<std::unique_ptr<CClassSpaceFolderDownloadInfo>> m_folders;
    // The task a start is handing to the background thread: its synchronous reports are taken in by the
    // start itself, never by a nested completion.
    const void* m_pStartingTask = nullptr;
    // Registrations waiting for their reply, by request number, with the identity of their upload.
    struct PendingRegistration {
        intptr_t id;
        CClassSpaceUploadInfo identity;
    };
    std::vector<PendingRegistration> m_registrations;
    intptr_t m_nextRequestId = 1;
    bool m_bContinuing = false;
};
