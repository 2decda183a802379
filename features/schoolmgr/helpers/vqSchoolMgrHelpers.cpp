/*
 * Turns role and stage values into texts and flags, finds the area a manager is in charge of, and
 * fills the cells of the management lists. The text look-ups walk small tables and fetch the
 * wording by key through Text. The cell fillers find their widgets by name in the cell they are
 * given and pass over a label that the layout lacks. ConfigureMemberRowActions reads the shared
 * vqSchoolMgrContext, so the access level must be set up before rows are built.
 */
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "features/classmgr/public/vqClassMgrAvatars.h"
#include "features/schoolmgr/public/vqAuthInfo.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <vector>

namespace {

struct RoleText {
    unsigned bit;
    int index;
    const char* key;
};

// The order of the rows is the ranking: the first row whose bit is set wins. Flags 0x110 give
// index 4, since 0x100 stands before 0x10. Sorting the rows by bit or index would change the role
// shown.
constexpr RoleText kSchoolRoles[] = {
    {0x100, 4, "@labeltxt_common_schoolmaster"},  {0x400, 3, "@labeltxt_common_schooldeputy"},
    {0x80, 2, "@choolMgr_shoolmger_cap"},          {0x40, 1, "@labeltxt_common_schooldirector"},
    {0x10, 0, "@labeltxt_common_teacher"},         {0x200, 5, "@choolMgr_partysecrttary_cap"},
};
constexpr RoleText kBureauRoles[] = {
    {0x4000, 2, "@labeltxt_common_partysecrttary_cap"},
    {0x2000, 1, "@labeltxt_common_bureaumaster"},
    {0x8000, 3, "@labeltxt_common_bureau_admin"},
};
constexpr const char* kOrdinaryOfficer = "@labeltxt_common_noraml_officer";
constexpr const char* kStageKeys[] = {"@btntxt_common_preschool", "@btntxt_common_primary",
                                      "@btntxt_common_junior",    "@btntxt_common_senior",
                                      "@bureaMgr_common_prosenior", "@bureaMgr_common_college"};
// Runs parallel to kStageKeys, so both need the same order. The values cannot be had by shifting:
// stage 3 is 16 and stage 4 is 8.
constexpr int kStageFlags[] = {1, 2, 4, 16, 8, 32};
constexpr int kBureauMode = 1;
constexpr int kSchoolMode = 2;
constexpr int kBureauForm = 103;

const char* Text(const char* key) {
    return GetRscString(key, "");
}

}  // namespace

// Without a matching bit this returns null and leaves outIndex as it was, so a caller must preset
// it or test the result.
const char* GetSchoolRoleText(unsigned flags, int* outIndex) {
    for (const RoleText& role : kSchoolRoles) {
        if (flags & role.bit) {
            if (outIndex)
                *outIndex = role.index;
            return Text(role.key);
        }
    }
    return nullptr;
}

int SchoolRoleIndexToFlag(int index) {
    for (const RoleText& role : kSchoolRoles) {
        if (role.index == index)
            return static_cast<int>(role.bit);
    }
    return 0;
}

// Unlike the school's look-up this one has a fallback: flags without a known bit give the ordinary
// officer's text and index 0.
const char* GetBureauRoleText(unsigned flags, int* outIndex) {
    for (const RoleText& role : kBureauRoles) {
        if (flags & role.bit) {
            if (outIndex)
                *outIndex = role.index;
            return Text(role.key);
        }
    }
    if (outIndex)
        *outIndex = 0;
    return Text(kOrdinaryOfficer);
}

const char* GetSchoolStageText(int stage) {
    return stage >= 0 && stage < static_cast<int>(std::size(kStageKeys)) ? Text(kStageKeys[stage]) : nullptr;
}

int SchoolStageToFlag(int stage) {
    return stage >= 0 && stage < static_cast<int>(std::size(kStageFlags)) ? kStageFlags[stage] : 0;
}

// Tries the area of the first power zone, then falls back to a zone whose province, city and
// county ids lead to an area. In school mode that zone is the first organisation the powers name,
// or else the user's own school; in bureau mode it is the zone of form 103. Other modes give null.
CAreaInfo* GetManagedArea(int mode) {
    if (mode != kBureauMode && mode != kSchoolMode)
        return nullptr;
    vqSessionDataServices& data = GetSessionDataServices();
    std::vector<int> zones;
    std::vector<int> organisations;
    data.CollectPowerZones(mode == kBureauMode ? 1138 : 1130, &zones, &organisations);
    if (!zones.empty()) {
        if (CAreaInfo* area = data.GetArea(zones.front()))
            return area;
    }
    // The organisations the powers name are schools: a bureau manager's own bureau stands for them.
    const int zoneId = mode == kSchoolMode && !organisations.empty() ? organisations.front()
                 : mode == kBureauMode  ? data.FindZoneOfForm(kBureauForm)
                                        : data.GetSchoolZoneId();
    CGroupInfo* zone = zoneId != 0 ? data.FindZone(zoneId) : nullptr;
    // A zone with all three ids at 0 names no place, so there is no area to ask for.
    if (!zone || (zone->m_nProvince == 0 && zone->m_nCity == 0 && zone->m_nCounty == 0))
        return nullptr;
    return data.GetAreaByLevels(zone->m_nProvince, zone->m_nCity, zone->m_nCounty);
}

