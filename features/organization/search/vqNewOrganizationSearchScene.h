#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>

class CLCBase;
class CLCListView;
class vqNewOrganizationMngData;
class vqOrgUserInfo;

// Finds the school's members by a keyword, page by page, each hit with the reason it matched; a hit opens
// the member's page. One search request at a time: a reply of an earlier search changes nothing.
class vqNewOrganizationSearchScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/sosuo.json";

    static vqNewOrganizationSearchScene* create();
    ~vqNewOrganizationSearchScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;
    // The keyword the opener typed, searched on the first entry; null clears it.
    void setSearchText(const char* text);

    CLCListView* GetList() const { return list; }
    const std::string& GetSearchText() const { return searchText; }
    // The hits whose match detail is on its way.
    size_t DetailsOnTheirWay() const;

    std::string searchText;
    vqOrgChangedFlag changed = MakeChangedFlag();
    vqOrgChangedFlag openerChanged;

    void OnSearchReply(int status, void* userData);
    void OnDetailLoaded(int status, void* userData);

private:
    vqNewOrganizationSearchScene() = default;
    void search(bool nextPage);
    void clearRows();
    void addHitRows();
    void showMatch(CLCBase* row, vqOrgUserInfo* user);
    void askMissingDetails();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onSearch(int id, void* p1, void* p2, void* userData);
    bool onHit(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);

    CLCListView* list = nullptr;
    CLCBase* rowTemplate = nullptr;  // retained
    CLCBase* endTemplate = nullptr;  // retained
    vqNewOrganizationMngData* dataService = nullptr;  // retained
    // Hits of the service already shown as rows.
    size_t shownHits = 0;
    bool searching = false;
    bool morePages = false;
    // Shared by the detail reads of one search: their failure is told once.
    std::shared_ptr<bool> detailFailureTold;
};
