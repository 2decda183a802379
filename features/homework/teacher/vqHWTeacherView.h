#pragma once

#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/student/vqHWHomePanel.h"
#include "features/homework/teacher/vqHWTeacherList.h"
#include "features/homework/teacher/vqHWTeacherRequests.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d
class CLCButton;
class CLCCheckButton;
class CLCListView;
class vqHWItem;
class vqHWTeacherHomework;
class vqHttpResponse;
class vqJson;
class vqSideMenu;
class vqStudentInfo;

// The teacher's homework view over the home's layout: a row of tabs above their pages. Publish (six
// buttons opening the homework editor), the homework the teacher published, the homework of the classes
// the teacher heads (open above closed, the open section foldable, the closed one filtered), the teacher's
// own children and the classes' wrong-question statistics; in manager mode (a school or teacher given) one
// teacher's or one school's homework instead. Pages are built on their tab's first selection.
class vqHWTeacherView : public vqHWHomePanel, public vqListViewCellDelegate, public vqEditorNotifier {
public:
    enum TabKind { kPublishTab = 0, kPublishedTab = 1, kClassTab = 2, kChildrenTab = 3, kWrongTab = 4,
                   kManagedTab = 5 };
    // Kinds of the list rows.
    enum RowKind { kListHeader = 0, kSectionHeader = 1, kGap = 2, kHomeworkRow = 3, kClassRow = 4,
                   kStatisticsRow = 6, kEmptyRow = 7, kEndRow = 8 };
    // Sort keys of the rows that are not homework.
    enum RowKey { kHeaderKey = 0, kSeparatorKey = 1, kOpenHeaderKey = 1000, kClosedHeaderKey = 100000,
                  kPlaceholderKey = 200000 };
    enum ReloadFlag { kReloadPublished = 1, kReloadClass = 2, kReloadManaged = 8 };
    static constexpr const char* kListLayout = "ui/NewHomeWork/zy_jiancha.json";
    static constexpr const char* kWrongLayout = "ui/NewHomeWork/zy_zuoye_ct.json";
    static constexpr const char* kChildrenLayout = "ui/NewHomeWork/baby.json";
    static constexpr int kMaxPublishers = 8;
    static constexpr int kMaxClasses = 5;

    // children: vqStudentInfo records, not owned (the home holds them). Null without a root or when a
    // widget is missing.
    static vqHWTeacherView* create(CLCBase* root, cocos2d::CCArray* children, int schoolId, int teacherId);
    ~vqHWTeacherView() override;
    void onEnter() override;

    void OnStudentInfoChanged(vqStudentInfo* info) override;
    bool OnEditorChanged(int code, vqFlipClassItem* item) override;

    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    // Re-reads a changed class row's counts; always -1.
    float RefreshCellNode(vqListViewCellNodeData* data, cocos2d::CCNode* node);

    void ShowPage(int index);
    int PageIndexOfKind(int kind) const;
    void OnPublishKindClicked(int hwType);
    void OnMoreMenuTouched(cocos2d::CCNode* node, int phase);
    void OpenOutbox(bool drafts);
    void OnEarlierDesignClicked();
    void OnChildClicked(vqStudentInfo* child);

    // Lists.
    void LoadList(int kind);
    void RequestList(int kind, bool open);
    void OnListReply(int status, vqHttpResponse* response, void* ticket);
    // Merges one checked reply (null: it failed) of a list's page; the open section of the class list comes
    // whole.
    void MergeListPage(int kind, bool open, int page, vqJson* reply);
    void OnExpandClicked();
    void RefreshChangedClassRows();

    // Actions.
    void OnTypeFilterClicked();
    void OnTypeChosen(int type);
    void OnTypeMenuClosed();
    void OnDeleteClicked(vqHWItem* row);
    void OnDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteReply(int status, vqHttpResponse* response, void* ticket);
    void RequestHomeworkInfo(vqHWTeacherHomework* homework);
    void OnHomeworkInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnClassRowClicked(vqHWItem* row);
    void OnShareClicked();

    // Class filter and statistics.
    void OnClassFilterReply(int status, vqHttpResponse* response, void* userData);
    void OnClassFilterClicked();
    void SelectFilter(int group, int index);
    void OnFilterResetClicked();
    void OnFilterConfirmClicked();
    void OnClassStatisticsReply(int status, vqHttpResponse* response, void* userData);
    void OnStatisticsRowClicked(int classId);

