#pragma once

#include "features/classmoments/header/vqClassMomentsClassList.h"
#include "features/classmoments/header/vqClassMomentsHeader.h"
#include "features/classmoments/vqClassFeedCache.h"
#include "features/classmoments/vqClassMomentsCell.h"
#include "features/classmoments/vqClassRoomInfo.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCCheckButton;
class vqHttpParams;
class vqHttpResponse;
class CLCListView;
class vqEmbeddedPagedList;
using vqClassMomentsEmbeddedList = vqEmbeddedPagedList;
class vqClassMomentsFilterBar;
class vqClassMomentsLabelPopup;
class vqClassMomentsPublishEntry;
class vqBottomButtonMenu;
class vqClassMomentsClassMenu;
class CClassMomentsReminderNode;
class vqClassMomentsSignIns;
struct vqClassMomentsKindCellArgs;
struct vqAppEntry;

// The start range of the zone-level class ranking a manager without a class of his own gets.
struct vqClassRankingRange {
    int province = 0;
    int city = 0;
    int county = 0;
    int schoolId = 0;
    int level = 1;
};

// A class's moments (app 1054): one tab per kind of content under the class header, each kind's list
// loaded five posts at a time, paged at its end and reloaded on pull-down, members and managers seeing
// every kind and others what the class allows.
class vqClassMomentsScene : public CEasyScene, public vqClassMomentsFeedHost {
public:
    static constexpr int kAppId = 1054;
    static constexpr int kPageId = 1054;
    static constexpr int kClientVersion = 274;
    static constexpr const char* kLayout = "ui/ClassMoments/home.json";
    static constexpr const char* kSpacePath = "/classspace/space.ashx";
    static constexpr const char* kCheckInPath = "/share/dakashare.ashx";
    static constexpr const char* kTalentPath = "/rest/talent/gettalent.ashx";
    static constexpr const char* kActivityPath = "/rest/activity/getclsdata.ashx";
    static constexpr cocos2d::ccColor3B kSelectedTab = {254, 101, 83};

    // The app entry: numbers {asMember, classId, fromEntry}.
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    // Null when nothing can be shown; a manager without a class of his own gets the class ranking.
    static cocos2d::CCScene* sceneFromApp(bool asMember, int classId, bool fromEntry);
    static vqClassMomentsScene* create(bool isMember, int classId, bool fromEntry);
    // Whether the user counts as a member of the class: one of his zones, or a child's class.
    static bool IsMemberOf(int classId);
    // Null when the user should get the feed; the ranking's start range otherwise.
    static std::unique_ptr<vqClassRankingRange> RankingRangeFor();
    ~vqClassMomentsScene() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The class header, quietly; the reply refreshes the header, flags and admin mode only.
    void refreshClassInfo() override;
    // The class with the waiting box; the reply also shows the current kind.
    void loadClassInfo();
    void showKind();
    // A tab tapped (the selected photo tab again toggles the filter bar).
    void selectKind(int kind);
    // Page 1 of the current kind.
    bool reloadFeed();
    // The next page: cached items first, else the next page of the server.
    bool showNextPage();
    void onFeedListEvent(int eventId);
    void syncAppBadge();
    // The publish button: by its tag, the publishing choices of the kind.
    void onPublishClicked();
    vqClassMomentsPublishEntry* GetPublishEntry();
    // The label button: in the growth kind the label panel, whose choice reloads the kind.
    void onLabelButtonTapped();
    void onClassSpaceTapped();
    // The feed settings of the class, for its head teacher.
    void onSettingsTapped();
    vqClassMomentsLabelPopup* GetLabelPopup() const { return m_pLabelPopup; }
    vqClassMomentsFilterBar* GetFilters() const { return m_pFilters; }
    int GetGrowthLabel() const { return m_nGrowthLabel; }

    void OnPostDeleted(cocos2d::CCNode* cell, int rowId) override;
    void OnEntryDeleted(cocos2d::CCNode* cell, const std::function<bool(vqJson*)>& isEntry) override;
    int GetAreaSelection() override { return 0; }
    int GetShownClass() override { return m_nClassId; }
    int GetPageId() override { return kPageId; }

