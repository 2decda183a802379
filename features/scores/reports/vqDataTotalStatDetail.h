#pragma once

#include "features/scores/reports/BaseHeaderInfo.h"
#include "features/scores/reports/CReportCondition.h"
#include "features/scores/reports/vqTotalStatData.h"
#include "engine/core/ccTypes.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CListView;
class CLCBase;
class CLCListView;
class CLCText;
class vqDataStatisticDetailView;
class vqHttpResponse;
class vqSchoolMgrInfo;

// The totals report (report kind 0): the usage of five features side by side for every sub-area, school
// or class of the scope. Loads the form names, the rows and one data request per feature behind a progress
// box; a row name opens the level below; the period can be changed and the table exported. Its layout is
// "ui/DataStat/lb.json".
class vqDataTotalStatDetail : public CEasyScene {
public:
    static constexpr int kFormCount = 5;
    enum ExportItem { kSaveCsv = 1 };

    static vqDataTotalStatDetail* create();
    // The screen for the condition in "ReportCond"; null without one.
    static cocos2d::CCScene* scene();
    ~vqDataTotalStatDetail() override;

    bool init() override;
    void onEnter() override;
    // Leaving the stack drops the school look-ups, whose requesters hold the screen.
    void cleanup() override;

    void StartLoading();
    void RequestFormName();
    void OnFormNameReply(int status, vqHttpResponse* response, void* tag);
    void LoadRows();
    void OnRowsLoaded(int status, void* userValue);
    bool IsKnownRow(int64_t key) const;
    void RequestFormData();
    void OnFormDataReply(int status, vqHttpResponse* response, void* tag);
    void FinishLoading();
    void StepProgress();
    void OnProgressCancel(int eventId, int buttonId, void* box, void* sender);
    void OpenRow(int64_t key);

    // The back button and the back key.
    bool OnBackButton(int id, void* p1, void* p2, void* userData);
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    bool OnExportButton(int id, void* p1, void* p2, void* userData);
    bool OnExportMenuSelected(int id, void* p1, void* p2, void* userData);
    void ExportCsv();
    bool OnPeriodLabelTapped(int id, void* p1, void* p2, void* userData);
    void OnPeriodPanelTouched(cocos2d::CCNode* node, int phase);
    bool OnPeriodSelected(int id, void* p1, void* p2, void* userData);
    // The list's moves (the floating header) and its request for the rows below the last one.
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    // 3001: the table's header left the view; it is shown above the list.
    bool OnTableViewEvent(int id, void* p1, void* p2, void* userData);

    const CReportCondition& GetCondition() const { return condition; }
    const vqTotalStatData& GetData() const { return data; }
    const vqTotalStatGroups& GetGroups() const { return groups; }
    const std::vector<std::string>& GetFormNames() const { return formNames; }
    vqDataStatisticDetailView* GetTableView() const { return tableView; }
    CListView* GetList() const { return list; }
    CLCText* GetPeriodLabel() const { return periodLabel; }
    const std::string& GetTitleText() const { return titleText; }
    int GetRowLevel() const { return rowLevel; }
    bool IsLoading() const { return loading; }
    int GetScopeRange() const { return scopeRange; }

private:
    vqDataTotalStatDetail() = default;
    // The request app id of a form; the own school reported as itself sends it unmapped.
    int FormAppId(int form) const;
    bool OwnSchoolRows() const;
    std::string FirstCaption() const;
    // Finds the layout's widgets and puts the list's panels in their order; false when one is missing.
    bool InitWidgets();
    void ShowTitle();
    // A failed stage: loading stops, the progress box goes and the screen stays with what it has.
    void StopLoading();
    void CloseProgress();
    void SetTitle();

    CReportCondition condition;
    vqTotalStatData data;
    vqTotalStatGroups groups;
    vqSchoolMgrInfo* schools = nullptr;  // retained
    CLCListView* listControl = nullptr;
    CListView* list = nullptr;
    CLCText* titleLabel = nullptr;
    CLCBase* periodPanel = nullptr;
    CLCText* periodLabel = nullptr;
    CLCBase* exportButton = nullptr;
    CLCBase* rowTemplate = nullptr;  // retained
    cocos2d::ccColor3B groupColour = {255, 252, 228};
    cocos2d::ccColor3B linkColour = {64, 64, 255};
    vqDataStatisticDetailView* tableView = nullptr;
    std::vector<std::string> formNames;
    std::string titleText;
    std::string dateRange;
    bool ownSchool = false;
    bool centreSchool = false;
    int formKind = 1;
    int scopeRange = 4;
    int scopeKey = 4;
    int rowLevel = 2;
    size_t formIndex = 0;
    // The page of the current form's rows being asked (from 1).
    int64_t dataPage = 1;
    int stepsDone = 0;
    int stepsAll = 0;
    bool progressShown = false;
    bool loading = false;
    bool entered = false;
    // Raised by each period change: replies of an earlier load are dropped.
    int load = 0;
    float designScale = 1;
};
