#pragma once

#include "features/classmgr/public/vqClassMgrSchoolGrades.h"
#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "runtime/CVQHttpClient.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCButton;
class vqEvaTermInfo;
class vqHttpResponse;

// Has the server make a class's score report of one term and downloads it: the report is asked for, then
// checked every 3 seconds under a progress box until its address comes, which the document downloader
// saves into the folder the user chooses. Each run has its own number, so a reply of a cancelled or earlier
// run, or one after the screen left, is dropped.
class vqNewEvaluationDownloadReportScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/xiazai.json";
    static constexpr float kCheckSeconds = 3.0f;
    static constexpr int kMaxFailedChecks = 20;
    static constexpr int kWaitingCap = 94;
    static constexpr size_t kMaxAddressBytes = 4096;

    // Null for a school id of 0 or below; the opener then sets the term and the class.
    static cocos2d::CCScene* scene(int schoolId);
    // The scene with the term and the class set, as a term row of the item list opens it.
    static cocos2d::CCScene* ForTerm(int schoolId, const vqClassMgrClassEntry& entry,
                                     const vqEvaTermInfo& term);
    void SetTerm(const vqEvaTermInfo& term);
    void SetClass(const vqClassMgrClassEntry& entry);

    // The saved name of a report address: the last segment of its path without query and fragment; an
    // empty one, "." or ".." gives "<class>-<term><yyyymmdd>.zip"; characters a file name cannot hold go.
    static std::string FileNameFor(const std::string& address, const std::string& className,
                                   const std::string& termTitle, int today);

    bool init() override;
    void onExit() override;
    bool OnDownload(int id, void* p1, void* p2, void* userData);
    void RequestReport();
    void OnReportStarted(int status, vqHttpResponse* response, void* userData);
    void Poll(float elapsed);
    void OnReportChecked(int status, vqHttpResponse* response, void* userData);
    void SetProgress(int step);
    void OnProgressBox(int eventId, int buttonId, void* box, void* sender);

    int GetProgress() const { return progress; }
    bool IsPolling() const { return polling; }
    bool IsCheckPending() const { return checkPending; }
    bool IsBusy() const { return busy; }
    const std::string& GetAddress() const { return address; }

private:
    vqNewEvaluationDownloadReportScene() = default;
    void ShowBusy(bool shown);
    void StopPolling();
    // The run is over: no checks, no box, the button back in its normal state.
    void EndRun();
    bool IsCurrent(void* userData) const;
    void Download();

    int schoolId = 0;
    std::string termTitle;
    int termBegin = 0;
    int termEnd = 0;
    vqClassMgrClassEntry classEntry;
    CLCButton* button = nullptr;
    int run = 0;
    int jobId = 0;
    float timer = 0;
    int progress = 0;
    int failedChecks = 0;
    std::string address;
    bool polling = false;
    bool checkPending = false;
    bool boxShown = false;
    bool busy = false;
};