    // What tests and the cells read.
    bool IsMember() const { return m_bMember; }
    bool IsAdminMode() const { return m_bAdminMode; }
    int GetClassId() const { return m_nClassId; }
    int GetKind() const { return m_nKind; }
    int GetRoleKind() const { return m_nRoleKind; }
    const vqClassMomentsClassList& GetClassList() const { return m_classes; }
    vqClassMomentsClassMenu* GetClassMenu() const { return m_pClassMenu; }
    vqBottomButtonMenu* GetClassPicker() const { return m_pClassPicker; }
    const vqClassMomentsHeader& GetHeader() const { return m_header; }
    const std::vector<CClassMomentsReminderNode*>& GetUnreadDots() const { return m_dots; }
    vqClassMomentsSignIns* GetSignIns() const { return m_pSignIns; }
    // The title: the class menu, or for a single class seen from outside its full name (the class's
    // area and school, after the school's name is fetched when it is not known).
    void onClassTitleTapped();
    void onSchoolNameFetched(int status, cocos2d::CCObject* userData);
    // "classspace_class_allname", the area's full name (the class's area, else city, else province) and
    // the school's name, cut to 255 bytes.
    static std::string ClassFullName(const vqClassRoomInfo& record, const std::string& school);
    // Shows that class of the class list from its sign-in tab.
    void switchClass(const vqClassMomentsClassEntry& entry);
    // The bottom pop-up of the graduated classes, behind the class menu's last row; a class chosen there
    // is shown like one of the menu.
    void showClassPicker();
    void onClassPicked(int classId);
    // The level the zone-level ranking starts at, from the user's powers over app 1054.
    int computeRankingLevel() const;
    bool IsKindVisible(int kind) const;
    const vqClassRoomInfo* GetClassRecord() const { return m_classRecord.get(); }
    const vqClassMomentsVisibility* GetVisibility() const { return m_visibility.get(); }
    vqClassFeedCache* GetFeedCache() const { return m_cache.get(); }
    int GetShownCount() const { return m_nShown; }
    int GetCachedCount() const { return m_nCached; }
    bool IsRequestPending() const { return m_bRequestPending; }
    bool IsFilterBarShown() const { return m_bFilterBarShown; }
    CLCListView* GetMainList() const { return m_pMainList; }
    CLCCheckButton* GetTab(int kind) const;
    CLCBase* GetPublishButton() const { return m_pPublishButton; }
    // The photo options the request sends ("v2"); null: the filter was never built.
    void SetPhotoOptions(const std::vector<int>* ticked);
    void SetDateRange(int64_t start, int64_t end);
    void SetMineOnly(bool mine) { m_bMineOnly = mine; }
    void SetGrowthLabel(int label) { m_nGrowthLabel = label; }

    void onClassInfoLoaded(int status, vqHttpResponse* response, void* userData);
    void onClassInfoRefreshed(int status, vqHttpResponse* response, void* userData);
    // Whether a class reply's class (its user data) is the class shown.
    bool IsCurrentClass(void* userData) const;
    void onSpaceContentsReply(int status, vqHttpResponse* response, void* userData);
    void onCheckInsReply(int status, vqHttpResponse* response, void* userData);
    void onTalentsReply(int status, vqHttpResponse* response, void* userData);
    void onActivitiesReply(int status, vqHttpResponse* response, void* userData);

private:
    vqClassMomentsScene(bool isMember, int classId, bool fromEntry);
    bool bindWidgets();
    bool bindFilterBar();
    // The list ends under the filter bar while the bar shows, so no post lies behind it.
    void fitListToFilterBar();
    void bindKindTabs();
    void markTab(int kind, bool selected);
    bool onTabEvent(int id, void* p1, void* p2, void* userData);
    bool onMainListEvent(int id, void* p1, void* p2, void* userData);
    bool onButtonEvent(int id, void* p1, void* p2, void* userData);
    void onTopBarTouched(cocos2d::CCNode* node, int phase);
    // The button statistic of the screen's page under the "RscStrings" text of the key.
    void report(const char* key);
    bool requestClass(bool withWaitingBox);
    void applyClassReply(vqJson* reply);
    void updateAdminMode();
    // Waits for the area list the admin mode was matched without; a changed mode shows the kind again.
    void awaitAreaList(float dt);
    void showEmptyState(bool notAllowed);
    void showEmbeddedList(int kind);
    void clearCounterOf(int kind);
    void resetFilters();
    void buildClassList();
    // Members' unread dots on the photo and growth tabs.
    void addUnreadDots();
    void placeClassButtons();
    void bindHeaderButtons();
    void toggleClassMenu();
    void onClassMenuPicked(int row);
    // The header's buttons; false for another button.
    bool onHeaderButton(const std::string& name);
    void onClassLevelTouched(cocos2d::CCNode* node, int phase);
    void openContribution();
    void showClassFullName(const std::string& school);
    // The sign-in tab's button: the user's own sign-in screen, or why there is none.
    void onSignInClicked();

