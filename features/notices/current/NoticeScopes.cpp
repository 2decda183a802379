#include "features/notices/current/NoticeScopes.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/notices/current/NoticeScopeName.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

namespace {

constexpr int kLevelBase = 1000000;
constexpr int kLevels = 3;
// Scope types of the three bureau levels.
constexpr int kLevelTypes[kLevels] = {1, 2, 4};

struct ListScope {
    int list;
    int type;
    int role;
};

constexpr ListScope kListScopes[] = {
    {SelectorRange::kTeacherAreas, 8, 3},    {SelectorRange::kPupilAreas, 8, 1},
    {SelectorRange::kTeacherSchools, 16, 3}, {SelectorRange::kPupilSchools, 16, 1},
    {SelectorRange::kClasses, 32, 1},        {SelectorRange::kOtherZones, 64, 0},
    {SelectorRange::kUsers, 128, 0},
};

void AppendScope(vqJson* body, const char* key, int type, int id, int role) {
    auto* scope = new vqJson();
    scope->setInt("type", type);
    scope->setInt("id", id);
    scope->setInt("role", role);
    body->appendObjectToArray(key, scope, true);
}

std::string AreaName(int id) {
    CAreaInfo* area = GetSessionDataServices().GetArea(id);
    return area ? area->m_strName : std::string();
}

std::string CodeName(int code) {
    static const char* const kLevelNames[kLevels] = {"@research_select_province", "@research_select_city",
                                                     "@research_select_county"};
    for (int level = kLevels; level >= 1; --level) {
        const int base = level * kLevelBase;
        if (code == base)
            return GetRscString(kLevelNames[level - 1], "");
        if (code > base)
            return AreaName(code - base);
    }
    return std::string();
}

}  // namespace

void AppendNoticeScopes(vqJson* body, const char* key, const SelectorRange& range,
                        const std::vector<int>& translatedUids, const std::vector<int>& ownRegion) {
    if (!body || !key)
        return;
    for (const ListScope& scope : kListScopes) {
        for (int32_t id : range.lists[scope.list])
            AppendScope(body, key, scope.type, id, scope.role);
    }
    std::vector<int> levels[kLevels];
    for (int32_t code : range.lists[SelectorRange::kEduCodes]) {
        if (code < kLevelBase)
            continue;
        const int level = code >= 3 * kLevelBase ? 3 : code >= 2 * kLevelBase ? 2 : 1;
        levels[level - 1].push_back(code);
    }
    for (int i = 0; i < kLevels; ++i) {
        const int base = (i + 1) * kLevelBase;
        if (levels[i].empty())
            continue;
        // The whole level, wherever it stands among the codes, holds every region of it.
        if (std::find(levels[i].begin(), levels[i].end(), base) != levels[i].end()) {
            if (ownRegion.empty())
                AppendScope(body, key, kLevelTypes[i], base, 0);
            for (int id : ownRegion)
                AppendScope(body, key, kLevelTypes[i], id, 0);
            continue;
        }
        for (int code : levels[i])
            AppendScope(body, key, kLevelTypes[i], code - base, 0);
    }
    for (int uid : translatedUids)
        AppendScope(body, key, 128, uid, 0);
}

std::vector<std::string> SplitLoginNames(const std::string& text) {
    std::vector<std::string> names;
    std::string part;
    for (char c : text) {
        if (c == ',' || c == ';' || c == '\r' || c == '\n') {
            if (!part.empty())
                names.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        names.push_back(part);
    return names;
}

std::string DescribeNoticeRange(const SelectorRange& range, const char* separator) {
    std::string out;
    auto append = [&](const std::string& name) {
        if (name.empty())
            return;
        if (!out.empty())
            out += separator;
        out += name;
    };
    const auto& lists = range.lists;
    for (int list = SelectorRange::kTeacherAreas; list <= SelectorRange::kPupilAreas; ++list) {
        for (int32_t id : lists[list])
            append(AreaName(id));
    }
    for (int list = SelectorRange::kTeacherSchools; list <= SelectorRange::kOtherZones; ++list) {
        for (int32_t id : lists[list])
            append(GetNoticeDisplayName(id, true));
    }
    for (int32_t id : lists[SelectorRange::kUsers])
        append(GetNoticeDisplayName(id, false));
    for (int32_t code : lists[SelectorRange::kEduCodes])
        append(CodeName(code));
    return out;
}