    const std::vector<int>& GetTabKinds() const { return tabKinds; }
    int GetCurrentTab() const { return currentTab; }
    int GetCurrentKind() const;
    CLCListView* GetTabList() const { return tabList; }
    const std::vector<CLCButton*>& GetTabs() const { return tabs; }
    CLCListView* GetPage(int kind) const;
    CLCBase* GetMoreOverlay() const { return moreOverlay; }
    CLCBase* GetChildRow(int uid) const;
    cocos2d::extension::CCScrollView* GetPagesView() const { return pagesView; }
    const vqHWTeacherList* GetList(int kind) const;
    bool IsHeadTeacher() const { return headTeacher; }
    bool IsExpanded() const { return expanded; }
    int GetTypeFilter() const { return typeFilter; }
    CLCBase* GetFilterPanel() const { return filterPanel; }
    CLCBase* GetTypePanel() const { return typePanel; }
    CLCBase* GetOpenHeader() const { return openHeader; }
    CLCBase* GetClosedHeader() const { return closedHeader; }
    vqSideMenu* GetOpenMenu() const { return menu; }
    // Options of a filter group (0 period, 1 publisher, 2 class): value and check button.
    const std::vector<std::pair<int, CLCCheckButton*>>& GetFilterOptions(int group) const {
        return filterGroups[group].options;
    }
    vqHWTeacherRequests::ClassFilter AppliedFilter() const;

private:
    vqHWTeacherView(CLCBase* root, cocos2d::CCArray* children, int schoolId, int teacherId);
    bool init() override;
    void FindHeadTeacherClasses();
    bool InitPages();
    std::vector<int> TabKindsNow() const;
    cocos2d::CCSize PagesContentSize() const;
    void InitTabBar(CLCButton* templateButton);
    void MakeTabs();
    void FitTabTitles(float width);
    void OnMembersChanged(int id, void* zone, void* p2, void* userData);
    void AddClassTab();
    void MakeMoreOverlay();
    void SetTabSelected(int index, bool selected);
    cocos2d::CCPoint PageOrigin(int index) const;
    void PlacePage(CLCListView* page, int index);
    bool BuildPage(int kind, int index);
    bool InitPublishPage(int index);
    bool InitChildrenPage(int index);
    void FitChildRow(CLCBase* row) const;
    bool InitListPage(int kind, int index);
    bool KeepListTemplates(CLCBase* tree, CLCListView* page);
    void KeepSectionHeaders(CLCBase* sectionHeader);
    void KeepFilterPanel(CLCBase* tree);
    bool InitWrongPage(int index);
    void PushScene(cocos2d::CCScene* scene, const char* missingLabel);
    // A box without buttons, closing any pop-up first.
    static void ShowNote(const char* text);
    static const char* RscText(const char* key);
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnChildrenListEvent(int id, void* p1, void* p2, void* userData);
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    void OnPublishTouched(cocos2d::CCNode* node, int phase);
    void OnRowTouched(cocos2d::CCNode* node, int phase);
    static bool IsSharePressed(cocos2d::CCNode* row);
    bool OnMenuEvent(int id, void* p1, void* p2, void* userData);

    // The buttons whose taps come through OnButtonEvent (their user data).
    enum Button { kCloseButton = 1, kMoreButton, kEarlierButton, kTypeButton, kShareButton, kDelayedButton, kDraftsButton };
    // What a tap on a part of a row does (the part's user data).
    enum TouchAction { kTouchExpand = 1, kTouchFilter, kTouchDelete, kTouchEdit, kTouchAvatar, kTouchShare };

    // Lists.
    vqHWTeacherList* ListOf(int kind);
    void ShowNewHomework(vqHWTeacherList& list, CLCListView* page);
    bool AddHomeworkCells(vqHWTeacherList& list, CLCListView* page, vqHWTeacherHomework* homework);
    vqHWItem* AddRow(CLCListView* page, int kind, int index, int subIndex, bool visible);
    void AddGapCell(CLCListView* page, int index, int subIndex, int height, bool separator, bool visible);
    void AddPlaceholder(CLCListView* page, int kind);
    bool HasOpenHomework(CLCListView* page) const;
    void ShowOpenHeaderState();
    void ScrollToClosedHeader(CLCListView* page);
    void ResetRows(vqHWTeacherList& list, CLCListView* page);
    void RemoveHomeworkRows(CLCListView* page, const std::string& homeworkId);

