/*
 * Converts a lesson's receiver range between its JSON text and the id lists of GroupSelectorRange,
 * and joins the names of ids for display. One table of type numbers and member pointers drives
 * both directions, so a type added there is read and written alike.
 */
#include "features/live/vqLiveScope.h"

#include "base/vqJson.h"

namespace vqLiveVideoV2 {
namespace {

struct RangeList {
    int type;
    std::vector<int> GroupSelectorRange::*ids;
};
// The order here is the order in which WriteLiveScope() puts out the entries.
constexpr RangeList kLists[] = {{100, &GroupSelectorRange::areaIds},
                                {4, &GroupSelectorRange::schoolIds},
                                {2, &GroupSelectorRange::zoneIds},
                                {1, &GroupSelectorRange::userIds}};

}  // namespace

GroupSelectorRange ReadLiveScope(const std::string& scope) {
    GroupSelectorRange range;
    vqJson json;
    if (scope.empty() || !json.parse(scope.c_str()))
        return range;
    std::vector<vqJsonNode*>* entries = json.getArray("rec_range");
    for (size_t i = 0; entries && i < entries->size(); ++i) {
        vqJson* entry = (*entries)[i] ? (*entries)[i]->getObject() : nullptr;
        // A null or non-object entry gets type 0, which matches no list, so entry is not
        // dereferenced below.
        const int type = entry ? entry->getInt("rec_type", 0) : 0;
        for (const RangeList& list : kLists)
            if (list.type == type) {
                std::vector<int> ids;
                entry->getIntVector("rec_list", &ids);
                std::vector<int>& into = range.*list.ids;
                // Entries of the same type add up: two of type 2 with [5] and [7] give zoneIds 5,
                // 7. Duplicates are kept.
                into.insert(into.end(), ids.begin(), ids.end());
            }
    }
    return range;
}

std::string WriteLiveScope(const GroupSelectorRange& range) {
    vqJson json;
    bool any = false;
    json.setEmptyArray("rec_range");
    for (const RangeList& list : kLists) {
        const std::vector<int>& ids = range.*list.ids;
        if (ids.empty())
            continue;
        auto* entry = new vqJson();
        entry->setInt("rec_type", list.type);
        entry->addIntVector("rec_list", &ids);
        json.appendObjectToArray("rec_range", entry, true);
        any = true;
    }
    // Without this test an empty range would be written as an object with an empty array instead
    // of an empty text.
    std::string text;
    if (any)
        json.toString(&text);
    return text;
}

std::string LiveIdNames(const std::vector<int32_t>& ids, const std::map<int32_t, std::string>& texts) {
    std::string joined;
    for (int32_t id : ids) {
        auto found = texts.find(id);
        if (found == texts.end())
            continue;
        if (!joined.empty())
            joined += ", ";
        joined += found->second;
    }
    return joined;
}

}  // namespace vqLiveVideoV2
