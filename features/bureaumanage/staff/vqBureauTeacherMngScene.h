#pragma once

#include "engine/core/CCRetained.h"
#include "engine/core/ccTypes.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCEdit;
class CLCListView;
class CLCText;
class vqMemberFriendFlow;
class vqSchoolDepartmentInfo;
class vqSchoolMgrTeacherInfo;
class vqSchoolMngData;
class vqSchoolTeacherMgrInfo;
class vqUserInfo;

// The staff of an education bureau. Mode 0 (the user's own bureau): members under a header per first
// initial, filtered live by the search text, a member panel with the profile completeness, the role (changed
// by managers) and chat; mode 2 (a child bureau): one header with the bureau's name and member count, no
// search and no panel. Every row offers chat or the friendship.
class vqBureauTeacherMngScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/BureauManager/rygl.json";
    static constexpr int kOwnBureau = 0;
    static constexpr int kChildBureau = 2;
    enum RowType { kMemberRow = 0, kHeaderRow = 1 };
    // The role options' tags: their exact role bits.
    static constexpr int kOfficer = 0;
    static constexpr int kBureauMaster = 0x2000;
    static constexpr int kPartySecretary = 0x4000;
    static constexpr int kBureauAdministrator = 0x8000;
    // The role options of "sf" in their order, with the label each shows its role in.
    struct RoleOption {
        const char* panel;
        const char* label;
        int tag;
    };
    static constexpr RoleOption kRoleOptions[] = {{"Panel_11", "Label_80", kOfficer},
                                                  {"Panel_12", "Label_81", kBureauMaster},
                                                  {"Panel_13", "Label_82", kPartySecretary},
                                                  {"Panel_14", "Label_82", kBureauAdministrator}};

    // organisationId 0: the user's current bureau.
    static vqBureauTeacherMngScene* create(int mode, int organisationId);
    static cocos2d::CCScene* scene(int mode, int organisationId);
    ~vqBureauTeacherMngScene() override;

    bool init() override;
    void onEnter() override;
    // Leaving the stack drops the requests, whose replies hold the page.
    void cleanup() override;
    // Mode 2: the child bureau shown, held by the opener.
    void setChildBureau(vqSchoolDepartmentInfo* bureau) { childBureau = bureau; }

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    void onMemberList(int status, void* userData);
    // The rows again from the held members and the search text.
    void rebuildList();
    // Opens the member panel of a member held by the page.
    void openMemberPanel(vqUserInfo* member);
    // Fades the panel out; the back key and a touch outside it call this.
    void closeMemberPanel();
    // Sends the role change of the panel's member; the option's tag is the role mask.
    void chooseRole(int tag);

    struct Row {
        RowType type;
        char letter;
        vqUserInfo* member;  // null for a header
    };
    const std::vector<Row>& Rows() const { return m_rows; }
    CLCListView* GetListView() const { return listView; }
    CLCBase* GetPanelOverlay() const { return overlay.get(); }
    CLCListView* GetPanelList() const { return panelList.get(); }
    CLCBase* GetRoleList() const { return roleList.get(); }
    vqUserInfo* GetCurrentMember() const { return currentMember; }
    // A role change is on its way: further choices send nothing until it is answered.
    bool IsRoleChangePending() const { return roleChangePending; }
    vqSchoolMngData* GetMngData() const { return mngData.get(); }
    vqSchoolMgrTeacherInfo* GetTeacherInfo() const { return teacherInfo.get(); }
    const std::vector<cocos2d::CCRetained<vqUserInfo>>& Members() const { return members; }
    vqMemberFriendFlow* GetFriendFlow() const { return friendFlow.get(); }
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    vqBureauTeacherMngScene(int mode, int organisationId);
    static bool IsFriend(int userId);
    static bool IsMe(const vqUserInfo* member);
    static int Level();
    // A text of the tables in a box with OK; one that names another ("@key") is of the message tables.
    static void Tell(const char* key);
    bool TakeTemplates(CLCBase* root);
    bool TakePanel(CLCBase* root);
    void BindButtons(CLCBase* root);
    void RequestMembers();
    void ReturnFromPage();
    CLCBase* createMemberRow(vqUserInfo* member);
    CLCBase* createHeaderRow(const Row& row);
    void loadMemberInfo();
    void showMemberPanel(int status, void* userData);
    void showRoleLabels();
    void toggleRoleList();
    void hideRoleList();
    void onRoleChanged(int status, void* userData);
    void onPanelTouched(cocos2d::CCNode* node, int phase);
    void onPanelListTouched(cocos2d::CCNode* node, int phase);
    void onRoleRowTouched(cocos2d::CCNode* node, int phase);
    void onRoleOptionTouched(cocos2d::CCNode* node, int phase);
    void onAddFriendClicked(cocos2d::CCNode* node, int phase);
    void onFriendAccepted();
    bool onSearchChanged(int id, void* p1, void* p2, void* userData);
    bool onSearchTapped(int id, void* p1, void* p2, void* userData);
    bool onRowTapped(int id, void* p1, void* p2, void* userData);
    bool onChatTapped(int id, void* p1, void* p2, void* userData);
    bool onLeaveOrRemoveTapped(int id, void* p1, void* p2, void* userData);
    bool onAddTapped(int id, void* p1, void* p2, void* userData);

    int mode = kOwnBureau;
    int organisationId = 0;
    cocos2d::CCRetained<vqSchoolMgrTeacherInfo> teacherInfo;
    cocos2d::CCRetained<vqSchoolMngData> mngData;
    cocos2d::CCRetained<vqSchoolTeacherMgrInfo> memberInfo;
    cocos2d::CCRetained<vqMemberFriendFlow> friendFlow;
    vqSchoolDepartmentInfo* childBureau = nullptr;  // not owned
    // The members the rows show: kept over a failed reload, so the rows never point at released records.
    std::vector<cocos2d::CCRetained<vqUserInfo>> members;
    CLCListView* listView = nullptr;
    CLCEdit* searchField = nullptr;
    CLCText* titleLabel = nullptr;
    cocos2d::CCRetained<CLCBase> rowTemplate;
    cocos2d::CCRetained<CLCBase> headerTemplate;
    cocos2d::CCRetained<CLCBase> meBadgeTemplate;
    cocos2d::CCRetained<CLCBase> overlay;
    cocos2d::CCRetained<CLCListView> panelList;
    cocos2d::CCRetained<CLCBase> roleList;
    std::map<std::string, cocos2d::CCRetained<CLCBase>> sections;
    vqUserInfo* currentMember = nullptr;  // one of members
    std::string searchText;
    float badgeGap = 0;
    cocos2d::ccColor3B selectedRoleColour = {0, 0, 0};
    cocos2d::ccColor3B normalRoleColour = {0, 0, 0};
    bool roleChangePending = false;
    std::vector<Row> m_rows;
};
