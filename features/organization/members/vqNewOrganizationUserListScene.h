/*
 * Declares the department member list screen, which is entered through scene() and pages its
 * records through m_pages. The widgets it points to belong to the loaded layout, apart from the
 * three rows it retains itself.
 */
#pragma once

#include "features/organization/records/vqOrgMemberPager.h"
#include "features/organization/vqOrgChangedFlag.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The members of one department, 20 at a time, with pictures, names, job titles and administrator marks;
// a member opens the member's page. Full management starts the list with the row that adds a member.
class vqNewOrganizationUserListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/renliebiao.json";

    static vqNewOrganizationUserListScene* create();
    static cocos2d::CCScene* scene(int departId);
    ~vqNewOrganizationUserListScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;
    // Takes effect only before the first entry, when build writes it; null counts as empty.
    void setTitle(const char* text) { title = text ? text : ""; }

    CLCListView* GetList() const { return list; }
    const vqOrgMemberPager& GetPages() const { return m_pages; }

    CLCListView* list = nullptr;
    CLCBase* cellTemplate = nullptr;  // retained
    CLCBase* countRow = nullptr;      // retained
    CLCBase* addRow = nullptr;        // retained
    CLCBase* searchPanel = nullptr;
    // Must be positive, or no page is requested.
    int departId = 0;
    // Handed to the detail and search pages; checked on each entry after the first.
    vqOrgChangedFlag needsReload = MakeChangedFlag();
    // Marked when this list reloads, to pass the change on.
    vqOrgChangedFlag changedFlag;
    // Rows above the first member, 1 or 2; build sets it.
    int fixedRows = 1;
    std::string title;

    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnTitleLoaded(int status, void* userData);

private:
    vqNewOrganizationUserListScene() = default;
    void build();
    void requestPage();
    void showCount(int64_t total);
    void addRows(size_t from);
    void removeMemberRows();

    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onAddMember(int id, void* p1, void* p2, void* userData);
    bool onMember(int id, void* p1, void* p2, void* userData);
    bool onSearch(int id, void* p1, void* p2, void* userData);

    vqOrgMemberPager m_pages{vqOrgMemberPager::Fields::All};
};