// Null and empty text pass too, so a caller that needs a number must check for emptiness itself.
bool IsAllDigits(const char* text) {
    for (const char* at = text ? text : ""; *at; ++at) {
        if (*at < '0' || *at > '9')
            return false;
    }
    return true;
}

// Keeps the whole text if its measured height fits the label, else the longest start that fits
// together with the suffix. The label's present height is the limit, so it must be set beforehand.
void SetTextWithEllipsis(const std::string& text, CLCText* label, const char* suffix) {
    if (!label)
        return;
    const float height = label->getContentSize().height;
    if (label->MeasureHeight(text.c_str()) <= height) {
        label->SetText(text.c_str());
        return;
    }
    const std::string tail = suffix ? suffix : "";
    auto cut = [&](int chars) {
        std::string out;
        AppendUtf8Prefix(&out, text.c_str(), chars);
        return out + tail;
    };
    // The most characters whose cut text fits, found by halving the range.
    int fits = 0;
    // Doubling finds the range and halving narrows it. If five characters fit, 1, 2 and 4 pass and
    // 8 fails; then 6 fails and 5 passes, which leaves fits at 5 and tooMany at 6. The byte count
    // bounds the doubling, as UTF-8 text never has more characters than bytes. If not even one
    // fits, the suffix stands alone.
    int tooMany = 1;
    while (tooMany <= static_cast<int>(text.size()) && label->MeasureHeight(cut(tooMany).c_str()) <= height) {
        fits = tooMany;
        tooMany *= 2;
    }
    while (tooMany - fits > 1) {
        const int middle = fits + (tooMany - fits) / 2;
        if (label->MeasureHeight(cut(middle).c_str()) <= height)
            fits = middle;
        else
            tooMany = middle;
    }
    label->SetText(cut(fits).c_str());
}

namespace {

void SetCount(CLCBase* cell, const char* name, int count) {
    auto* label = FindChildAs<CLCText>(cell, name);
    if (!label)
        return;
    std::string text;
    FormatRscString(&text, "@choolMgr_member_count", count);
    label->SetText(text.c_str());
}

void SetName(CLCBase* cell, const std::string& name) {
    if (auto* label = FindChildAs<CLCText>(cell, "Label_85"))
        label->SetText(name.c_str());
}

// Cell layouts name the count label differently; the shorter name is preferred where the cell has
// it.
const char* CountLabelOf(CLCBase* cell) {
    return cell->FindByName("Label_27") ? "Label_27" : "Label_27_1";
}

}  // namespace

void FillDepartmentCell(int, CLCBase* cell, vqSchoolDepartmentInfo* department) {
    if (!cell || !department)
        return;
    SetTextWithEllipsis(department->name, FindChildAs<CLCText>(cell, "Label_85"), "..");
    SetCount(cell, "Label_27_1", department->memberCount);
}

void FillCountCell(CLCBase* cell, vqSchoolInfo* school) {
    if (!cell || !school)
        return;
    SetName(cell, school->name);
    SetCount(cell, CountLabelOf(cell), school->memberCount);
}

void FillCountCell(CLCBase* cell, vqAuthInfo* app) {
    if (!cell || !app)
        return;
    SetName(cell, app->appName);
    SetCount(cell, CountLabelOf(cell), app->adminCount);
}

void SetUserLogoWithTap(CLCBase* parent, const char* imageName, int userId) {
    vqClassMgrAvatars::SetUserAvatar(parent, imageName, userId);
}

namespace {

// Names the cell lacks are passed over, so one list can serve differing row layouts.
void Hide(CLCBase* cell, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (CLCBase* child = cell->FindByName(name))
            child->setVisible(false);
    }
}

}  // namespace

// Gives a row one of two shapes: the manage button for access levels below 2 or when forced, else
// the detail icon with a tap. userData is handed on as a bare pointer, so it must outlive the
// row's handlers.
void ConfigureMemberRowActions(CLCBase* cell, void* userData, cocos2d::CCObject* target,
                               SEL_EventHandler clickCallback, int, SEL_TouchNodeHandler tapCallback,
                               bool hideDetailIcon, bool forceManage) {
    if (!cell)
        return;
    if (forceManage || vqSchoolMgrContext::getInstance().GetAccessLevel() < 2) {
        Hide(cell, {"Image_85", "Button_9", "Button_11", "Button_10", "Panel_64"});
        if (auto* action = FindChildAs<CLCButton>(cell, "Button_12")) {
            action->setUserData(userData);
            action->setTag(0);
            action->event.SetHandler(target, clickCallback, userData);
        }
        return;
    }
    Hide(cell, {"Button_9", "Button_11", "Button_12", "Button_10", "Panel_64", "Panel_26"});
    CLCBase* detail = cell->FindByName("Image_85");
    if (!detail)
        return;
    if (hideDetailIcon)
        detail->setVisible(false);
    detail->setUserData(userData);
    detail->AddTouchNode(detail, target, tapCallback, false);
}
