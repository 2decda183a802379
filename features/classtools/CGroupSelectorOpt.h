#pragma once

#include "app/public/CSelectorGradeItem.h"
#include "app/public/CSelectorZoneItem.h"
#include "engine/core/extensions/CCTableView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/base/vqClassToolServices.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CAreaInfo;
class CGroupInfo;
class CLCCheckButton;
class CLCListView;
class CLCText;
class CSchoolInfo;
class LCSlideLayer;
class vqHttpResponse;

// The receiver-range selector's panel: a tree of areas with their schools, the user's school with its
// grades and classes, the managed classes, the other zones with their members and the friends, shown in a
// scrolling table; the chosen items as removable chips under it; confirm hands the range to the caller.
// Nodes load their children lazily while their loading row is in view. UI thread.
class CGroupSelectorOpt : public CLCLayout,
                          public cocos2d::extension::CCTableViewDataSource,
                          public cocos2d::extension::CCTableViewDelegate {
public:
    enum RangeMask {
        RangeFriends = 1,
        RangeMyGroups = 2,
        RangeSchool = 8,
        RangeArea = 0x20,
        RangeMyClasses = 0x100,
    };
    // What a node's selection adds to, and which lists a change touched.
    enum Kind { kUsers = 2, kZones = 4, kAreas = 8 };
    // Chip kinds of the chosen list.
    enum ChipKind { kUserChip = 1, kZoneChip = 2, kAreaChip = 3 };
    static constexpr int kCampaignAppId = 1036;
    static constexpr int kUsersPerRow = 3;
    static constexpr int kChipsPerRow = 3;

    class CCellData;

    // The abstract node: what the panel's table asks of every row.
    class CCellSelExp {
    public:
        virtual ~CCellSelExp() = default;
        virtual void CreateRowView(cocos2d::extension::CCTableViewCell* cell) = 0;
    };

    // The base of every node: selection and expansion, owned children, the pre-order row numbering, and
    // the collect, match and deselect walks that forward to the children.
    class CCellData : public CCellSelExp {
    public:
        CCellData(CGroupSelectorOpt* owner, CCellData* parent, int rowId, int kind);
        ~CCellData() override;
        CCellData(const CCellData&) = delete;
        CCellData& operator=(const CCellData&) = delete;

        virtual bool ToggleExpanded();
        virtual bool IsExpanded() const { return expanded; }
        virtual bool IsSelected() const { return selected; }
        virtual void SetSelected(bool on);
        virtual void ToggleSelected();
        virtual void PropagateSelection();
        virtual int GetKind() const { return kind; }
        virtual int GetRowCount() const;
        virtual CCellData* GetNodeAtRow(unsigned int row);
        virtual void CollectUsers(std::set<int>& users);
        virtual void CollectZones(std::set<int>& zones);
        virtual void CollectAreas(std::set<int>& areas);
        virtual void CollectUsersAndZones(std::set<int>& users, std::set<int>& zones);
        virtual void CollectZonesAndAreas(std::set<int>& zones, std::set<int>& areas);
        virtual void ApplyInitialSelection();
        virtual void DeselectUser(int userId);
        virtual void DeselectZone(int zoneId);
        virtual void DeselectArea(int areaId);
        virtual void BindExpandButton(CLCCheckButton* button);
        virtual bool UpdateFromChildren();
        virtual void SetTitleText(CLCText* text);
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        virtual void RequestLoad() {}
        virtual bool EnsureLoaded() { return true; }
        virtual CLCLayout* CloneTemplate(CLCLayout* tpl);
        virtual void UpdateRowView(cocos2d::extension::CCTableViewCell* cell, CLCLayout* row);

        void AddChild(std::unique_ptr<CCellData> child);
        void ClearChildren();
        const std::vector<std::unique_ptr<CCellData>>& Children() const { return children; }
        CCellData* Parent() const { return parent; }
        CGroupSelectorOpt* Owner() const { return owner; }
        int RowId() const { return rowId; }

        // The row counts of this node and those holding it are counted again at the next look-up.
        void InvalidateRowCount();

        bool selected = false;
        bool loadBeforeSelect = false;

    protected:
        // Written through ToggleExpanded only, so that cached row counts stay true.
        bool expanded = false;
        // A tree row (zone, school, grade, class, area, area school) cut from the template, or null.
        CLCLayout* MakeTreeRow(cocos2d::extension::CCTableViewCell* cell, CLCLayout* tpl);
        // The name text of a tree row, shown from the node.
        virtual void ShowName(CLCText* text);

        CCellData* parent;
        CGroupSelectorOpt* owner;
        int rowId;
        int kind;
        std::vector<std::unique_ptr<CCellData>> children;

    private:
        // The node whose children hold this one, for the row counts alone: selection never climbs it.
        CCellData* holder = nullptr;
        // This node's rows while it and its subtree keep their shape; -1 when not counted. With it, the
        // rows up to the end of each child, so that a look-up by index halves its way down.
        mutable int rowCount = -1;
        mutable std::vector<unsigned int> childEnds;
        size_t lastChild = 0;
    };

    // A section title.
    class CCellTitle : public CCellData {
    public:
        CCellTitle(CGroupSelectorOpt* owner, int code, const char* titleKey);
        void SetTitleText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;

    private:
        const char* titleKey;
    };

    // Stands in for the children of its target while they load.
    class CLoadingCell : public CCellData {
    public:
        static constexpr int kRowId = 15;
        CLoadingCell(CGroupSelectorOpt* owner, CCellData* target);
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        CCellData* target;
    };

    // Up to three users in one row: friends (no parent) or members of a zone.
    class CUsersCell : public CCellData {
    public:
        struct Entry {
            int userId = 0;
            bool selected = false;
            CLCCheckButton* chip = nullptr;  // in the current row view, not owned
        };
        CUsersCell(CGroupSelectorOpt* owner, CCellData* zone, const std::vector<int>& ids);
        void PropagateSelection() override;
        void CollectUsers(std::set<int>& users) override;
        void CollectZones(std::set<int>&) override {}
        void CollectAreas(std::set<int>&) override {}
        void CollectUsersAndZones(std::set<int>& users, std::set<int>&) override { CollectUsers(users); }
        void CollectZonesAndAreas(std::set<int>&, std::set<int>&) override {}
        void ApplyInitialSelection() override;
        void DeselectUser(int userId) override;
        void DeselectZone(int) override {}
        void DeselectArea(int) override {}
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        void UpdateRowView(cocos2d::extension::CCTableViewCell* cell, CLCLayout* row) override;
        int SelectedCount() const;
        // A tap on one entry's chip: flips it; false for an index with no user.
        bool ToggleEntry(int index);

        Entry entries[kUsersPerRow];
    };

    // One of the user's zones; with members shown its user rows come from the member cache or the server.
    class CZoneCell : public CCellData {
    public:
        CZoneCell(CGroupSelectorOpt* owner, CGroupInfo* group);
        ~CZoneCell() override;
        void CollectUsers(std::set<int>& users) override;
        void CollectZones(std::set<int>& zones) override;
        void CollectAreas(std::set<int>&) override {}
        void CollectUsersAndZones(std::set<int>& users, std::set<int>& zones) override;
        void CollectZonesAndAreas(std::set<int>& zones, std::set<int>& areas) override;
        void ApplyInitialSelection() override;
        void DeselectUser(int userId) override;
        void DeselectZone(int zoneId) override;
        void DeselectArea(int) override {}
        bool UpdateFromChildren() override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        void UpdateRowView(cocos2d::extension::CCTableViewCell* cell, CLCLayout* row) override;
        void RequestLoad() override;
        bool EnsureLoaded() override;
        // "selected/members", or empty while no member is listed.
        std::string CountText() const;

        CGroupInfo* group;  // retained
        int selectedCount = -1;
        int memberCount = -1;

    protected:
        void ShowName(CLCText* text) override;

    private:
        void BuildMemberRows();
    };

    // A school: the user's own with its school data, or one known only by its zone id whose grades come
    // from the class list of the zone.
    class CSchoolCell : public CCellData {
    public:
        CSchoolCell(CGroupSelectorOpt* owner, int zoneId, CSchoolInfo* school);
        ~CSchoolCell() override;
        void CollectUsers(std::set<int>&) override {}
        void CollectZones(std::set<int>& zones) override;
        void CollectAreas(std::set<int>&) override {}
        void CollectUsersAndZones(std::set<int>& users, std::set<int>& zones) override;
        void CollectZonesAndAreas(std::set<int>& zones, std::set<int>& areas) override;
        void ApplyInitialSelection() override;
        void DeselectUser(int) override {}
        void DeselectZone(int zoneId) override;
        void DeselectArea(int) override {}
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        void RequestLoad() override;
        bool EnsureLoaded() override;

        CSchoolInfo* school;  // retained; null without school data

    protected:
        void ShowName(CLCText* text) override;
    };

    // A grade of a school (-1: the classes without a grade, "other"); its class rows are rebuilt from the
    // school's data before its first selection.
    class CGradeCell : public CCellData {
    public:
        static constexpr int kOther = -1;
        CGradeCell(CGroupSelectorOpt* owner, CSchoolCell* school, int grade);
        void ApplyInitialSelection() override;
        void SetTitleText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        bool EnsureLoaded() override;
        void BuildClassRows();
    };

    // A zone without children (a class, a county's school): it stands for its own zone id alone.
    class CZoneLeaf : public CCellData {
    public:
        using CCellData::CCellData;
        void CollectUsers(std::set<int>&) override {}
        void CollectZones(std::set<int>& zones) override;
        void CollectAreas(std::set<int>&) override {}
        void CollectUsersAndZones(std::set<int>&, std::set<int>& zones) override { CollectZones(zones); }
        void CollectZonesAndAreas(std::set<int>& zones, std::set<int>&) override { CollectZones(zones); }
        void ApplyInitialSelection() override;
        void DeselectUser(int) override {}
        void DeselectZone(int zoneId) override;
        void DeselectArea(int) override {}
    };

    class CClassCell : public CZoneLeaf {
    public:
        CClassCell(CGroupSelectorOpt* owner, CCellData* grade, int zoneId, const std::string& name);
        void SetTitleText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;

        std::string name;  // empty: the zone's group nickname is shown
    };

    // An area of the area tree: child areas, or for a county its schools from the school list.
    class CAreaCell : public CCellData {
    public:
        CAreaCell(CGroupSelectorOpt* owner, CCellData* parent, CAreaInfo* area, int depth);
        ~CAreaCell() override;
        void CollectUsers(std::set<int>& users) override;
        void CollectZones(std::set<int>& zones) override;
        void CollectAreas(std::set<int>& areas) override;
        void CollectUsersAndZones(std::set<int>& users, std::set<int>& zones) override;
        void CollectZonesAndAreas(std::set<int>& zones, std::set<int>& areas) override;
        void ApplyInitialSelection() override;
        void DeselectZone(int zoneId) override;
        void DeselectArea(int areaId) override;
        void SetTitleText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        void RequestLoad() override;
        bool EnsureLoaded() override;
        int AreaId() const;
        // A county, or an area with no areas below it: its schools come from the school list.
        bool ListsSchools() const;

        CAreaInfo* area;  // retained
        int depth;
    };

    // The area of the user's power, at depth -1 and without a parent.
    class CAreaRootCell : public CAreaCell {
    public:
        CAreaRootCell(CGroupSelectorOpt* owner, CAreaInfo* area);
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
    };

    // A school of a county.
    class CAreaSchool : public CZoneLeaf {
    public:
        CAreaSchool(CGroupSelectorOpt* owner, CCellData* area, int zoneId, const std::string& name, int depth);
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;

        std::string name;
        int depth;

    protected:
        void ShowName(CLCText* text) override;
    };

    class CCellItemFriends : public CCellTitle {
    public:
        explicit CCellItemFriends(CGroupSelectorOpt* owner);
    };
    class CCellItemZone : public CCellTitle {
    public:
        CCellItemZone(CGroupSelectorOpt* owner, const std::set<int>& zoneIds);
    };
    class CCellItemArea : public CCellTitle {
    public:
        CCellItemArea(CGroupSelectorOpt* owner, CAreaInfo* area);
    };
    class CCellItemSchool : public CCellTitle {
    public:
        CCellItemSchool(CGroupSelectorOpt* owner, CSchoolInfo* school);
        ~CCellItemSchool() override;
        void RequestLoad() override;
        bool EnsureLoaded() override;

        CSchoolInfo* school;  // retained

    private:
        void AddChildSchools();
    };
    class CCellItemClass : public CCellTitle {
    public:
        CCellItemClass(CGroupSelectorOpt* owner, const std::set<int>& zoneIds);
    };

    struct SchoolList {
        CAreaInfo* area = nullptr;  // retained
        bool arrived = false;
        std::vector<CSelectorZoneItem> items;
    };
    struct ClassList {
        int zoneId = 0;
        bool arrived = false;
        std::vector<CSelectorGradeItem> items;
    };

    static CGroupSelectorOpt* create();
    ~CGroupSelectorOpt() override;
    bool init() override;

    // The sections of mask (0: the range mask of appId), the initial selection matched, the table made.
    void Setup(int mask, int appId);
    // The campaign editor's set-up: no users, areas and zones never chosen together, app 1036.
    void SetupExclusive(int mask);

    static int GetRangeMask(int appId);
    static bool SyncIdList(const std::set<int>& ids, std::vector<int>& list);
    static bool IsClassMemberTeacher();
    // Opens the selector on the view in a new scene, pre-filled with current; the callback gets the
    // confirmed range on the target. False (nothing shown, never called) when the panel cannot be made.
    static bool Show(class CGroupSelectorView* view, const GroupSelectorRange& current, int mask, bool withUsers,
                     cocos2d::CCObject* target, SEL_vqRangeChosen callback, int appId);
    // The campaign editor's variant: app 1036, no users, areas and zones exclusive; its range handler is the
    // callback.
    static bool ShowForCampaign(class CGroupSelectorView* view, const GroupSelectorRange& current,
                                cocos2d::CCObject* target, int mask, SEL_vqRangeChosen callback);
    static std::string DescribeSelection(const GroupSelectorRange& range, const char* separator);
    // The panel's lists and initial sets from the caller's range (schools before other zones).
    void Prefill(const GroupSelectorRange& current, bool withUserList);

    // Table data source and delegate.
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellRefresh(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) override {}

    void keyBackClicked() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onExit() override;

    void Close();
    // The view's slide callback: the scene goes once a slide-out has ended.
    void OnSlideFinished(LCSlideLayer* view, int outsideTouch, int slidOut, int value);
    void ReloadKeepingOffset();
    void RefreshTable();
    bool RequestClassList(int zoneId);
    bool RequestSchoolList(CAreaInfo* area);
    const std::vector<CSelectorGradeItem>* FindClassList(int zoneId) const;
    const std::vector<CSelectorZoneItem>* FindSchoolList(int areaId) const;
    void RemoveChosen(int kind, int id);
    // The replies of the two lists; userData is the zone or area id.
    void OnClassListReply(int status, vqHttpResponse* response, void* userData);
    void OnSchoolListReply(int status, vqHttpResponse* response, void* userData);

    // What the user does; each is what the matching tap runs.
    void OnSelectClicked(CCellData* node, CLCCheckButton* button);
    void OnExpandClicked(CCellData* node, CLCCheckButton* button);
    void OnUserChipClicked(CUsersCell* row, int index, CLCCheckButton* chip);
    void OnResetClicked();
    void OnConfirmClicked();

    // The caller's selection, the current one and its display order.
    std::set<int> initialAreas, initialZones, initialUsers;
    std::set<int> areaSet, zoneSet, userSet;
    std::set<int> schoolZoneIds;
    std::vector<int> areaList, zoneList, userList;
    int changedKinds = 0;
    bool withUsers = true;
    bool exclusiveAreasAndZones = false;
    int appId = 0;

    void SetResultTarget(cocos2d::CCObject* target, SEL_vqRangeChosen callback);
    const std::vector<std::unique_ptr<CCellData>>& TopNodes() const { return topNodes; }
    cocos2d::extension::CCTableView* GetTable() const { return table; }
    CLCListView* GetChosenList() const { return chosenList; }
    int SignedInUserId() const { return userId; }
    // The node a table row shows, or null for the empty last row.
    CCellData* NodeAtRow(unsigned int row);

private:
    CGroupSelectorOpt() = default;
    void BuildTree(int mask);
    void AddGroupSections(bool splitClasses);
    void OnCellSelectionChanged(int kind);
    void ApplySelectionChange(int kind);
    void UpdateChosenPanel(bool scroll);
    void AddChip(CLCBase*& row, int& inRow, int kind, int id);
    void DeliverResult();
    void PopOwnScene();
    void MakeTable();
    bool OnRowButton(int id, void* p1, void* p2, void* userData);
    bool OnExpandButton(int id, void* p1, void* p2, void* userData);
    bool OnUserChip(int id, void* p1, void* p2, void* userData);
    bool OnRemoveChip(int id, void* p1, void* p2, void* userData);
    bool OnPanelButton(int id, void* p1, void* p2, void* userData);

    cocos2d::extension::CCTableView* table = nullptr;
    std::vector<std::unique_ptr<CCellData>> topNodes;
    CLCListView* chosenList = nullptr;
    cocos2d::CCObject* resultTarget = nullptr;  // retained until the panel goes
    SEL_vqRangeChosen resultCallback = nullptr;
    void* resultUserData = nullptr;
    std::map<int, SchoolList> schoolLists;
    std::map<int, ClassList> classLists;
    int userId = 0;
    bool closing = false;
    bool wheelRegistered = false;

    friend class CCellData;
};
