#pragma once

#include "engine/core/CCRetained.h"
#include "features/bureaumanage/lists/vqBureauAuthGrid.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCCheckButton;
class CLCListView;
class CLCText;
class vqAuthInfo;
class vqDepMgrInfo;
class vqDepMgrTeacherPicker;
class vqSchoolMgrInfo;
class vqUserInfo;

// Who administers one app for the bureau, as a grid of cards under a header with their count; the bureau's
// manager grants the app to more of the bureau's members and withdraws it through the member picker. Every
// change goes through the opening list page's request object and makes that page read its apps again.
class vqBureauAuthDetailScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/BureauManager/jwc.json";
    enum RowType { kHeaderRow = 2, kCardRow = 3 };

    // bureau 0: the user's current bureau.
    static vqBureauAuthDetailScene* create(vqSchoolMgrInfo* caller, int bureau, vqAuthInfo* app);
    static cocos2d::CCScene* scene(vqSchoolMgrInfo* caller, int bureau, vqAuthInfo* app);
    ~vqBureauAuthDetailScene() override;

    bool init() override;
    void onEnter() override;
    // Leaving the stack drops the name requests, whose replies hold the page.
    void cleanup() override;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    void onAdminList(int status, void* userData);
    void onUserInfo(int status, void* userData);
    void onGranted(int status, void* userData);
    void onWithdrawn(int status, void* userData);
    // Opens the member picker: the members who do not administer the app, or to withdraw only those who do.
    void openPicker(bool withdraw);

    const std::vector<cocos2d::CCRetained<vqUserInfo>>& Admins() const { return m_admins; }
    const vqBureauAuthGrid& Grid() const { return m_grid; }
    vqDepMgrTeacherPicker* Picker() const { return m_pPicker.get(); }
    CLCListView* GetList() const { return m_pList; }
    CLCBase* GetHeader() const { return m_pHeader.get(); }
    CLCText* GetTitle() const { return m_pTitle; }

private:
    vqBureauAuthDetailScene(vqSchoolMgrInfo* caller, int bureau, vqAuthInfo* app);
    bool TakeTemplates(CLCBase* root);
    void BindHeader();
    void RequestAdmins();
    void Rebuild();
    void FillCard(CLCBase* card, vqUserInfo* user);
    void FillRow(CLCBase* row, int first);
    bool onGrantTapped(int event, void* sender, void* unused, void* userData);
    void onWithdrawTouched(cocos2d::CCNode* node, int phase);
    bool onChatTapped(int event, void* sender, void* unused, void* userData);
    bool onPicked(int event, void* ids, void* unused, void* userData);

    cocos2d::CCRetained<vqSchoolMgrInfo> m_pCaller;
    // The page's own: the administrators' names.
    cocos2d::CCRetained<vqSchoolMgrInfo> m_pOwn;
    int m_nBureau;
    cocos2d::CCRetained<vqAuthInfo> m_pApp;
    cocos2d::CCRetained<vqDepMgrInfo> m_pGrant;
    cocos2d::CCRetained<vqDepMgrTeacherPicker> m_pPicker;
    std::vector<int> m_picked;
    bool m_bWithdrawing = false;
    cocos2d::CCRetained<CLCBase> m_pHeader;
    cocos2d::CCRetained<CLCBase> m_pRowTemplate;
    cocos2d::CCRetained<CLCBase> m_pCardTemplate;
    CLCListView* m_pList = nullptr;
    CLCText* m_pTitle = nullptr;
    CLCText* m_pCount = nullptr;
    CLCCheckButton* m_pWithdraw = nullptr;
    vqBureauAuthGrid m_grid{0, 0, 0};
    // The administrators shown, in their order; a late name counts only for a record still here.
    std::vector<cocos2d::CCRetained<vqUserInfo>> m_admins;
    std::vector<int> m_adminIds;
};
