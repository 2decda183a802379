#include "app/policies/vqRscMasters.h"

#include "base/vqJson.h"

namespace {

// Whether the record grants the place: a level of 0 grants everything below it; a record equal on all
// four levels grants only when it names no section.
bool grants(const CRscMasterInfo& master, const int (&place)[4]) {
    const int levels[4] = {master.course, master.version, master.volume, master.chapter};
    for (int level = 0; level < 4; ++level) {
        if (levels[level] == 0)
            return true;
        if (levels[level] != place[level])
            return false;
    }
    return master.section == 0;
}

}  // namespace

vqRscMasters::vqRscMasters(std::function<int()> firstLobbyZone, std::function<int()> userId)
    : m_firstLobbyZone(std::move(firstLobbyZone)), m_userId(std::move(userId)) {}

vqRscMasters::~vqRscMasters() {}

bool vqRscMasters::ParseRscMasters(vqJson* json, std::vector<CRscMasterInfo>* masters) {
    *masters = CRscMasterInfo::ReadList(json);
    return true;
}

bool vqRscMasters::EnsureDefaultRscMaster() {
    if (m_bDefaultAdded)
        return true;
    if (m_firstLobbyZone() != 0)
        return false;
    m_masters.push_back({m_userId(), 0, 0, 0, 0, 0});
    m_bDefaultAdded = true;
    return true;
}

bool vqRscMasters::IsRscMaster(int course, int version, int volume, int chapter, int) const {
    auto zeroed = [](int value) { return value == -1 ? 0 : value; };
    const int place[4] = {zeroed(course), zeroed(version), zeroed(volume), zeroed(chapter)};
    for (const CRscMasterInfo& master : m_masters)
        if (grants(master, place))
            return true;
    return false;
}

void vqRscMasters::EndSession() {
    m_masters.clear();
    m_bDefaultAdded = false;
    m_bLoaded = false;
}
