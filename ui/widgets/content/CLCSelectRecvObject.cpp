/*
 * A tap on the recipient line leads either straight to the zone selector or to a sheet of range
 * kinds. The selector is handed pointers to the pending fields, while the school and own-area
 * entries fill them directly. Both routes reach Commit, which copies the pending fields over the
 * shown ones, rebuilds the line of names and fires the committed event a moment later. Names that
 * arrive late rebuild the line once more.
 */
#include "ui/widgets/content/CLCSelectRecvObject.h"

#include "engine/core/CCLayer.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/widgets/base/vqClassToolServices.h"
#include "ui/widgets/content/vqEditMenu.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kFieldColour{245, 245, 245};
constexpr float kCommitDelay = 0.1f;
constexpr int kCountyLevel = 3;
// Sheet entries are told apart by their buttons' tags, above the screen's own actions.
constexpr int kOwnAreaTag = 100;
constexpr int kOwnAreaSelectorTag = 101;
// Row i of kRangeEntries gets tag 110 + i, so the grade row at index 2 is tagged 112, and
// OnSheetEntry subtracts the base to find the row again.
constexpr int kFirstRangeTag = 110;
// The range an entry chooses; a selector type of 0 applies at once.
struct RangeEntry {
    // The bit of optionFlags that offers the row. Two rows share 0x80, so that bit adds two
    // entries.
    int flag;
    const char* text;
    int range;
    int selectorType;
};
// In the order the sheet offers them.
constexpr RangeEntry kRangeEntries[] = {
    {0x02, "@btntxt_common_byzone", CLCSelectRecvObject::kZones, 2},
    {0x40, "@btntxt_common_byschoolzone", CLCSelectRecvObject::kZones, 10},
    {0x04, "@btntxt_common_bygrade", CLCSelectRecvObject::kGrades, 3},
    {0x08, "@btntxt_common_byschool", CLCSelectRecvObject::kSchool, 0},
    {0x10, "@btntxt_common_bybranch", CLCSelectRecvObject::kBranches, 5},
    {0x200, "@btntxt_common_bylowlevel", CLCSelectRecvObject::kLowerLevels, 16},
    {0x80, "@btntxt_common_byschoolzone", CLCSelectRecvObject::kZones, 12},
    {0x80, "@btntxt_common_bygrade", CLCSelectRecvObject::kGrades, 11},
};
// Every name OpenSelector may set has to be listed here, or it would stay behind in the global
// parameters.
const char* const kSelectorParams[] = {"selectzonetype", "selectzonelist", "disableflags",
                                       "zonerange",      "areainfo",       "selectzonelist1"};

}  // namespace

CLCSelectRecvObject::CLCSelectRecvObject() {
    typeCode = kTypeCode;
    layerColor = kFieldColour;
}

void CLCSelectRecvObject::SetSelectedList(const std::vector<int>& ids) {
    selectedIds = ids;
    RefreshText(true);
}

void CLCSelectRecvObject::SetLayoutWidth(float width) {
    text.clear();
    pendingText = true;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    SetTagText("@lc_selectzone_add");
}

bool CLCSelectRecvObject::IsEmpty() {
    return selectedIds.empty() && secondList.empty() && extraUsers.empty();
}

// Looks only until an area is found. A failed lookup clears kOwnArea, so later taps do not try
// again.
void CLCSelectRecvObject::LookUpArea() {
    if (!(optionFlags & kOwnArea) || area)
        return;
    vqSessionUserServices& user = GetSessionUserServices();
    vqSessionUserServices::AreaRecord record;
    const int zone = user.GetFirstPowerZone(kManageAppId);
    if (zone >= 0 && user.GetArea(zone, &record))
        area = record;
    else
        optionFlags &= ~kOwnArea;
}

void CLCSelectRecvObject::OnDefaultClick() {
    vqDetachActiveEditor();
    // This must come before the comparison because it can change the flags: 0x22 without an area
    // becomes 0x02, which equals kZonesOnly and skips the sheet.
    LookUpArea();
    if (optionFlags == kZonesOnly) {
        pendingRange = kZones;
        OpenSelector(2);
        return;
    }
    ShowSheet();
}

void CLCSelectRecvObject::ShowSheet() {
    std::vector<vqEditMenuEntry> entries;
    // Declared outside the block so that the characters behind c_str() last until the menu is
    // made.
    std::string branches;
    if (area) {
        branches = area->name + GetRscString(area->level == kCountyLevel ? "@lc_selectzone_county"
                                                                          : "@lc_selectzone_branchare");
        entries.push_back({area->name.c_str(), kOwnAreaTag});
        entries.push_back({branches.c_str(), kOwnAreaSelectorTag});
    }
    for (size_t i = 0; i < std::size(kRangeEntries); ++i) {
        if (optionFlags & kRangeEntries[i].flag)
            entries.push_back({kRangeEntries[i].text, kFirstRangeTag + static_cast<int>(i)});
    }
    entries.push_back({"@cancel", static_cast<int>(vqInsertTargetScene::Action::DelegateAction), 0});
    MakeEditMenu(entries, this, toucheventselector(CLCSelectRecvObject::OnSheetEntry), this)->ShowOnScene();
}

