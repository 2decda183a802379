/*
 * Turns the scope part of a statistics reply into lists and names: ScopesOf parses one level,
 * ExportedType picks a level by its presence alone, and ScopeName words an area id. No result is
 * cached, so callers see the object as it is at each call, and a null object yields an empty list
 * or 0.
 */
#include "features/surveys/NewResearchStatLevels.h"

#include "app/public/AreaName.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstdlib>

std::vector<std::pair<int, int>> NewResearchStatLevels::ScopesOf(vqJson* statData, int type) {
    std::vector<std::pair<int, int>> scopes;
    vqJson* scopestat = statData ? statData->getObject("scopestat", false) : nullptr;
    vqJson* level = scopestat ? scopestat->getObject(std::to_string(type).c_str(), false) : nullptr;
    for (int i = 0; vqJsonNode* member = level ? level->getNodeAt(i) : nullptr; ++i) {
        if (static_cast<int>(scopes.size()) >= kMaxScopes)
            break;
        char* end = nullptr;
        const long id = member->key ? std::strtol(member->key, &end, 10) : 0;
        // strtol leaves end at the key's start when it finds no number and at the first foreign
        // character otherwise, so "" and "12a" are both dropped while "12" becomes id 12.
        if (!member->key || end == member->key || *end)
            continue;
        scopes.emplace_back(static_cast<int>(id), std::max(0, vqJson::IntOf(member, 0)));
    }
    return scopes;
}

int NewResearchStatLevels::ExportedType(vqJson* statData) {
    vqJson* scopestat = statData ? statData->getObject("scopestat", false) : nullptr;
    for (int type : kTypes)
        if (type != kRespondents && scopestat && scopestat->getObject(std::to_string(type).c_str(), false))
            return type;
    return 0;
}

std::string NewResearchStatLevels::ScopeName(int type, int id) {
    if (type >= 16)
        return "";
    const std::string area = GetAreaName(id);
    if (area.empty())
        return GetRscString("@research_stata_default", "");
    const char* suffix = type == 1   ? "@research_select_province"
                         : type == 2 ? "@research_select_city"
                         : type == 4 ? "@research_select_county"
                                     : nullptr;
    return suffix ? area + GetRscString(suffix, "") : area;
}
