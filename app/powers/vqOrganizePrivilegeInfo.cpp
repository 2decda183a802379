#include "app/powers/vqOrganizePrivilegeInfo.h"

#include "base/vqJson.h"

#include <algorithm>
#include <cstdlib>

namespace {

void readIds(vqJson* object, const char* key, std::vector<int>* out) {
    std::vector<vqJsonNode*>* elements = object->getArray(key);
    if (!elements)
        return;
    for (vqJsonNode* element : *elements)
        if (element->kind == vqJsonNode::kInt || element->kind == vqJsonNode::kInt64)
            out->push_back(static_cast<int>(element->getNumberAsInt64()));
}

void insertAll(std::vector<int>* out, const std::vector<int>& ids) {
    if (!out)
        return;
    for (int id : ids)
        vqOrganizePrivilegeInfo::InsertOrdered(out, id);
}

}  // namespace

vqOrganizePrivilegeInfo::vqOrganizePrivilegeInfo(std::shared_ptr<const vqSessionStoreHost> host)
    : vqPowerRecord(std::move(host), "organizeprivilegelist.json", "/platform/userpower/getuserpowerlist",
                    -1) {}

bool vqOrganizePrivilegeInfo::ParseJson(vqJson* json) {
    Clear();
    m_nVersion = json->getInt("ver", 0);
    vqJson* data = json->getObject("data", false);
    if (!data)
        return true;
    if (vqJson* admins = data->getObject("admins", false)) {
        readIds(admins, "areas", &m_adminAreas);
        readIds(admins, "bureaus", &m_adminBureaus);
        readIds(admins, "schools", &m_adminSchools);
    }
    if (vqJson* manages = data->getObject("manages", false)) {
        ParseAppMap(Kind::Area, manages->getObject("areaapps", false));
        ParseAppMap(Kind::Bureau, manages->getObject("bureauapps", false));
        ParseAppMap(Kind::School, manages->getObject("schoolapps", false));
    }
    return true;
}

void vqOrganizePrivilegeInfo::ParseAppMap(Kind kind, vqJson* map) {
    if (!map)
        return;
    for (int index = 0; vqJsonNode* member = map->getNodeAt(index); ++index) {
        const int placeId = member->key ? std::atoi(member->key) : 0;
        if (placeId == 0)
            continue;
        std::vector<int> appIds;
        if (member->kind == vqJsonNode::kArray)
            member->getIntVector(&appIds);
        for (int appId : appIds) {
            vqOrganizeAppPower& entry = FindOrAddAppEntry(appId);
            std::vector<int>& places = kind == Kind::Area     ? entry.areas
                                       : kind == Kind::Bureau ? entry.bureaus
                                                              : entry.schools;
            places.push_back(placeId);
        }
    }
}

vqOrganizePrivilegeInfo::vqOrganizeAppPower& vqOrganizePrivilegeInfo::FindOrAddAppEntry(int appId) {
    for (vqOrganizeAppPower& entry : m_apps)
        if (entry.appId == appId)
            return entry;
    m_apps.push_back(vqOrganizeAppPower{appId, {}, {}, {}});
    return m_apps.back();
}

void vqOrganizePrivilegeInfo::Clear() {
    m_nVersion = 0;
    m_adminAreas.clear();
    m_adminBureaus.clear();
    m_adminSchools.clear();
    m_apps.clear();
}

void vqOrganizePrivilegeInfo::InsertOrdered(std::vector<int>* ids, int id) {
    if (std::find(ids->begin(), ids->end(), id) != ids->end())
        return;
    if (ids->empty() || id >= ids->back()) {
        ids->push_back(id);
        return;
    }
    if (id <= ids->front() || ids->size() == 1) {
        ids->insert(ids->begin(), id);
        return;
    }
    size_t low = 0;
    size_t high = ids->size() - 1;
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (id > (*ids)[middle])
            low = middle;
        else
            high = middle;
    }
    ids->insert(ids->begin() + static_cast<long>(high), id);
}

bool vqOrganizePrivilegeInfo::GetAdminLists(std::vector<int>* outAreas, std::vector<int>* outBureaus,
                                            std::vector<int>* outSchools) const {
    insertAll(outAreas, m_adminAreas);
    insertAll(outBureaus, m_adminBureaus);
    insertAll(outSchools, m_adminSchools);
    return !m_adminAreas.empty() || !m_adminBureaus.empty() || !m_adminSchools.empty();
}

bool vqOrganizePrivilegeInfo::HasAppEntry(int appId) const {
    return std::any_of(m_apps.begin(), m_apps.end(),
                       [appId](const vqOrganizeAppPower& entry) { return entry.appId == appId; });
}

bool vqOrganizePrivilegeInfo::GetZonesOfApp(int appId, std::vector<int>* outAreas,
                                            std::vector<int>* outBureaus,
                                            std::vector<int>* outSchools) const {
    const bool administers = !m_adminAreas.empty() || !m_adminBureaus.empty() || !m_adminSchools.empty();
    insertAll(outAreas, m_adminAreas);
    insertAll(outBureaus, m_adminBureaus);
    insertAll(outSchools, m_adminSchools);
    for (const vqOrganizeAppPower& entry : m_apps) {
        if (appId != -1 && entry.appId != appId)
            continue;
        insertAll(outAreas, entry.areas);
        insertAll(outBureaus, entry.bureaus);
        insertAll(outSchools, entry.schools);
        return true;
    }
    return administers;
}
