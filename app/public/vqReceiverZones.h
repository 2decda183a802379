#pragma once

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"

#include <algorithm>
#include <vector>

// Role bits of a composer's "tag_filter".
struct vqTagFilterRoles {
    static constexpr int kTeacherBits = 0x78;
    static constexpr int kStudentBit = 0x02;
    static constexpr int kParentBit = 0x04;
    static constexpr int kDirectorBit = 0x40;
    static constexpr int kDeputyBit = 0x10;
    static constexpr int kMasterBit = 0x20;
};

// Class receivers of a composer's roles: with pupils only a parents' group (form 302) goes as its class,
// with parents only a class (form 201) goes as its parents' group; a zone whose replacement was picked as
// well is left out, and no zone is sent twice.
inline std::vector<int> ClassReceiverZones(const std::vector<int>& chosen, bool students, bool parents) {
    constexpr int kClassForm = 201;
    constexpr int kParentsGroupForm = 302;
    vqSessionDataServices& session = GetSessionDataServices();
    std::vector<int> sent;
    for (int id : chosen) {
        CGroupInfo* zone = session.FindZone(id);
        CGroupInfo* replacement = nullptr;
        if (zone && students && !parents && zone->m_nModeForm == kParentsGroupForm)
            replacement = session.FindParentZone(id);
        else if (zone && parents && !students && zone->m_nModeForm == kClassForm)
            replacement = session.FindSubZoneByParent(id);
        const int target = replacement ? replacement->m_nZoneId : id;
        if (replacement && std::find(chosen.begin(), chosen.end(), target) != chosen.end())
            continue;
        if (std::find(sent.begin(), sent.end(), target) == sent.end())
            sent.push_back(target);
    }
    return sent;
}
