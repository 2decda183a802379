#pragma once

#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/content/CLCEdit.h"

#include <optional>
#include <vector>

// Where a composing screen chooses who receives the content: a line naming the chosen zones, areas or
// users. A tap offers the kinds of range the screen allows; a kind applies at once or opens the zone
// selector, which fills the pending lists. The selection is committed when the user comes back with
// something chosen, and the screen hears of it 0.1 s later.
class CLCSelectRecvObject : public CLCEdit {
public:
    static constexpr int kTypeCode = 100;
    // A committed selection: (this, layoutOrder).
    static constexpr int kEventCommitted = 3001;
    // The flags that open the zone selector without a sheet.
    static constexpr int kZonesOnly = 0x02;
    static constexpr int kOwnArea = 0x20;
    static constexpr int kSecondListFlag = 0x10;
    static constexpr int kManageAppId = 11;
    // Ranges of a selection.
    enum Range { kUsers = 1, kZones = 2, kGrades = 3, kSchool = 4, kBranches = 5, kAreas = 6, kLowerLevels = 16 };
    // The selector type of the own area's branches.
    static constexpr int kAreaSelectorType = 14;

    CREATE_FUNC(CLCSelectRecvObject);
    CLCSelectRecvObject();

    void SetSelectedList(const std::vector<int>& ids);
    void SetLayoutWidth(float width) override;
    bool IsEmpty() override;
    void OnDefaultClick() override;
    void onEnter() override;

    void OnSheetEntry(cocos2d::CCObject* sender, int type);
    // The names of the shown ids arrived.
    void OnNameFetched(int status, cocos2d::CCObject* userData);

    int optionFlags = kZonesOnly;
    int disableFlags = 0;
    int range = 0;
    std::vector<int> selectedIds;
    std::vector<int> secondList;
    std::vector<int> extraUsers;
    bool selectorOpen = false;
    int pendingRange = 0;
    std::vector<int> pendingIds;
    std::vector<int> pendingSecond;
    std::vector<int> pendingExtra;
    std::optional<vqSessionUserServices::AreaRecord> area;

private:
    // Without the user's own area the area entries are not offered.
    void LookUpArea();
    void ShowSheet();
    void OpenSelector(int type);
    void ChooseSchool();
    void ChooseOwnArea();
    void ClearPending();
    void Commit();
    void FireCommitted(float dt);
    void RefreshText(bool fetch);
    // The name of a shown id, asked for when stale or missing if fetch is set.
    std::string NameOf(int id, bool isGroup, bool fetch);
};
