#pragma once

#include "engine/core/CCGeometry.h"
#include "features/classmgr/groups/vqClassGroupNameDialog.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassGroupInfo;
class CClassMgrClassInfo;
class CLCBase;
class CLCButton;
class CLCListView;

// The groups a teacher divides one class into. Mode 0 manages them (create, open, delete several); mode 1
// lets a waiting caller choose all pupils or some groups and hands the choice back as JSON.
class vqClassGroupMngScene : public CEasyScene, public vqClassGroupNameListener {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/zu.json";
    static constexpr int kAllPupilsRow = -1;

    static vqClassGroupMngScene* create(int classId, int teacherId, int mode);
    static cocos2d::CCScene* scene(int classId, int teacherId, int mode);
    ~vqClassGroupMngScene() override;

    void onEnter() override;
    void keyBackClicked() override;
    // Keeps the record (a new one for null) and points it at this screen's class and teacher.
    void setClassRecord(CClassMgrClassInfo* classInfo);
    void setPreselection(const std::string& ids, int kind, bool allowEmptyGroups);
    void OnGroupNameChosen(const std::string& name) override;

    CClassMgrClassInfo* GetClassRecord() const { return m_pClass; }
    // The rows shown in order with their keys: -1 the all-pupils row, else the group's index.
    const std::vector<CLCBase*>& GetRows() const { return m_rows; }
    const std::vector<int>& GetChosenIds() const { return m_chosen; }
    bool IsTicked(int rowKey) const;
    bool IsDeleteMode() const { return m_bDeleteMode; }
    vqClassGroupNameDialog* GetNameDialog() const { return m_pNameDialog; }

private:
    vqClassGroupMngScene(int classId, int teacherId, int mode);
    bool initScreen();
    void requestGroups();
    void onPupilsLoaded(int status, int userValue);
    void onGroupsLoaded(int status, int userValue);
    void applyPreselection();
    void applyModeLayout();
    void rebuildRows();
    void refreshRows();
    CLCBase* makeRow(int rowKey);
    void showRow(CLCBase* row, int rowKey);
    void showMemberNames(CClassGroupInfo* group);
    void onMembersLoaded(int status, int groupIndex);
    void toggleAllPupils();
    void toggleGroup(int groupIndex);
    void updateActionLook();
    void setDeleteMode(bool on);
    void openGroup(CClassGroupInfo* group, bool justCreated);
    std::string resultOfChoice() const;
    void storeBackResult();
    void showFailure(const char* key);

    bool onBackClicked(int id, void* p1, void* p2, void* userData);
    bool onDeleteModeClicked(int id, void* p1, void* p2, void* userData);
    bool onCreateClicked(int id, void* p1, void* p2, void* userData);
    bool onActionClicked(int id, void* p1, void* p2, void* userData);
    bool onRowClicked(int id, void* p1, void* p2, void* userData);
    bool onTickClicked(int id, void* p1, void* p2, void* userData);
    bool onDetailClicked(int id, void* p1, void* p2, void* userData);
    void onDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onDeleted(int status, int userValue);
    void onCreated(int status, int userValue);

    int m_nClassId;
    int m_nTeacherId;
    int m_nMode;
    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    CLCBase* m_pBottomBar = nullptr;
    CLCButton* m_pAction = nullptr;
    cocos2d::CCSize m_listSize;
    cocos2d::CCPoint m_listPosition;
    float m_fBarHeight = 0;
    bool m_bDeleteMode = false;
    bool m_bRefresh = false;
    // A group list was read at least once: until then a failure changes neither the empty text nor the
    // caller's preselection.
    bool m_bGroupsRead = false;
    std::map<int, bool> m_ticked;
    std::vector<int> m_chosen;
    std::map<int, int> m_groupIndex;
    std::map<int, std::string> m_pupilNames;
    std::map<int, int> m_pupilIndex;
    std::string m_strPreselection;
    int m_nPreselectionKind = 1;
    bool m_bAllowEmptyGroups = true;
    std::map<int, bool> m_preselected;
    std::vector<CLCBase*> m_rows;  // held by the list
    std::vector<int> m_rowKeys;
    vqClassGroupNameDialog* m_pNameDialog = nullptr;  // a child while open
};
