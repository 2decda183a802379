#pragma once

#include "engine/core/CCObject.h"
#include "features/notices/current/CRangeSelection.h"

#include <string>
#include <vector>

class CAreaInfo;

// A node of the receiver-range selector's tree: its check state (0 none, 1 all, 2 partial), expansion,
// children and the kinds of selection it adds to (kindFlags). A state flows down the whole subtree; a
// recount walks up and stops at the first ancestor whose state stays. Nodes own their children. UI thread.
class CCellData : public cocos2d::CCObject {
public:
    enum KindFlag { kUsers = 2, kZones = 4, kAreas = 8, kEduAreas = 0x40 };
    enum State { kNone = 0, kAll = 1, kPartial = 2 };

    ~CCellData() override;

    virtual bool ToggleExpanded();
    void SetExpanded(bool on) { expanded = on; }
    bool IsExpanded() const { return expanded; }
    bool IsChecked() const { return checked; }
    void SetCheckState(int newState);
    void SetChecked(bool on);
    void ToggleCheck();
    virtual void ApplyCheckState();
    virtual void BuildChildren() {}
    virtual void SetChildrenChecked(bool on);
    // Every descendant takes this node's expansion.
    void SetExpandedDeep();
    // True when an ancestor or the node itself is collapsed; a row is hidden when its parent's is true.
    bool IsCollapsed() const;
    bool IsRowHidden() const { return parent && parent->IsCollapsed(); }
    int GetKindFlags() const { return kindFlags; }
    int GetRowCount() const;
    CCellData* GetRowAt(int n);

    virtual void CollectUsers(IdSet& users);
    virtual void CollectZones(IdSet& zones);
    virtual void CollectAreas(IdSet& areas);
    virtual void CollectEduAreas(IdSet& codes);
    virtual void CollectUsersAndZones(IdSet& users, IdSet& zones);
    virtual void CollectZonesAndAreas(IdSet& zones, IdSet& areas);
    virtual void ApplyPreselection();
    virtual void UncheckUser(int id);
    virtual void UncheckZone(int id);
    virtual void UncheckArea(int id);
    virtual void UncheckEduArea(int code);

    virtual void UpdateCountLabel() {}
    virtual int ComputeStateFromChildren() const;
    virtual bool RecountAndNotifyParent();
    virtual std::string GetTitle() const { return std::string(); }
    virtual void RequestChildren() {}
    // Builds the children once their data is there; true when they exist.
    virtual bool TryFillChildren() { return true; }

    // Takes a reference; the child's parent is set only when linked.
    void AddChild(CCellData* child, bool linked = true);
    void RemoveChildren();
    const std::vector<CCellData*>& Children() const { return children; }
    bool HasLoadingChild() const;
    // Checks fully: state 1, down the subtree, then the recount upward.
    void CheckFully();
    // Unchecks the subtree, then the recount upward.
    void Uncheck();

    bool expanded = false;
    bool checked = false;
    int state = kNone;
    CCellData* parent = nullptr;
    CRangeSelection* selector = nullptr;
    int id = 0;
    int kindFlags = 0;
    bool pendingLoad = false;
    bool teacherMode = false;
    CCellData* splitRow = nullptr;  // retained

protected:
    CCellData() = default;
    void Init(CRangeSelection* owner, int nodeId, int flags);

    std::vector<CCellData*> children;  // retained
};

// The top rows of a page.
class CCellTitle : public CCellData {};

// Up to usersPerRow users of one node in one row.
class CUsersCell : public CCellData {
public:
    struct User {
        int id = 0;
        bool checked = false;
    };

    static CUsersCell* create(CRangeSelection* owner, CCellData* node, const std::vector<int>& ids);

    void ApplyCheckState() override;
    void CollectUsers(IdSet& users) override;
    void CollectZones(IdSet&) override {}
    void CollectAreas(IdSet&) override {}
    void CollectUsersAndZones(IdSet& users, IdSet& zones) override;
    void CollectZonesAndAreas(IdSet&, IdSet&) override {}
    void ApplyPreselection() override;
    void UncheckUser(int userId) override;
    void UncheckZone(int) override {}
    void UncheckArea(int) override {}

    int IndexOfUser(int userId) const;
    bool IsUserChecked(int userId) const;
    bool IsUserCheckedAt(int index) const;
    void SetUserCheckedAt(int index, bool on);
    // A tap on one user: flips it and recounts its node.
    void ToggleUserAt(int index);
    int CheckedCount() const;
    // The users of the row (an id 0 ends it).
    int UserCount() const;
    // The row's own state follows its users, so that a plain parent recounts right.
    void SyncStateFromUsers();

    std::vector<User> users;
    int startIndex = -1;
    int indent = 0;
};

// The separator after a node's user rows.
class CUsersSplitCell : public CCellData {
public:
    static CUsersSplitCell* create(CRangeSelection* owner, CCellData* node);
};

// The placeholder child of a node whose children are still to load.
class CLoadingCell : public CCellData {
public:
    static CLoadingCell* create(CRangeSelection* owner, CCellData* node);
    CCellData* loadingNode = nullptr;
};

// Replaces the node's children by rows of the users other than the current one (each once), followed by a
// split row; a teacher block with a parent takes one user fewer per row and is shifted by one slot. Returns
// the number of users listed.
int BuildUserRows(CCellData* node, const std::vector<int>& userIds, bool shiftedBlock);
// Checked users over the node's user rows.
int CountCheckedUsers(const CCellData* node);
