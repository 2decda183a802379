#pragma once

#include "app/public/CSelectorGradeItem.h"
#include "app/public/CSelectorZoneItem.h"
#include "app/public/SelectorRange.h"
#include "engine/core/extensions/CCTableView.h"
#include "ui/widgets/base/CLCLayout.h"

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
class NewResearchSelectorView;
class vqHttpResponse;

namespace cocos2d {
class CCScene;
}

// The result of the audience selector: the range on the target; the record lives only during the call.
typedef void (cocos2d::CCObject::*SEL_vqAudienceChosen)(const SelectorRange* range, int unused);
#define audience_selector(_SELECTOR) (SEL_vqAudienceChosen)(&_SELECTOR)

// The shared audience selector: a panel that slides in over the current screen with a tree of the user's
// area, school or classes, groups and education bureaus (schools of a county and classes of a school come
// from the server when first shown), the chosen items as removable chips, and "quer" that hands the new
// range to the caller. Lists of a range: 0 areas, 1 schools, 2 other zones, 3 classes (users when classes
// are not split off), 4 bureau codes (level x 1000000 + area id). Areas, zones and bureau codes are never
// chosen together. UI thread.
class NewResearchSelectorOpt : public CLCLayout,
                               public cocos2d::extension::CCTableViewDataSource,
                               public cocos2d::extension::CCTableViewDelegate {
public:
    enum RangeMask { RangeFriends = 1, RangeMyGroups = 2, RangeSchool = 8, RangeArea = 0x20, RangeMyClasses = 0x100 };
    // The bits of a row's kind mask and of the changed kinds.
    enum Kind { kUsers = 2, kZones = 4, kAreas = 8, kCodes = 64 };
    // Chip kinds (the x1 button's tag).
    enum ChipKind { kUserChip = 1, kZoneChip = 2, kAreaChip = 3, kCodeChip = 6 };
    static constexpr int kLevelBase = 1000000;
    static constexpr int kChipsPerRow = 3;
    static constexpr int kMaxSchoolsPerCounty = 1000;
    static constexpr int kMaxClassesPerSchool = 5000;

    // How a recount treats a row without children: after a tap it counts as fully checked; while the
    // caller's range is applied or children load it keeps its own flag.
    enum class Recount { AfterTap, KeepEmpty };

    // What a collection walk fills; a null set is not asked for.
    struct Collected {
        std::set<int>* users = nullptr;
        std::set<int>* zones = nullptr;
        std::set<int>* areas = nullptr;
        std::set<int>* codes = nullptr;
    };

    class CCellSelExp {
    public:
        virtual bool ToggleExpanded();
        virtual bool IsExpanded() const { return expanded; }
        virtual bool IsChecked() const { return checked; }
        virtual void SetChecked(bool on);
        virtual void ToggleChecked();
        virtual void PropagateCheck() {}
        virtual ~CCellSelExp() = default;

    protected:
        bool expanded = false;
        bool checked = false;
    };

    // A node of the tree: its flags, owned children, the rows it occupies and the walks of the selection.
    class CCellData : public CCellSelExp {
    public:
        CCellData(NewResearchSelectorOpt* owner, CCellData* parent, int key, int kindMask);
        ~CCellData() override;
        CCellData(const CCellData&) = delete;
        CCellData& operator=(const CCellData&) = delete;

        bool ToggleExpanded() override;
        void PropagateCheck() override;
        virtual int GetKindMask() const { return kindMask; }
        virtual int CountRows() const;
        virtual CCellData* RowAt(unsigned int index);
        virtual void CollectUsers(std::set<int>& users);
        virtual void CollectZones(std::set<int>& zones);
        virtual void CollectAreas(std::set<int>& areas);
        virtual void CollectCodes(std::set<int>& codes);
        virtual void CollectUsersAndZones(std::set<int>& users, std::set<int>& zones);
        virtual void CollectZonesAndAreas(std::set<int>& zones, std::set<int>& areas);
        virtual void ApplyPreselection();
        virtual void UncheckUser(int userId);
        virtual void UncheckZone(int zoneId);
        virtual void UncheckArea(int areaId);
        virtual void UncheckCode(int code);
        virtual void SetupExpandButton(CLCCheckButton* button);
        virtual bool UpdateFromChildren(Recount mode = Recount::AfterTap);
        virtual void SetNameText(CLCText* text);
        virtual void CreateRowView(cocos2d::extension::CCTableViewCell* cell);
        virtual void StartLoading() {}
        virtual bool LoadChildren() { return true; }
        virtual CLCLayout* CloneRowTemplate(CLCLayout* tpl);
        virtual void ApplyCheckVisual(CLCLayout* row);

        // What this node adds when checked; unchecked nodes pass the walk on.
        virtual void Collect(Collected& into);
        // A child that counts as fully checked in its parent's recount after a tap.
        virtual bool CountsAsChecked() const { return checked; }

        void AddChild(std::unique_ptr<CCellData> child);
        void ClearChildren();
        void RemoveLastChild();
        const std::vector<std::unique_ptr<CCellData>>& Children() const { return children; }
        CCellData* Parent() const { return parent; }
        NewResearchSelectorOpt* Owner() const { return owner; }
        int Key() const { return key; }

        bool loadFirst = false;

    protected:
        void PassOn(Collected& into);
        // A tree row cut from the template with its name, check box and expand button, added to the cell.
        CLCLayout* MakeTreeRow(cocos2d::extension::CCTableViewCell* cell, CLCLayout* tpl);

        CCellData* parent;
        NewResearchSelectorOpt* owner;
        int key;
        int kindMask;
        std::vector<std::unique_ptr<CCellData>> children;

    private:
        // The rows counted last (-1: to count again); a change of the children or of the expanded flag
        // forgets the counts up to the root.
        void ForgetRowCounts();
        mutable int rowCount = -1;
    };

    // A category root: a header row without check box.
    class CCellTitle : public CCellData {
    public:
        CCellTitle(NewResearchSelectorOpt* owner, int key, const char* titleKey);
        void SetNameText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        bool UpdateFromChildren(Recount) override { return false; }

    private:
        const char* titleKey;
    };

    // Stands for the children of its target while they load.
    class CLoadingCell : public CCellData {
    public:
        static constexpr int kKey = 15;
        CLoadingCell(NewResearchSelectorOpt* owner, CCellData* target);
        void Collect(Collected&) override {}
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        CCellData* target;
    };

    // A node that is a zone: its own id when checked.
    class CZoneLike : public CCellData {
    public:
        using CCellData::CCellData;
        void Collect(Collected& into) override;
        void ApplyPreselection() override;
        void UncheckZone(int zoneId) override;
    };

    class CZoneCell : public CZoneLike {
    public:
        CZoneCell(NewResearchSelectorOpt* owner, int zoneId);
        void SetNameText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        bool UpdateFromChildren(Recount) override { return false; }
    };

    // A school: the user's own with its record, or one known only by its id whose grades come from its
    // class list.
    class CSchoolCell : public CZoneLike {
    public:
        CSchoolCell(NewResearchSelectorOpt* owner, CCellData* parent, int zoneId, CSchoolInfo* school);
        ~CSchoolCell() override;
        void SetNameText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        void StartLoading() override;
        bool LoadChildren() override;

        CSchoolInfo* school;  // retained; null without record
    };

    // A grade of a school (-1: "other"); its classes are built again before its first check.
    class CGradeCell : public CCellData {
    public:
        static constexpr int kOther = -1;
        CGradeCell(NewResearchSelectorOpt* owner, CSchoolCell* school, int grade);
        void Collect(Collected& into) override { PassOn(into); }
        void ApplyPreselection() override;
        void SetNameText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        bool LoadChildren() override;
        bool CountsAsChecked() const override { return checked || children.empty(); }
        void BuildClasses();
    };

    class CClassCell : public CZoneLike {
    public:
        CClassCell(NewResearchSelectorOpt* owner, CCellData* grade, int zoneId, const std::string& name);
        void SetNameText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        std::string name;  // empty: the zone's name by id
    };

    // An area of the area tree: its sub-areas, or for a county its schools from the school list.
    class CAreaCell : public CCellData {
    public:
        CAreaCell(NewResearchSelectorOpt* owner, CCellData* parent, CAreaInfo* area, int depth);
        ~CAreaCell() override;
        void Collect(Collected& into) override;
        void ApplyPreselection() override;
        void UncheckZone(int zoneId) override;
        void UncheckArea(int areaId) override;
        void UncheckCode(int) override {}
        void SetNameText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        void StartLoading() override;
        bool LoadChildren() override;
        int AreaId() const;
        bool IsCounty() const;

        CAreaInfo* area;  // retained
        int depth;
    };

    class CAreaRootCell : public CAreaCell {
    public:
        CAreaRootCell(NewResearchSelectorOpt* owner, CCellData* parent, CAreaInfo* area);
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
    };

    class CAreaSchool : public CZoneLike {
    public:
        CAreaSchool(NewResearchSelectorOpt* owner, CCellData* area, int zoneId, const std::string& name, int depth);
        void SetNameText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        std::string name;
        int depth;
    };

    // The bureaus of one level inside an area; never loads, its sub-areas are built at once.
    class CEduCell : public CCellData {
    public:
        CEduCell(NewResearchSelectorOpt* owner, CCellData* parent, CAreaInfo* area, int depth, int level);
        ~CEduCell() override;
        void Collect(Collected& into) override;
        void ApplyPreselection() override;
        void UncheckZone(int) override {}
        void UncheckArea(int) override {}
        void UncheckCode(int code) override;
        void SetNameText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
        bool LoadChildren() override { return false; }
        virtual int Code() const;

        CAreaInfo* area;  // retained
        int depth;
        int level;
    };

    // Every bureau of a level: the user's area below it.
    class CEduRootCell : public CEduCell {
    public:
        CEduRootCell(NewResearchSelectorOpt* owner, CCellData* parent, CAreaInfo* area, int level);
        int Code() const override { return level * kLevelBase; }
        void SetNameText(CLCText* text) override;
        void CreateRowView(cocos2d::extension::CCTableViewCell* cell) override;
    };

    class CCellItemArea : public CCellTitle {
    public:
        CCellItemArea(NewResearchSelectorOpt* owner, CAreaInfo* area);
    };
    class CCellItemSchool : public CCellTitle {
    public:
        CCellItemSchool(NewResearchSelectorOpt* owner, CSchoolInfo* school);
        ~CCellItemSchool() override;
        void StartLoading() override;
        bool LoadChildren() override;
        CSchoolInfo* school;  // retained
    };
    class CCellItemClass : public CCellTitle {
    public:
        CCellItemClass(NewResearchSelectorOpt* owner, const std::set<int>& zoneIds);
    };
    class CCellItemZone : public CCellTitle {
    public:
        CCellItemZone(NewResearchSelectorOpt* owner, const std::set<int>& zoneIds);
    };
    class CCellItemEdu : public CCellTitle {
    public:
        CCellItemEdu(NewResearchSelectorOpt* owner, CAreaInfo* area);
    };

    // The loading row: a spinner while it asks its node to load, every 0.1 s, as long as it is shown.
    class CLoadingLayout : public CLCLayout {
    public:
        static constexpr int kPollTag = 101;
        static constexpr float kPollSeconds = 0.1f;
        static constexpr float kTurnSeconds = 3.0f;
        static CLoadingLayout* create();
        void StartLoading(CCellData* target);
        void onExit() override;

    private:
        CLoadingLayout() = default;
        void Poll();
        CCellData* target = nullptr;  // not owned
    };

    struct SchoolList {
        bool loaded = false;
        std::vector<CSelectorZoneItem> items;
    };
    struct ClassList {
        bool loaded = false;
        std::vector<CSelectorGradeItem> items;
    };

    static NewResearchSelectorOpt* create();
    ~NewResearchSelectorOpt() override;
    bool init() override;

    // Pushes a scene with the view sliding in and the selector on it, prefilled with current; the
    // callback hears the confirmed range on the target (held until the panel goes). Null when the
    // selector cannot be made; the view is then not used.
    static cocos2d::CCScene* Open(NewResearchSelectorView* view, const SelectorRange& current,
                                  cocos2d::CCObject* target, SEL_vqAudienceChosen callback, int appId,
                                  int rangeMask, bool splitClasses);
    // The range's names joined by the separator; names not known yet are fetched for a later call.
    static std::string* DescribeSelection(std::string* out, const SelectorRange& range, const char* separator,
                                          bool classesSplit);
    static int GetRangeMask(int appId);

    // The working state from the caller's range.
    void Prefill(const SelectorRange& current, bool split);
    void SetTarget(cocos2d::CCObject* target, SEL_vqAudienceChosen callback);
    void Setup(int appId);

    // Table.
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellRefresh(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
    void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) override {}
    void FillTableCell(cocos2d::extension::CCTableViewCell* cell, unsigned int index);
    void RefreshRowCheck(cocos2d::extension::CCTableViewCell* cell);
    CCellData* NodeAtRow(unsigned int index);
    void ReloadKeepingOffset();
    void RefreshTable();

    // What the user does.
    void OnCheckClicked(CCellData* node, CLCCheckButton* button);
    void OnExpandClicked(CCellData* node, CLCCheckButton* button);
    void OnConfirmClicked();
    void OnResetClicked();
    void RemoveSelected(int chipKind, int id);
    void CollectChecked(int kindMask);
    void SyncLists(int kindMask);
    void RefreshChips(bool noScroll);
    void Close();
    void OnSlideFinished(LCSlideLayer* view, int outsideTouch, int slidOut, int value);
    void keyBackClicked() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onExit() override;

    // Server lists: true once the list has arrived (also when it failed).
    bool RequestSchoolList(CAreaInfo* area);
    bool RequestClassList(int schoolId);
    const std::vector<CSelectorZoneItem>* FindSchoolList(int areaId) const;
    const std::vector<CSelectorGradeItem>* FindClassList(int schoolId) const;
    void OnSchoolListReply(int status, vqHttpResponse* response, void* userData);
    void OnClassListReply(int status, vqHttpResponse* response, void* userData);

    const std::vector<std::unique_ptr<CCellData>>& Roots() const { return roots; }
    cocos2d::extension::CCTableView* GetTable() const { return table; }
    CLCListView* GetChipStrip() const { return chipStrip; }
    bool IsClosing() const { return closing; }

    std::set<int> preAreas, preZones, preUsers, preCodes;
    std::set<int> checkedAreas, checkedZones, checkedUsers, checkedCodes;
    std::set<int> knownSchools, knownClasses;
    std::vector<int> areaList, zoneList, userList, codeList;
    // Ids the caller handed in each list, for those no row claimed.
    std::set<int> givenSchools, givenClasses;
    int changedKinds = 0;
    bool exclusiveKinds = true;
    bool showUsers = false;
    int appId = 0;
    int rangeMask = 0;
    bool splitClasses = false;

private:
    NewResearchSelectorOpt() = default;
    void BuildRoots(int mask);
    void MakeTable();
    void DeliverResult();
    void PopOwnScene();
    void UnregisterWheel();
    void ClearKind(int kind);
    void AddChipRows(const std::vector<int>& ids, int chipKind, CLCBase** lastRow);
    CLCBase* AddChipRow(const int* ids, int count, int chipKind);
    void SetupChip(CLCBase* chip, int id, int chipKind);
    void ScrollChips(CLCBase* const lastRows[4]);
    bool OnCheckButton(int id, void* p1, void* p2, void* userData);
    bool OnExpandButton(int id, void* p1, void* p2, void* userData);
    bool OnChipRemove(int id, void* p1, void* p2, void* userData);
    bool OnPanelButton(int id, void* p1, void* p2, void* userData);

    cocos2d::extension::CCTableView* table = nullptr;
    std::vector<std::unique_ptr<CCellData>> roots;
    CLCListView* chipStrip = nullptr;
    cocos2d::CCObject* target = nullptr;  // retained from Open until the panel goes
    SEL_vqAudienceChosen callback = nullptr;
    std::map<int, SchoolList> schoolLists;
    std::map<int, ClassList> classLists;
    bool closing = false;
    bool delivered = false;
    bool wheelRegistered = false;

    friend class CCellData;
};