void CLCSelectRecvObject::OnSheetEntry(CCObject* sender, int type) {
    int id = 0;
    if (!GetTappedMenuEntry(sender, type, &id) || RunScreenMenuAction(this, id, sender))
        return;
    if (id == kOwnAreaTag) {
        ChooseOwnArea();
        return;
    }
    if (id == kOwnAreaSelectorTag && area) {
        pendingRange = kAreas;
        OpenSelector(kAreaSelectorType);
        return;
    }
    // Tags below 110 give a negative index and are dropped. The area selector's tag 101 ends up
    // here as -9 when there is no area.
    const int index = id - kFirstRangeTag;
    if (index < 0 || index >= static_cast<int>(std::size(kRangeEntries)))
        return;
    const RangeEntry& entry = kRangeEntries[index];
    if (entry.selectorType == 0) {
        ChooseSchool();
        return;
    }
    pendingRange = entry.range;
    OpenSelector(entry.selectorType);
}

// The school and the own area replace whatever an earlier selector left pending.
void CLCSelectRecvObject::ChooseSchool() {
    // A school id of 0 means there is none, and the current selection then stays untouched.
    const int school = GetSessionUserServices().GetCurrentSchoolId();
    if (school == 0)
        return;
    ClearPending();
    pendingRange = kSchool;
    pendingIds.push_back(school);
    Commit();
}

void CLCSelectRecvObject::ChooseOwnArea() {
    const int zone = GetSessionUserServices().GetFirstPowerZone(kManageAppId);
    // Zone 0 is accepted; a negative number means the user has no such zone.
    if (zone < 0)
        return;
    ClearPending();
    pendingRange = kAreas;
    pendingIds.push_back(zone);
    Commit();
}

// Leaves pendingRange alone: OnSheetEntry sets it before OpenSelector calls this, so resetting it
// here would lose the chosen range.
void CLCSelectRecvObject::ClearPending() {
    pendingIds.clear();
    pendingSecond.clear();
    pendingExtra.clear();
}

void CLCSelectRecvObject::OpenSelector(int type) {
    ClearPending();
    SetGlobalParam("selectzonetype", GlobalParamInt(type));
    // The selector gets the addresses of members, so what it writes lands in this field, which has
    // to outlive it.
    SetGlobalParam("selectzonelist", &pendingIds);
    SetGlobalParam("disableflags", &disableFlags);
    SetGlobalParam("zonerange", &pendingRange);
    SetGlobalParam("areainfo", area ? &*area : nullptr);
    if (disableFlags & kSecondListFlag)
        SetGlobalParam("selectzonelist1", &pendingSecond);
    CCLayer* selector = GetClassToolServices().CreateSelectZone();
    // The parameters exist only while the selector is being created, so it has to pick them up
    // during that call.
    for (const char* name : kSelectorParams)
        RemoveGlobalParam(name);
    if (PushSelectorScene(selector))
        selectorOpen = true;
}

// This also runs when the field first appears, so selectorOpen marks a return from the selector.
// Coming back with nothing chosen leaves the shown selection as it was.
void CLCSelectRecvObject::onEnter() {
    CLCEdit::onEnter();
    if (selectorOpen && (!pendingIds.empty() || !pendingExtra.empty())) {
        selectorOpen = false;
        Commit();
    }
}

void CLCSelectRecvObject::Commit() {
    range = pendingRange;
    selectedIds = pendingIds;
    secondList = pendingSecond;
    extraUsers = pendingExtra;
    RefreshText(true);
    // The delay keeps listeners from running inside onEnter or the tap handler that led here.
    scheduleOnce(schedule_selector(CLCSelectRecvObject::FireCommitted), kCommitDelay);
}

void CLCSelectRecvObject::FireCommitted(float) {
    // The event's pointer argument carries the number layoutOrder itself; a listener casts it back
    // and must not dereference it.
    event.Fire(kEventCommitted, this, reinterpret_cast<void*>(static_cast<intptr_t>(layoutOrder)));
}

// A stale name is still returned, so the line shows it until the newer one arrives and
// OnNameFetched rebuilds the text.
std::string CLCSelectRecvObject::NameOf(int id, bool isGroup, bool fetch) {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
    if (fetch && (stale || name.empty()))
        GetNameServices().FetchIdInfo(id, isGroup, this, namefetched_selector(CLCSelectRecvObject::OnNameFetched),
                                      nullptr);
    return name;
}

void CLCSelectRecvObject::RefreshText(bool fetch) {
    std::vector<std::string> names;
    if (range == kAreas) {
        // An area the tree no longer knows leaves the selection.
        vqSessionUserServices& user = GetSessionUserServices();
        // One pass both drops unknown areas and collects the names of the rest, so selectedIds
        // itself may shrink while the text is refreshed.
        std::erase_if(selectedIds, [&](int id) {
            vqSessionUserServices::AreaRecord record;
            if (!user.GetArea(id, &record))
                return true;
            names.push_back(record.name);
            return false;
        });
    } else {
        for (int id : selectedIds)
            names.push_back(NameOf(id, range != kUsers, fetch));
    }
    for (int id : extraUsers)
        names.push_back(NameOf(id, false, fetch));
    std::string line;
    for (const std::string& name : names) {
        // A name not yet known is left out together with its comma, so "A", "" and "B" give "A,
        // B".
        if (name.empty())
            continue;
        if (!line.empty())
            line += ", ";
        line += name;
    }
    SetPlainText(line);
}

// Names that are still missing are not asked for again.
void CLCSelectRecvObject::OnNameFetched(int, CCObject*) {
    // Fetching from here could go round endlessly, since a name that stays empty would start a new
    // request on each arrival.
    RefreshText(false);
}