    // Cells.
    cocos2d::CCNode* MakeListHeader();
    cocos2d::CCNode* MakeSectionHeader(vqHWItem* item);
    cocos2d::CCNode* MakeGap(vqHWItem* item);
    cocos2d::CCNode* MakeHomeworkRow(vqListViewCellNodeData* data, vqHWItem* item);
    cocos2d::CCNode* MakeClassRow(vqHWItem* item);
    cocos2d::CCNode* MakeStatisticsRow(vqHWItem* item);

    // Actions.
    void ShowTypeFilter(int type);
    void MarkTypes(bool markCurrent);
    void CloseMenu();
    void ForgetMenu();

    // Filter and statistics.
    struct FilterGroup {
        std::vector<std::pair<int, CLCCheckButton*>> options;
        int applied = 0;
        int pending = 0;
    };
    void AddFilterGroup(int group, const std::vector<std::pair<int, std::string>>& options, bool named,
                        const char* title);
    void MarkFilter(int group, int index);
    void ShowClassStatistics();

    cocos2d::CCArray* children = nullptr;  // the home's
    CLCBase* root = nullptr;
    int schoolId = 0;
    int teacherId = 0;
    bool managerMode = false;
    bool entered = false;
    bool notifyOnReturn = false;
    bool headTeacher = false;
    std::vector<int> headTeacherClasses;
    cocos2d::extension::CCScrollView* pagesView = nullptr;
    CLCListView* tabList = nullptr;
    CLCListView* pageTemplate = nullptr;  // the publish page until it is built
    std::vector<int> tabKinds;
    std::vector<CLCButton*> tabs;
    CLCButton* tabTemplate = nullptr;  // retained
    int currentTab = -1;
    float pageWidth = 0;
    bool rotated = false;
    cocos2d::CCSize pageViewSize;
    std::map<int, CLCListView*> pages;  // by tab kind
    std::map<int, CLCBase*> childRows;
    CLCBase* moreOverlay = nullptr;  // retained
    CLCBase* moreMenu = nullptr;
    int reloadFlags = 0;

    // Lists.
    std::map<int, std::unique_ptr<vqHWTeacherList>> lists;
    int typeFilter = 0;
    bool expanded = true;
    bool scrollPending = false;
    CLCBase* listHeader = nullptr;      // retained
    CLCBase* openHeader = nullptr;      // retained
    CLCBase* closedHeader = nullptr;    // retained
    CLCBase* openShade = nullptr;       // a child of openHeader
    CLCBase* homeworkTemplate = nullptr;   // retained
    CLCBase* classTemplate = nullptr;      // retained
    CLCBase* readTemplate = nullptr;       // retained
    CLCBase* submittedTemplate = nullptr;  // retained
    CLCBase* emptyTemplate = nullptr;      // retained
    CLCBase* endTemplate = nullptr;        // retained

    // Actions. A delete waits for its confirmation, then for its reply, each knowing its list and id.
    struct Delete {
        int kind = 0;
        std::string homeworkId;
        int owner = 0;
    };
    Delete pendingDelete;
    std::map<intptr_t, Delete> sentDeletes;
    intptr_t nextDeleteTicket = 1;
    // The homework each edit's read was asked for, by its ticket.
    std::map<intptr_t, std::string> sentEditReads;
    intptr_t nextEditReadTicket = 1;
    CLCBase* typePanel = nullptr;  // retained
    vqSideMenu* menu = nullptr;    // retained while open
    int menuTag = -1;

    // Filter and statistics.
    CLCBase* filterPanel = nullptr;  // retained
    CLCListView* filterList = nullptr;
    CLCBase* filterTitleTemplate = nullptr;  // retained
    CLCBase* rowOfThree = nullptr;           // retained
    CLCBase* rowOfTwo = nullptr;             // retained
    bool filterRequested = false;
    FilterGroup filterGroups[3];
    std::unique_ptr<vqJson> statistics;  // the wrong page's "list"
    CLCBase* statisticsTemplate = nullptr;     // retained
    CLCBase* statisticsEmptyTemplate = nullptr;  // retained
};