    // Feed requests: each carries the load it belongs to; a reply of another load changes nothing.
    bool beginRequest(int page, bool quiet);
    bool endRequest(bool quiet);
    using ListReply = void (cocos2d::CCObject::*)(int status, vqHttpResponse* response, void* userData);
    bool postList(const char* path, ListReply reply, vqHttpParams* form, bool quiet);
    bool requestSpaceContents(int page, bool quiet);
    bool requestCheckIns(int page);
    bool requestTalents(int page, bool quiet);
    bool requestActivities(int page, bool quiet);
    bool requestPage(int page, bool quiet);
    // The reply of the current load, or false (and nothing changed) for an earlier one.
    bool takeReply(void* userData, bool* reload);
    // The checked reply of a check-in, talent or activity page of the current load, or null.
    vqJson* takeListReply(int status, vqHttpResponse* response, void* userData, bool* reload);
    void acceptReload();
    // Paging switches after a merged page, its cells, and the empty panel when asked.
    void showMerged(int before, int entries, bool moved, bool showEmpty);
    bool CacheEmpty() const;
    void finishReply(int entries, bool moved);
    void showCachedItems(int start, int count);
    bool addItemCell(vqJson* item);
    // The art-show, campaign or check-in cell of a later part, when it is there.
    bool addKindCell(const vqClassMomentsKindCellArgs& args);
    vqClassMomentsCellArgs CellArgsFor(vqJson* item, CLCBase* content, int category);
    CLCBase* pickCellTemplate(vqJson* item, int* type, int* category);
    void showEmptyPanelInList();
    void setPublishButtons();
    void hidePublishButtons();
    CLCBase* Template(const char* name) const;
    CLCBase* CloneTemplate(const char* name, int authorId);

    bool m_bMember;
    int m_nClassId;
    bool m_bFromEntry;
    int m_nRoleKind = 10;
    bool m_bAdminMode = false;
    int m_nKind = 0;
    std::unique_ptr<vqClassRoomInfo> m_classRecord;
    std::unique_ptr<vqClassMomentsVisibility> m_visibility;
    char m_cRefresh = 0;
    char m_cBlogRefresh = 0;
    bool m_bFirstEntry = true;
    bool m_bFilterBarShown = false;
    float m_fListHeight = 0;  // the main list's view height as the layout gives it
    vqClassMomentsClassList m_classes;
    vqClassMomentsHeader m_header;
    vqClassMomentsClassMenu* m_pClassMenu = nullptr;  // retained
    vqBottomButtonMenu* m_pClassPicker = nullptr;  // retained
    std::vector<int> m_menuClasses;  // the class of each menu row; 0 for the graduated classes' row
    float m_fCloudX = 0;
    std::vector<CClassMomentsReminderNode*> m_dots;  // children of the tab bar
    vqClassMomentsSignIns* m_pSignIns = nullptr;     // retained
    cocos2d::CCSize m_emptyListSize;

    CLCListView* m_pMainList = nullptr;
    CLCBase* m_pEmptyPanel = nullptr;  // retained
    CLCBase* m_pNoClassPanel = nullptr;
    CLCBase* m_pPublishButton = nullptr;
    CLCBase* m_pFilterBar = nullptr;
    CLCBase* m_pLabelImage = nullptr;
    CLCBase* m_pLabelButton = nullptr;
    vqClassMomentsPublishEntry* m_pPublishEntry = nullptr;  // retained
    vqClassMomentsLabelPopup* m_pLabelPopup = nullptr;      // retained
    vqClassMomentsFilterBar* m_pFilters = nullptr;          // retained
    std::map<int, CLCCheckButton*> m_tabs;
    std::map<std::string, CLCBase*> m_templates;  // retained
    std::map<int, std::unique_ptr<vqClassMomentsEmbeddedList>> m_embedded;

    // The feed of the current kind.
    std::unique_ptr<vqClassFeedCache> m_cache;
    int m_nShown = 0;
    int m_nCached = 0;
    int m_nPage = 0;
    bool m_bRequestPending = false;
    bool m_bQuiet = false;
    int m_nLoad = 0;
    int64_t m_nSpaceCursor = 0;
    int64_t m_nCheckInOffset = 0;
    std::set<int64_t> m_seen;
    bool m_bNextPages = false;
    int m_nGrowthLabel = 0;
    bool m_bMineOnly = false;
    int64_t m_nStartDate = 0;
    int64_t m_nEndDate = 0;
    std::unique_ptr<std::vector<int>> m_photoOptions;
};
