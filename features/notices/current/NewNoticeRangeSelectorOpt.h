#pragma once

#include "features/notices/current/CRangeSelection.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <set>
#include <string>
#include <vector>

class CCellData;
class CGroupInfo;
class CLCBase;
class CLCCheckButton;
class CLCListView;
class CNoticeEditNew;
class CUsersCell;
class LCSlideLayer;
class vqHttpResponse;

// The panel on which the writer of a notice picks its receivers: one tree per page (the school's grades
// and classes, its teachers, the user's classes; or an area manager's areas, their schools and teachers and
// the bureau's region), the selection as chips that remove it, and OK handing the range to the editor. It
// slides in over its own scene and slides out before that scene is popped.
class NewNoticeRangeSelectorOpt : public CEasyScene, public CRangeSelection {
public:
    static constexpr const char* kLayout = "ui/common/newgroupselector/select_annunciated.json";
    static constexpr int kAppId = 1005;
    static constexpr int kPages = 4;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kPollSeconds = 0.1f;
    // Mode bits: a school, an area or bureau manager, a centre school.
    enum Mode { kSchoolMode = 1, kAreaMode = 2, kCentreMode = 4 };

    CREATE_FUNC(NewNoticeRangeSelectorOpt);
    // Pushes a scene with the selector prefilled with current; OK hands the result to the editor.
    static NewNoticeRangeSelectorOpt* Open(const SelectorRange& current, CNoticeEditNew* owner);
    ~NewNoticeRangeSelectorOpt() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void Start(const SelectorRange& range);
    void SwitchPage(int page);
    // A tap on a node's check box; false when the one-page rule refused it (nothing changed then).
    bool ToggleNode(CCellData* node);
    void ToggleExpanded(CCellData* node);
    bool ToggleUser(CUsersCell* row, int index);
    // The check-all box of a centre school's first two pages: all the page's schools at once; false when the
    // one-page rule refused it.
    bool ToggleCheckAll(int page);
    bool IsCheckAllChecked(int page) const { return checkAll[page]; }
    void Confirm();
    void Close();

    void OnSelectionChanged() override;
    void ShowEmptyNotice(const char* key, const std::string& name) override;
    void SendLoad(Load load, int id, const CAreaInfo* area) override;
    bool TakeCachedZoneMembers(int zoneId) override;

    int GetMode() const { return mode; }
    int GetCurrentPage() const { return currentPage; }
    CLCListView* GetPageList(int page) const { return pageLists[page]; }
    CLCListView* GetChipList() const { return chipList; }
    CLCCheckButton* GetTab(int index) const { return tabs[index]; }
    int GetTabCount() const { return tabCount; }
    // The teachers page's search: the matching teachers replace the page's rows while the text is not
    // empty; choosing one checks it and ends the search.
    void SetSearchText(const std::string& text);
    bool ChooseSearchResult(CUsersCell* row, int index);
    CLCListView* GetResultList() const { return resultList; }
    CLCBase* GetSearchRow() const { return searchRow; }
    // The node a page row shows; null for other rows.
    static CCellData* NodeOfRow(CLCBase* row);

private:
    NewNoticeRangeSelectorOpt() = default;
    bool TakeTemplates();
    void BuildRoots();
    bool LeftOffZonePage(const CGroupInfo* zone) const;
    void SetUpTabs();
    void ShowPage(int page);
    void RebuildPage();
    void AppendRows(CLCListView* list, CCellData* node);
    CLCBase* MakeNodeRow(CCellData* node);
    CLCBase* MakeUserRow(CUsersCell* row);
    CLCBase* MakeCheckAllRow(int page);
    void Reset();
    bool HasCheckAll(int page) const { return (mode & kCentreMode) != 0 && page < 2; }
    CLCBase* TemplateOf(CCellData* node) const;
    std::string NameOf(CCellData* node) const;
    void ShowRefusal();
    void RebuildChips();
    void AddChip(CLCBase*& rowControl, int& inRow, int kind, int id, int chipGroup, const std::string& name);
    std::string ChipName(int kind, int id) const;
    void StartLoading(CCellData* node);
    void PollLoading(float dt);
    void SlideOut();
    bool OnRowEvent(int id, void* p1, void* p2, void* userData);
    bool OnUserEvent(int id, void* p1, void* p2, void* userData);
    bool OnTabEvent(int id, void* p1, void* p2, void* userData);
    bool OnChipEvent(int id, void* p1, void* p2, void* userData);
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    bool OnSearchEvent(int id, void* p1, void* p2, void* userData);
    bool OnCheckAllEvent(int id, void* p1, void* p2, void* userData);
    bool OnResultEvent(int id, void* p1, void* p2, void* userData);
    void MakeSearchRow();
    void RebuildResults();
    CLCBase* MakeResultRow(CUsersCell* users, int index, const CSelectorItem& teacher);
    void OnSlide(LCSlideLayer* layer, int outsideTouch, int slidOut, int value);
    void OnAreaSchoolsReply(int status, vqHttpResponse* response, void* userData);
    void OnZoneClassesReply(int status, vqHttpResponse* response, void* userData);
    void OnEduMembersReply(int status, vqHttpResponse* response, void* userData);
    void OnSchoolTeachersReply(int status, vqHttpResponse* response, void* userData);
    void ReadZoneMembers(int zoneId);
    void OnZoneMembersRead(int result, int zoneId);

    CNoticeEditNew* owner = nullptr;  // retained while open
    LCSlideLayer* slideLayer = nullptr;
    CLCListView* chipList = nullptr;
    CLCListView* pageLists[kPages] = {};
    CCellData* pageRoots[kPages][2] = {};
    CLCCheckButton* tabs[kPages] = {};
    int tabCount = 0;
    bool checkAll[2] = {};
    int mode = 0;
    int currentPage = -1;
    bool closing = false;
    cocos2d::CCRect pageRect;
    cocos2d::CCNode* listParent = nullptr;
    // Taken out of the layout; retained.
    std::vector<CLCBase*> templates;
    CLCBase* emptyChipRow = nullptr;
    CLCBase* chipRow = nullptr;
    CLCBase* searchRow = nullptr;  // retained
    CLCListView* resultList = nullptr;
    std::string searchText;
    float chipStep = 0;
    int chipsPerRow = 1;
    std::set<CCellData*> loading;
    // Zones whose members another reader was reading when they were asked for.
    std::set<int> zoneReadsElsewhere;
    cocos2d::ccColor3B checkedColour = {0, 158, 150};
    cocos2d::ccColor3B uncheckedColour = {33, 33, 33};
};
