#pragma once

#include "engine/core/CCLayer.h"
#include "ui/widgets/vqWaterFlowView.h"

#include <string>
#include <vector>

class CampaignData;
class CLCBase;
class CLCText;
class vqCampaignContentScene;
class vqHttpResponse;
class vqJson;

// The statistics tab of a campaign: how many users took part and how many works they handed in, one row
// per area, school or class under the node shown, from the highest level the viewer may see. A tapped
// count drills down, the members of a class open the class view, the works open the works-list screen;
// the download menu saves the table or starts an export. UI thread only.
class vqCampcntStatView : public cocos2d::CCLayer, public vqWaterFlowViewDataSource {
public:
    enum Level { kNation, kProvince, kCity, kCounty, kSchool, kClass, kMembers, kWorks, kColumnCount };
    static constexpr int kPageSize = 100;
    static constexpr int kTotalRow = -1;
    static constexpr int kOthersRow = 0;
    static constexpr int kTagBase = 250;
    static constexpr const char* kStatPath = "/rest/activity/statictics.ashx";

    // One row of the table; the total row is made here.
    class StatData : public cocos2d::CCObject {
    public:
        static StatData* create(vqJson& element);
        int Value(int column) const;

        int objId = 0;
        int amount = 0;
        int members = 0;
        int cntClass = 0;
        int cntSchool = 0;
        int cntCounty = 0;
        int cntCity = 0;
    };
    class vqClassStatView;

    struct Entry {
        int node = -1;
        int level = -1;
        int child = 0;
    };

    static vqCampcntStatView* create(vqCampaignContentScene* scene);
    ~vqCampcntStatView() override;
    bool init() override;
    void onEnter() override;

    unsigned int numberOfCells(vqWaterFlowView* view) override;
    CCWaterFlowViewCell* cellAtIndex(vqWaterFlowView* view, unsigned int index) override;

    void OnReadStatPage(int status, vqHttpResponse* response, void* userData);
    void OnSchoolStatReply(int status, vqHttpResponse* response, void* userData);
    void OnValueTapped(cocos2d::CCNode* node, int phase);
    void OnCellTapped(const StatData* row, int column);
    bool OnUpClicked(int event, void* p1, void* p2, void* userData);
    bool ShowDownloadMenu(int event, void* p1, void* p2, void* userData);
    void OnMenuChosen(int index, void* userData);
    // The table as CSV into the save dialog; false when nothing was saved.
    bool SaveTableCsv();
    void ExportWorks(int mode);

    // The table's CSV text and its file name.
    std::string TableCsv() const;
    std::string TableFileName() const;
    // Shown value columns from the left, works last.
    std::vector<int> Columns() const;

    const Entry& shown() const { return m_entry; }
    const std::vector<Entry>& stack() const { return m_stack; }
    const std::vector<StatData*>& rows() const { return m_rows; }
    const std::vector<int>& menuAwards() const { return m_menuAwards; }
    const std::vector<std::string>& menuTexts() const { return m_menuTexts; }
    int state() const { return m_state; }
    vqWaterFlowView* grid() const { return m_pGrid; }
    CLCBase* header() const { return m_pHeaderCtl; }
    cocos2d::CCLayer* classView() const { return m_pClassView; }

private:
    explicit vqCampcntStatView(vqCampaignContentScene* scene) : m_pScene(scene) {}
    bool TakePanels();
    void FindStartEntry();
    void ShowLevel();
    void RequestNextPage();
    void RequestAllSchools();
    bool PostPage(int parent, const char* level, const char* group, int page,
                  void (vqCampcntStatView::*callback)(int, vqHttpResponse*, void*));
    // False for a failed reply or one of an earlier table.
    bool ReadRows(int status, vqHttpResponse* response, void* userData, bool* endOfList);
    void RefreshAfterLoad();
    void UpdateHeader();
    void UpdateColumnTitles();
    void SetFooter(cocos2d::CCNode* footer);
    CLCBase* MakeRowCell(StatData* row);
    std::string RowName(const StatData& row) const;
    std::string NodeName() const;
    std::string NodeTitle() const;
    void OpenClassView(int classId);
    void CloseClassView();
    void OpenWorks(const StatData& row) const;
    bool HasLowerSchools() const { return !m_lowerSchools.empty(); }
    void ClearRows();

    vqCampaignContentScene* m_pScene;
    CampaignData* m_pCampaign = nullptr;  // retained
    CLCBase* m_pHeader = nullptr;         // retained panel clones
    CLCBase* m_pColumnHeader = nullptr;
    CLCBase* m_pRowTemplate = nullptr;
    CLCBase* m_pEndTemplate = nullptr;
    CLCBase* m_pHeaderCtl = nullptr;  // the header and column header shown
    CLCBase* m_pColumnsCtl = nullptr;
    Entry m_entry;
    bool m_bSchoolFlag = false;
    bool m_bClassFlag = false;
    std::vector<Entry> m_stack;
    std::vector<int> m_lowerSchools;
    std::vector<StatData*> m_rows;  // retained
    int m_state = -100;
    int m_nRequested = 0;
    int m_nLoaded = 0;
    int m_nLaidOut = 0;
    int m_nPending = 0;
    // Raised by every table shown: a reply of an earlier table is dropped.
    int m_nLoad = 0;
    vqWaterFlowView* m_pGrid = nullptr;
    cocos2d::CCLayer* m_pClassView = nullptr;
    float m_fValueX = 0;
    float m_fValueWidth = 0;
    float m_fNameX = 0;
    std::vector<std::string> m_titles;
    std::vector<std::string> m_menuTexts;
    std::vector<int> m_menuAwards;
};
