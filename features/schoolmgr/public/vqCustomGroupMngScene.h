#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqSchoolDepartmentInfo;
class vqSchoolMgrInfo;

// The custom groups of a school (kind 2) or a bureau (kind 1): one row per group that has members, the way
// to a group's page and the start of a new group. Pages it opens set `changed`, and the list is read again
// on the next entry. UI thread only.
class vqCustomGroupMngScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/qunzhu.json";
    static constexpr size_t kNameCharacters = 12;

    // orgId 0: the user's own school or bureau. Null when the page cannot be made.
    static vqCustomGroupMngScene* create(int kind, int orgId);
    static cocos2d::CCScene* scene(int kind, int orgId);
    ~vqCustomGroupMngScene() override;

    bool init() override;
    void onEnter() override;
    // Leaving the stack drops the requests, whose replies hold the page.
    void cleanup() override;

    bool onNewGroup(int id, void* p1, void* p2, void* userData);
    void onGroups(int status, void* data);
    void refill();
    bool onOpenGroup(int id, void* p1, void* p2, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    vqSchoolMgrInfo* GetMgrInfo() const { return mgrInfo; }
    CLCListView* GetGroupList() const { return groupList; }
    // The groups the rows show, in order.
    const cocos2d::CCRetainedList<vqSchoolDepartmentInfo>& Rows() const { return m_rows; }

    bool changed = false;

private:
    vqCustomGroupMngScene(int kind, int orgId);
    CLCBase* createGroupRow(vqSchoolDepartmentInfo* group);

    vqSchoolMgrInfo* mgrInfo = nullptr;  // retained
    CLCListView* groupList = nullptr;
    CLCBase* rowTemplate = nullptr;  // retained
    CLCBase* emptyView = nullptr;
    int orgId = 0;
    int kind = 0;
    bool m_entered = false;
    // Held while shown: a new read empties mgrInfo's list before its reply refills the rows.
    cocos2d::CCRetainedList<vqSchoolDepartmentInfo> m_rows;
};
