#pragma once

#include "base/vqExportWriter.h"
#include "engine/core/CCObject.h"
#include "features/newcampaign/export/CCampaignExportResolver.h"
#include "features/newcampaign/export/vqCampaignExportTemplate.h"
#include "features/newcampaign/export/vqCampaignWorkItem.h"

#include <string>
#include <vector>

class CampaignData;
class CDownloadTask;
class vqHttpResponse;
class vqJson;

// Writes a campaign's works (an HTML page with its media beside it, or a CSV list) or its participation
// details into a folder the user chooses, behind a progress box whose Cancel ends it. The export holds
// itself from the chosen folder until its box closes, and ends as Cancel does when the session it started
// in is over.
class vqCampaignExport : public cocos2d::CCObject {
public:
    static constexpr const char* kStatisticsPath = "/rest/activity/statictics2.ashx";
    static constexpr const char* kWorksPath = "/rest/activity/wklist.ashx";
    static constexpr const char* kUserNamesPath = "/rest/userinfo/simple/1";
    static constexpr const char* kZoneNamesPath = "/rest/zone/info.ashx";
    static constexpr const char* kVideoCheckPath = "/rest/video/check.ashx?video_id=";
    static constexpr const char* kFolderKey = "SaveDocDir";
    static constexpr const char* kImagesFolder = "images";
    static constexpr float kPollSeconds = 1.0f;
    static constexpr int kStatisticsExport = -1;
    static constexpr int kAllWorks = 0;
    static constexpr int kWorksTable = 3;
    static constexpr int kWorksPageSize = 50;
    static constexpr int kMaxDownloads = 20;

    // The area, school, class or user the works are limited to (0: none), and its name for the file name.
    struct Scope {
        int provinceId = 0;
        int cityId = 0;
        int countyId = 0;
        int schoolId = 0;
        int classId = 0;
        int userId = 0;
        std::string name;
    };

    static vqCampaignExport* create(CampaignData* campaign);
    ~vqCampaignExport() override;

    void SetScope(const Scope& scope) { m_scope = scope; }

    // kStatisticsExport writes the detail table, kWorksTable the CSV list of all works; any other value
    // writes the page of the works with that award (kAllWorks: all). False when nothing was started.
    bool Start(int awardType);

    void OnStatisticsReply(int status, vqHttpResponse* response, void* userData);
    void OnPollDue(float);
    void OnWorksPage(int status, vqHttpResponse* response, void* userData);
    void OnUserNames(int status, vqHttpResponse* response, void* userData);
    void OnZoneNames(int status, vqHttpResponse* response, void* userData);
    void OnVideoChecked(int status, vqHttpResponse* response, void* userData);
    bool OnDownloadEvent(int state, void* p1, void* p2, void* userData);
    // Per frame while the export runs: finished downloads go on, and a reply the ended session will never
    // bring must not keep it alive.
    void update(float) override;
    void OnProgressBoxClosed(int eventId, int buttonId, void* box, void* sender);

    // One element of a works page; false when it is no work the export writes.
    bool AddWork(vqJson& element);
    // Writes the page's works and copies their files; false when a file could not be written.
    bool WritePage();

    const std::string& GetFilePath() const { return m_file.Path(); }

private:
    vqCampaignExport() = default;
    bool ChooseFolder();
    void Begin();
    void RequestStatistics(int taskId);
    bool WriteDetailTable(vqJson& data);
    void LoadWorksPage();
    void ReadWorksPage(vqJson& data);
    void ResolveStep(CDownloadTask* finished);
    // True while a name or video request is on its way.
    bool AskNextName();
    bool CheckNextVideo();
    void StepDownloads(CDownloadTask* finished);
    bool RequestNames(const char* path, const char* field, const std::string& ids,
                      void (vqCampaignExport::*callback)(int, vqHttpResponse*, void*));
    void ReadNames(int status, vqHttpResponse* response, const char* list, const char* idKey,
                   const char* nameKey, CCampaignExportResolver::NameKind kind);
    void StartDownload(const std::string& reference);
    void DropDownloads();
    void ShowPageProgress();
    bool OpenWorksFile();
    bool CopyFiles() const;
    vqCampaignWorkItem::Viewer WorksViewer() const;
    bool CloseFile();
    bool IsSessionOver() const;
    void Finish();
    void Abort();
    void FailWriting();

    int m_campaignId = 0;
    int m_creatorId = 0;
    std::string m_campaignName;
    Scope m_scope;
    std::string m_folder;
    int m_taskId = 0;
    int m_session = 0;
    int m_rowsWritten = 0;
    bool m_running = false;
    vqExportFile m_file;

    int m_awardType = kStatisticsExport;
    bool m_table = false;
    int m_pageIndex = 0;
    int m_pageCount = 0;
    vqCampaignExportTemplate m_pieces;
    CCampaignExportResolver m_resolver;
    std::vector<vqCampaignWorkItem> m_works;
    std::vector<vqCampaignWorkItem::Copy> m_copies;
    std::vector<CDownloadTask*> m_downloads;          // retained
    std::vector<CDownloadTask*> m_finishedDownloads;  // also in m_downloads until handled
    bool m_downloading = false;
};
