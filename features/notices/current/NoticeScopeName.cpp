#include "features/notices/current/NoticeScopeName.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "features/notices/current/CNoticeStat.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

using bean_notice::CNoticeStat;

namespace {

constexpr int kTeachers = 3;
constexpr int kStudents = 1;
// The highest type that names an area scope.
constexpr int kLastAreaType = 15;
// Area levels that name a bureau with its own level: the nation, a province, a city.
constexpr int kDeepestBureauArea = 2;

std::string RoleCaption(int role) {
    if (role == kTeachers)
        return GetRscString("@notice_caption_teacher", "");
    if (role == kStudents)
        return GetRscString("@notice_caption_student", "");
    return std::string();
}

const char* LevelKey(int type) {
    switch (type) {
        case CNoticeStat::kProvinceBureau:
            return "@common_province";
        case CNoticeStat::kCityBureau:
            return "@common_city";
        default:
            return "@common_county";
    }
}

bool IsBureau(int type) {
    return type == CNoticeStat::kProvinceBureau || type == CNoticeStat::kCityBureau ||
           type == CNoticeStat::kCountyBureau;
}

std::string AreaScopeName(int id, int type) {
    CAreaInfo* area = GetSessionDataServices().GetArea(id);
    if (!area)
        return std::string();
    std::string name = area->m_strName;
    const int level = area->m_nLevel;
    // A bureau below the level of its area: a city bureau named by its province.
    if (IsBureau(type) && level >= 0 && level <= kDeepestBureauArea && (1 << level) / 2 < type)
        name += std::string("(") + GetRscString(LevelKey(type), "") + ")";
    return name;
}

}  // namespace

std::string GetNoticeDisplayName(int id, bool isGroup) {
    vqNameServices& names = GetNameServices();
    bool stale = false;
    std::string name = names.GetDisplayName(id, isGroup, true, &stale);
    if (stale || name.empty())
        names.FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    if (name.empty())
        name = std::string("#(") + (isGroup ? 'G' : 'U') + std::to_string(id) + ")";
    return name;
}

std::string GetNoticeScopeName(int id, int type, CLCText* label, int role) {
    std::string text;
    if (type == CNoticeStat::kSchool && role != 0) {
        text = GetNoticeDisplayName(id, true) + RoleCaption(role);
    } else if (type > kLastAreaType) {
        const bool isGroup = type != CNoticeStat::kUser;
        if (label)
            label->SetNickName(id, isGroup, "%s");
        return GetNoticeDisplayName(id, isGroup);
    } else {
        text = AreaScopeName(id, type);
        if (!text.empty())
            text += RoleCaption(role);
    }
    if (label)
        label->SetText(text.c_str());
    return text;
}
