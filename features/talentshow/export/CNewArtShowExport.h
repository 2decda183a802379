#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/talentshow/export/CNewArtShowInfoExport.h"
#include "features/talentshow/home/vqArtShowFilters.h"

#include <string>
#include <vector>

class CDownloadTask;
class vqArtShowExportFiles;
class vqHttpResponse;

// Exports the works of a filter to a folder the user chooses: one HTML page and, beside it, the works'
// pictures and sounds under "images/". Behind a progress box whose Cancel ends it; the export holds itself
// from the chosen folder until it ends, and ends as Cancel does when the session it started in is over.
class CNewArtShowExport : public cocos2d::CCObject {
public:
    static constexpr const char* kWorksPath = "/rest/talent/gettalent.ashx";
    static constexpr const char* kFolderKey = "SaveDocDir";
    static constexpr const char* kDefaultPageName = "artShow.html";
    static constexpr int kPageLimit = 5;
    static constexpr int kPageSize = 20;
    static constexpr int kMaxDownloads = 20;

    static CNewArtShowExport* create();
    ~CNewArtShowExport() override;

    // Asks for the folder; false when nothing was started (cancelled, or no way to ask).
    bool Start(const vqArtShowFilter& filter);
    // The filter in words: range, type and grade range joined by "-".
    std::string BuildRangeTitle() const;

    bool RequestPage();
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void StartCollecting();
    // Asks the next name, or starts the next download after a finished one (null: the first entry).
    void Step(CDownloadTask* finished);
    void OnNameResolved(int status, cocos2d::CCObject* userData);
    bool OnDownloadEvent(int state, void* p1, void* p2, void* userData);
    void update(float delta) override;
    // The written page's path; "" when the template is broken or a file could not be written.
    std::string WritePage();
    void FinishExport();
    void OnCancel(int eventId, int buttonId, void* box, void* sender);
    void Reset();

    // What the works need before the page is written.
    void AddFile(const std::string& reference);
    void AddUser(int id);
    void AddZone(int id);

    bool IsRunning() const { return running; }
    const std::string& GetFolder() const { return saveFolder; }
    const cocos2d::CCRetainedList<CNewArtShowInfoExport>& GetWorks() const { return works; }
    const std::vector<std::string>& GetFiles() const { return files; }

private:
    CNewArtShowExport() = default;
    bool ChooseFolder();
    std::string PageTitle() const;
    std::string PageFileName(const std::string& title) const;
    bool CopyFiles(const vqArtShowExportFiles& used) const;
    void ReadWorks(vqJson& data);
    bool HasWork(int talentId) const;
    void StartDownload();
    void CountStep();
    void Fail();
    void End();

    vqArtShowFilter filter;
    std::string saveFolder;
    std::vector<CDownloadTask*> activeDownloads;    // retained
    std::vector<CDownloadTask*> finishedDownloads;  // also in activeDownloads until handled
    int pagesReceived = 0;
    cocos2d::CCRetainedList<CNewArtShowInfoExport> works;
    std::vector<std::string> files;
    std::vector<int> userIds;
    std::vector<int> zoneIds;
    size_t namesAsked = 0;
    int stepsDone = 0;
    int stepsTotal = 0;
    int downloadsStarted = 0;
    int downloadsFinished = 0;
    bool downloading = false;
    bool running = false;
    int session = 0;
};
