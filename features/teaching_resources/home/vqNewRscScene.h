#pragma once

#include "features/teaching_resources/home/vqRscFilterEntries.h"
#include "engine/core/CCGeometry.h"
#include "features/teaching_resources/home/vqRscNodeSearch.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCLayer;
class CCScene;
}  // namespace cocos2d
class CGradeMenubar;
class CGroupInfo;
class CLCBase;
class CLCListView;
class CLCText;
class CNewRscInfo;
class vqHttpResponse;
class vqJson;

// The teaching-resource library: a paged list of resources of the kinds the caller allows. Browsing
// (apps 1034 and 1062), picking a resource for another feature ("SelectRsc": the choice comes back as
// "SelectedRsc"), or the lists of one user, one school or one list kind ("RscOtherType").
class vqNewRscScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/NewRsc/home.json";
    static constexpr int kPageSize = 15;
    static constexpr int kSpecialList = 0x1200;
    static constexpr int kVideoKind = 0x200;
    static constexpr int kHomeworkKind = 0x100;
    static constexpr int kAuditModule = 1;
    static constexpr int kResourceApp = 1062;
    // Row kinds of the list.
    enum RowKind { kResourceRow = 1, kEmptyRow = 2, kRangeRow = 3, kGapRow = 4, kCountRow = 5 };
    // List kinds sent as "type".
    enum ListKind { kAllResources = 1, kMyUploads = 2, kMyFavourites = 4, kInAudit = 5, kRejected = 6 };

    static vqNewRscScene* create();
    static cocos2d::CCScene* scene();
    ~vqNewRscScene() override;

    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    void LoadZones();
    // A reset starts again from page 1.
    void RequestPage(bool reset);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    // A built cell's height changes when its textbook line gets its text.
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode*) override { return GetCellHeight(data); }

    // For tests and the screens of the library: what the home shows now.
    cocos2d::CCArray* GetRecords() const { return m_pRecords; }
    int GetTotal() const { return m_nTotal; }
    bool IsSelectMode() const { return m_bSelectMode; }
    bool MayAudit() const { return m_bMayAudit; }
    const std::vector<CGroupInfo*>& GetZones() const { return m_zones; }
    CLCListView* GetList() const { return m_pList; }
    std::string GetTitle() const;
    CGradeMenubar* GetFilterBar() const { return m_pFilterBar; }
    // The menu choices (entry index): a choice other than the current one asks for page 1 again.
    bool OnKindChosen(int index, int);
    bool OnSortChosen(int index, int);
    bool OnScopeChosen(int index, int);
    // The textbook search ("Button_24"): a confirmed node is saved for the user and asks for page 1.
    void OnSearchClicked();
    void OnSearchResult(int result);
    bool SaveKPNode();
    vqRscNodeSearch* GetNodeSearch() const { return m_search.get(); }

private:
    vqNewRscScene();
    bool TakeRowPanels();
    void BindButtons();
    void ReadCallerParams();
    void SetUpTitle();
    void SetUpButtons();
    void CollectZoneIds(std::vector<int>* ids) const;
    void AddRecordRows(vqJson* reply);
    void AddHeaderRows();
    void AddRow(CNewRscInfo* record);
    void ShowCounts();
    void ShowRange(const std::string& text);
    bool ParsePage(vqJson* reply);
    void FillPageFields(vqHttpParams* params) const;
    int RscCurTypeValue() const;

    void OnMastersReply(int status, vqHttpResponse* response, void* userData);
    void OnZoneReply(int status, vqHttpResponse* response, void* userData);
    void OnListReply(int status, vqHttpResponse* response, void* userData);
    void ShowPage(vqJson* reply);
    void Reload();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void Leave();
    // The personal page, the audit page or the editor, pushed over the home; the user is told when it
    // cannot be made.
    void OpenPage(int which);
    cocos2d::CCLayer* MakeListPage(int which) const;
    cocos2d::CCLayer* MakeEditor() const;
    void ZonesLoaded();
    void BuildFilterBar();

    CLCListView* m_pList = nullptr;
    CLCBase* m_pCellTemplate = nullptr;  // retained
    CLCBase* m_pRangePanel = nullptr;    // retained
    CLCBase* m_pGapPanel = nullptr;      // retained
    CLCBase* m_pCountPanel = nullptr;    // retained
    CLCBase* m_pEmptyPanel = nullptr;    // retained
    CLCText* m_pCountLabel = nullptr;
    CLCText* m_pRangeLabel = nullptr;
    cocos2d::CCRect m_rangeLabelBox;         // the label's place in the layout
    cocos2d::CCArray* m_pRecords = nullptr;  // retained, of CNewRscInfo
    std::vector<CNewRscInfo*> m_headerRows;  // retained
    int m_nTotal = 0;
    int m_nPages = 0;
    bool m_bRequesting = false;
    bool m_bReloadPending = false;

    int m_nTypeValue = 0;
    int m_nSortValue = 0;
    int m_nScopeZoneId = 0;
    int m_nScopeValue = 3;
    CGradeMenubar* m_pFilterBar = nullptr;  // retained
    std::vector<vqRscFilterEntry> m_kindEntries;
    std::vector<vqRscFilterEntry> m_sortEntries;
    std::vector<vqRscFilterEntry> m_scopeEntries;
    std::unique_ptr<vqRscNodeSearch> m_search;
    std::vector<CGroupInfo*> m_zones;  // retained
    int m_nSchoolZoneId = 0;
    int m_nZoneRequests = 0;
    std::vector<int> m_templateIds;

    int m_nSpecialSchoolId = 0;
    int m_nSpecialUserId = 0;
    int m_nSpecialType = 0;
    int m_nLimitType = 0;
    bool m_bSelectMode = false;
    int m_nListKind = kAllResources;
    bool m_bSpecialMode = false;
    bool m_bMayAudit = false;
    bool m_bShowAuditor = false;
    bool m_bFirstEnter = true;
    // Its address goes to the editor and viewer as "ForceUpdate": set, the home reloads on its next entry.
    char m_reloadRequested = 0;
};
