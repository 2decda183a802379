#pragma once

#include "features/organization/records/vqOrgMemberPager.h"
#include "features/organization/vqOrgChangedFlag.h"
#include "runtime/vqSessionInfoServices.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqNewOrganizationMemberInfo;

// The organisation home: one department of the school's tree with a row per direct sub-department (its
// counts, detail, nested home and member list) and then its members page by page with their job titles.
// Opened for department 0 it is the school's entry and sets the management context up first. The action
// menu is offered only to full management.
class vqNewOrganizationHomeScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/shouye.json";
    static constexpr int kPageSize = 20;
    static constexpr int kMenuSubDepartments = 2;
    static constexpr int kMenuJobTitles = 3;
    static constexpr int kMenuAddMember = 4;

    static vqNewOrganizationHomeScene* create();
    static cocos2d::CCScene* scene(int departId);
    ~vqNewOrganizationHomeScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    // The flag the screens opened from here set; the home below's flag, set when this one reloads.
    const vqOrgChangedFlag& GetChangedFlag() const { return changed; }
    void SetParentChanged(vqOrgChangedFlag flag) { parentChanged = std::move(flag); }
    CLCListView* GetList() const { return m_pList; }
    // The menu scene while it is shown.
    cocos2d::CCScene* GetMenuScene() const { return m_pMenuScene; }

    // The member records of the pages loaded, the start of the next page and the page on its way.
    const vqOrgMemberPager& GetPages() const { return m_pages; }

    int departId = 0;
    vqSessionDepartment department;
    int menuTag = 0;
    vqOrgChangedFlag changed = MakeChangedFlag();
    vqOrgChangedFlag parentChanged;

    void OnMemberPageReply(int status, vqHttpResponse* response, void* userData);
    void OnTitleLoaded(int status, void* userData);

private:
    vqNewOrganizationHomeScene() = default;
    bool bindWidgets();
    void prepareMenu();
    void loadTree();
    void build();
    bool isRoot() const { return departId <= 1; }
    CLCBase* makeDepartmentRow(const vqSessionDepartment& child);
    void requestPage();
    void addMemberRows(size_t from);
    void showTitle(CLCBase* row, vqNewOrganizationMemberInfo* member);
    void askMissingTitles();

    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onMenuButton(int id, void* p1, void* p2, void* userData);
    bool onMenuEvent(int id, void* p1, void* p2, void* userData);
    bool onMenuClose(int id, void* p1, void* p2, void* userData);
    void openMenuItem(float dt);
    bool onSearch(int id, void* p1, void* p2, void* userData);
    bool onDetail(int id, void* p1, void* p2, void* userData);
    bool onSubDepartment(int id, void* p1, void* p2, void* userData);
    bool onMemberList(int id, void* p1, void* p2, void* userData);
    bool onMember(int id, void* p1, void* p2, void* userData);
    void closeMenu();

    CLCBase* m_pRoot = nullptr;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pDepartmentTemplate = nullptr;  // retained
    CLCBase* m_pMemberTemplate = nullptr;      // retained
    CLCBase* m_pMenu = nullptr;                // retained
    CLCListView* m_pMenuList = nullptr;
    cocos2d::CCScene* m_pMenuScene = nullptr;  // retained while shown
    bool m_bDepartmentFound = false;
    vqOrgMemberPager m_pages{vqOrgMemberPager::Fields::AdministratorMarks};
};
