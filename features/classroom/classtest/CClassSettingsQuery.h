#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class CGroupInfo;
class vqJson;

// The answer to "query-class-settings": the taught classes (one, or all for a negative class id) with
// their students and keypads, read after their members are there, then the other classes the receiver
// has mappings for. Holds itself while a member read runs; answers exactly once.
class CClassSettingsQuery : public cocos2d::CCObject {
public:
    using Answer = std::function<void(vqJson& answer)>;
    // zones: the classes the user teaches; answer: how the page hears the result.
    static void Run(std::vector<CGroupInfo*> zones, int classId, Answer answer);

private:
    CClassSettingsQuery(std::vector<CGroupInfo*> zones, int classId, Answer answer);
    void Next();
    void OnMembersRead(int result, int zoneId);
    void Finish();
    std::vector<CGroupInfo*> Wanted() const;

    std::vector<CGroupInfo*> m_zones;
    int m_nClassId;
    Answer m_answer;
    // Zones whose members could not be had: they are left out rather than read again.
    std::set<int> m_skipped;
};
