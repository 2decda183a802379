#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class CLCText;
class vqSchoolInfo;
class vqSchoolMgrInfo;

// The schools of one area that teach one school stage, each with its member count; a school opens its view.
// The list is read through the opener's request object.
class vqBureauSchoolListShowScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/BureauManager/xjfx.json";

    static vqBureauSchoolListShowScene* create(vqSchoolMgrInfo* requests, int areaId, int stage);
    // An empty scene when the page cannot be made.
    static cocos2d::CCScene* scene(vqSchoolMgrInfo* requests, int areaId, int stage);
    ~vqBureauSchoolListShowScene() override;

    bool init() override;
    void onEnter() override;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    void onSchoolList(int status, void* userData);
    // Opens the view of a listed school, as its tap does.
    bool openSchool(size_t index);

    const std::vector<cocos2d::CCRetained<vqSchoolInfo>>& Schools() const { return m_schools; }
    int GetSchoolMode() const { return m_nSchoolMode; }
    CLCListView* GetList() const { return m_pList; }
    CLCText* GetTitle() const { return m_pTitle; }

private:
    vqBureauSchoolListShowScene(vqSchoolMgrInfo* requests, int areaId, int stage);
    void RequestSchools();
    bool onSchoolTapped(int event, void* sender, void* unused, void* userData);

    cocos2d::CCRetained<vqSchoolMgrInfo> m_pRequests;
    int m_nAreaId;
    int m_nStage;
    int m_nSchoolMode = 0;
    cocos2d::CCRetained<CLCBase> m_pRowTemplate;
    CLCListView* m_pList = nullptr;
    CLCText* m_pTitle = nullptr;
    // Held: a later reply on the shared request object replaces its records.
    std::vector<cocos2d::CCRetained<vqSchoolInfo>> m_schools;
};
