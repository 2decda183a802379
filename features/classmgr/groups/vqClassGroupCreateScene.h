#pragma once

#include "features/classmgr/groups/vqClassGroupNameDialog.h"
#include "features/classmgr/vqClassMgrAvatarGrid.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassGroupInfo;
class CClassMgrClassInfo;
class CClassMgrStudentInfo;
class CLCBase;
class CLCListView;
class vqClassMgrStudentPicker;

// One group of a class: its name with a rename button, a dismiss button and a grid of its members that
// ends with an add cell and, when it has members, a remove cell, both opening the pupil picker.
class vqClassGroupCreateScene : public CEasyScene, public vqClassGroupNameListener {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/zutianjia.json";
    static constexpr int kAddRow = -1;
    static constexpr int kRemoveRow = -2;

    static vqClassGroupCreateScene* create(int classId, int teacherId);
    static cocos2d::CCScene* scene(int classId, int teacherId);
    ~vqClassGroupCreateScene() override;

    void onEnter() override;
    void keyBackClicked() override;
    void setClassRecord(CClassMgrClassInfo* classInfo);
    void setGroup(CClassGroupInfo* group);
    // The opener's flag, set whenever this screen may have changed the group; the owner is kept with it.
    void setRefreshFlag(bool* flag, cocos2d::CCObject* owner);
    // A group just made: the first entry asks for no member list.
    void setMembersAtHand(bool atHand) { m_bMembersAtHand = atHand; }
    void OnGroupNameChosen(const std::string& name) override;

    // Each row's cells in order: a member's id, kAddRow for the add cell, kRemoveRow for the remove cell.
    std::vector<std::vector<int>> GetGridRows() const;
    int GetCellsPerRow() const { return m_grid ? m_grid->PerRow() : 0; }
    vqClassGroupNameDialog* GetNameDialog() const { return m_pNameDialog; }
    CLCBase* GetAddCell() const { return m_pAddCell; }
    CLCBase* GetRemoveCell() const { return m_pRemoveCell; }

private:
    vqClassGroupCreateScene(int classId, int teacherId);
    bool initScreen();
    void markChanged();
    void showName();
    void requestMembers();
    void onMembersLoaded(int status, int userValue);
    void rebuildRows();
    CLCBase* makeRow();
    CLCBase* makeMemberCell(CClassMgrStudentInfo* pupil);
    void place(CLCBase* row, CLCBase* cell, int placeInRow);
    void clearMembers();
    void showFailure(const char* key);

    bool onBackClicked(int id, void* p1, void* p2, void* userData);
    bool onRenameClicked(int id, void* p1, void* p2, void* userData);
    bool onDismissClicked(int id, void* p1, void* p2, void* userData);
    bool onPickClicked(int id, void* p1, void* p2, void* userData);
    void onDismissConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onDismissed(int status, int userValue);
    void onRenamed(int status, int userValue);

    int m_nClassId;
    int m_nTeacherId;
    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    CClassGroupInfo* m_pGroup = nullptr;     // retained
    bool* m_pRefreshFlag = nullptr;
    cocos2d::CCObject* m_pRefreshOwner = nullptr;  // retained
    bool m_bMembersAtHand = false;
    bool m_bGridShown = false;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    CLCBase* m_pMemberCell = nullptr;   // retained
    CLCBase* m_pAddCell = nullptr;      // retained
    CLCBase* m_pRemoveCell = nullptr;   // retained
    std::optional<vqClassMgrAvatarGrid> m_grid;
    std::map<int, int> m_pupilIndex;
    std::vector<CClassMgrStudentInfo*> m_members;  // retained each
    std::vector<std::vector<int>> m_gridRows;
    std::string m_strPendingName;
    vqClassGroupNameDialog* m_pNameDialog = nullptr;  // a child while open
    vqClassMgrStudentPicker* m_pPicker = nullptr;     // retained
};
