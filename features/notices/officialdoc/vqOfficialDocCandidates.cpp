/*
 * Turns server replies into the receiver candidates of a bureau and works out which area its
 * schools are looked up in. Each table row joins a request path to the keys of its reply and to
 * the store's vector for the result, so one Fill serves all three lists.
 */
#include "features/notices/officialdoc/vqOfficialDocCandidates.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/notices/officialdoc/vqOfficialDocData.h"

#include <set>

// The last field is a pointer to member, which Fill applies to the store it is given; a row must
// pair its scope kind with the matching vector.
const vqOfficialDocCandidates::List vqOfficialDocCandidates::kLists[kListCount] = {
    {"/platform/institutiongroup/getgrouplist", "group_infos", "group_id", vqOfficialDocScope::kGroup,
     &vqOfficialDocData::groups},
    {"/platform/bureau/getsubedus", "edu_infos", "zone_id", vqOfficialDocScope::kBureau,
     &vqOfficialDocData::bureaus},
    {"/platform/school/getschoollistbyarea", "school_infos", "zone_id", vqOfficialDocScope::kSchool,
     &vqOfficialDocData::schools},
};

namespace {

// The directly administered child of the area, else the area itself.
int DirectChildOr(int areaId) {
    if (CAreaInfo* area = GetSessionDataServices().GetArea(areaId)) {
        // The first flagged child wins. An area that is not found, or has no such child, yields
        // its own id.
        for (const CAreaInfo* child : area->Children()) {
            if (child->m_bDirectlyAdministered)
                return child->m_nId;
        }
    }
    return areaId;
}

}  // namespace

// Zero means that a level is not set. City 30 with county 305 gives 305; without the county it
// gives 30's directly administered child, or 30; three zeros give 0.
int vqOfficialDocCandidates::SchoolAreaId(int provinceId, int cityId, int countyId) {
    if (countyId != 0)
        return countyId;
    if (cityId != 0)
        return DirectChildOr(cityId);
    return provinceId != 0 ? DirectChildOr(provinceId) : 0;
}

void vqOfficialDocCandidates::Fill(const List& list, vqJson& reply, vqOfficialDocData& store) {
    std::vector<vqOfficialDocScope>& entries = store.*list.entries;
    // Emptied before the reply is examined, so a reply without the array leaves an empty list, not
    // the previous one.
    entries.clear();
    vqJson* data = reply.getObject("data", false);
    const vqJsonNode* node = data ? data->findNode(list.arrayKey, false) : nullptr;
    if (!node || node->kind != vqJsonNode::kArray || !node->elements)
        return;
    std::set<int> seen;
    for (const vqJsonNode* element : *node->elements) {
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        const int id = item ? item->getInt(list.idKey, 0) : 0;
        // With own institution 7, the ids 5, 7, 5, 0, 9 leave 5 and 9 in that order. An element
        // that is no object has id 0 and stops here, so item is not null below.
        if (id <= 0 || id == store.instId || !seen.insert(id).second)
            continue;
        vqOfficialDocScope entry;
        entry.scopeId = id;
        entry.scopeMode = list.kind;
        const char* name = item->getString("name", "");
        // A std::string must not be built from a null pointer, so a null name becomes an empty
        // one.
        entry.name = name ? name : "";
        entries.push_back(std::move(entry));
    }
}
