#pragma once

#include "features/scores/reports/CReportCondition.h"
#include "ui/scene/CCommonScene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCClickList;
class CLCTable;
class CLCTitle;
class CListView;
class vqHttpResponse;
class vqJson;

// One report kind for one area or school over the condition's period: a paged table of the sub-areas,
// schools or classes, whose area and school rows open the level below. "more" exports every page as CSV
// and, for some features, opens the feature there. Each page request carries its page and the period's
// load number: a reply is kept under the page it asked for and dropped once its period is not current.
class CDataStatDetail : public CCommonScene {
public:
    static constexpr int kRowsPerPage = 20;
    static constexpr int kMaxExportPages = 100;
    enum MoreItem { kSaveCsv = 1, kOpenDetail = 2 };

    static CDataStatDetail* create();
    static cocos2d::CCScene* scene();
    ~CDataStatDetail() override;

    bool init() override;
    void onEnter() override;
    void UpdateContentRect() override;

    void LookUpForm(bool firstCall);
    void OnBranchSchoolsReply(int status, vqHttpResponse* response, void* userData);
    void OnFormNameReply(int status, vqHttpResponse* response, void* userData);
    void OnFormLayoutReply(int status, vqHttpResponse* response, void* userData);
    void RequestPage();
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void ShowPage(int page);
    void DisplayPage(int page, vqJson* reply);
    bool OnTableEvent(int id, void* p1, void* p2, void* userData);
    void OpenRow(int id);
    bool OnPeriodRowClicked(int id, void* p1, void* p2, void* userData);
    bool OnPeriodSelected(int id, void* p1, void* p2, void* userData);
    // The top bar's "more" button.
    void OnMoreButton(cocos2d::CCObject* sender, int event) override { OnMoreClicked(sender, event); }
    virtual void OnMoreClicked(cocos2d::CCObject* sender, int event);
    bool OnMoreMenuSelected(int id, void* p1, void* p2, void* userData);
    void ExportCsv();
    void WriteCsv();

    const CReportCondition& GetCondition() const { return condition; }
    CListView* GetList() const { return list; }
    CLCTable* GetTable() const { return table; }
    CLCClickList* GetPeriodRow() const { return periodRow; }
    const std::string& GetTitleText() const { return titleText; }
    int64_t GetKnownTotal() const { return knownTotal; }
    int GetPage() const { return page; }
    bool IsExportPending() const { return exportPage >= 0; }

private:
    CDataStatDetail() = default;
    void OnErrorClosed(int eventId, int buttonId, void* box, void* sender);
    void ShowNoDataAndClose();
    void ShowNotice(const char* key);
    void SendFormName();
    void MakeHeaderRows(std::vector<CLCBase*>* made);
    void MakeTable();
    void AppendControls(const std::vector<CLCBase*>& made);
    int RowsPerPage() const;
    int PageCount() const;
    std::vector<int> MoreItems() const;
    void OpenFeature();
    void ClearPages();

    CListView* list = nullptr;
    float designScale = 1;
    float fontSize = 30;
    int orderCounter = 0;
    CReportCondition condition;
    std::string formName;
    std::unique_ptr<vqJson> formLayout;
    std::string titleText;
    int64_t knownTotal = 0;
    int page = 0;
    bool rowsClickable = false;
    bool summaryRows = false;
    std::vector<unsigned> branchSchools;
    int pending = 0;
    CLCTitle* titleRow = nullptr;
    CLCClickList* periodRow = nullptr;
    CLCTable* table = nullptr;
    // The kept replies by page.
    std::map<int, std::unique_ptr<vqJson>> pages;
    // The page the export waits for, -1 when none.
    int exportPage = -1;
    // Counts period changes: replies of an earlier period are dropped.
    int load = 0;
    bool entered = false;
    std::vector<int> menuItems;
};
