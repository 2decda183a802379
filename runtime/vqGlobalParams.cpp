/*
 * Keeps the parameters in one flat list that Set, Get and Remove search from the front by name. A
 * null value is never stored, so a null from GetGlobalParam means that the name is absent.
 */
#include "runtime/vqGlobalParams.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Table = std::vector<std::pair<std::string, void*>>;

Table& table() {
    static Table params;
    return params;
}

Table::iterator find(const char* name) {
    return std::find_if(table().begin(), table().end(),
                        [name](const auto& entry) { return entry.first == name; });
}

}  // namespace

bool SetGlobalParam(const char* name, void* value) {
    if (!name)
        return false;
    // GlobalParamInt(0) is a null pointer as well, so storing the number 0 removes the name. The
    // answer is true even if there was nothing to remove.
    if (!value) {
        RemoveGlobalParam(name);
        return true;
    }
    auto entry = find(name);
    if (entry != table().end()) {
        entry->second = value;
    } else {
        table().emplace_back(name, value);
    }
    return true;
}

void* GetGlobalParam(const char* name) {
    if (!name)
        return nullptr;
    auto entry = find(name);
    return entry == table().end() ? nullptr : entry->second;
}

bool RemoveGlobalParam(const char* name) {
    if (!name)
        return false;
    auto entry = find(name);
    if (entry == table().end())
        return false;
    table().erase(entry);
    return true;
}
