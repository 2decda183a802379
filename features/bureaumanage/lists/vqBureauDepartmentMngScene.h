#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <array>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CAreaInfo;
class CLCBase;
class CLCListView;
class CLCText;
class vqAuthInfo;
class vqSchoolDepartmentInfo;
class vqSchoolMgrInfo;

// One page for three lists of the bureau manager: the platform's apps with the bureau's administrators of
// each (mode 1), the bureau's child bureaus (mode 2), and an area's schools, first by sub-area with their
// school counts (levels 0 to 2), then by the six school stages (levels 3 and deeper).
class vqBureauDepartmentMngScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/BureauManager/bmgl.json";
    enum Mode { kApps = 1, kChildBureaus = 2, kAreaSchools = 3 };
    static constexpr int kStageCount = 6;
    // The first level that lists stages rather than sub-areas.
    static constexpr int kStageLevel = 3;

    static vqBureauDepartmentMngScene* create(int mode);
    static cocos2d::CCScene* scene(int mode);
    ~vqBureauDepartmentMngScene() override;

    // Modes 1 and 2: the bureau (0: the user's own). Mode 3: the area and the level it lists at; the area is
    // held from here on, so a dropped area tree does not take it away.
    void setOrganisation(int organisationId) { m_nOrganisationId = organisationId; }
    void setArea(int areaId, int level);
    void setArea(CAreaInfo* area, int level);

    bool init() override;
    void onEnter() override;
    // Leaving the stack drops the requests, whose replies hold the page.
    void cleanup() override;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    // One row: the record it shows (held), or the stage index.
    struct Row {
        cocos2d::CCRetained<vqAuthInfo> app;
        cocos2d::CCRetained<vqSchoolDepartmentInfo> bureau;
        cocos2d::CCRetained<CAreaInfo> area;
        int stage = -1;
    };
    const std::vector<Row>& Rows() const { return m_rows; }
    // Opens the page of a row, as its tap does; false when there is none.
    bool openRow(size_t index);
    int GetMode() const { return m_nMode; }
    int GetLevel() const { return m_nLevel; }
    int GetOrganisationId() const { return m_nOrganisationId; }
    const std::array<int, kStageCount>& StageCounts() const { return m_stageCounts; }
    vqSchoolMgrInfo* Requests() const { return m_pRequests.get(); }
    CLCListView* GetList() const { return m_pList; }
    CLCText* GetTitle() const { return m_pTitle; }

    void onAppList(int status, void* userData);
    void onAdminList(int status, void* userData);
    void onSubBureaus(int status, void* userData);
    void onSchoolList(int status, void* userData);
    void onSchoolCounts(int status, void* userData);

private:
    explicit vqBureauDepartmentMngScene(int mode);
    int Bureau() const;
    void RequestList();
    void RequestAreaCounts();
    void CountStages();
    void RebuildRows();
    void ShowAreaTitle();
    CLCBase* CreateRow(Row& row);
    cocos2d::CCScene* PageOf(Row& row);
    bool onRowTapped(int event, void* sender, void* unused, void* userData);

    int m_nMode;
    int m_nOrganisationId = 0;
    int m_nLevel = 0;
    cocos2d::CCRetained<CAreaInfo> m_pArea;
    cocos2d::CCRetained<vqSchoolMgrInfo> m_pRequests;
    cocos2d::CCRetained<CLCBase> m_pRowTemplate;
    CLCListView* m_pList = nullptr;
    CLCText* m_pTitle = nullptr;
    std::array<int, kStageCount> m_stageCounts{};
    std::vector<Row> m_rows;
};
