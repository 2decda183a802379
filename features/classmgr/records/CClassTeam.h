#pragma once

#include "features/classmgr/records/vqRecordList.h"

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;

// A group as the group cache keeps it.
class CClassTeamInfo : public cocos2d::CCObject {
public:
    // True only for a group with a name and at least one member.
    bool ParseJson(vqJson* json);

    int m_nGroupId = 0;
    int m_nStatus = 0;
    std::string m_strName;
    std::string m_strComment;
    std::vector<int> m_memberIds;
};

// One entry of the signed-in session's group cache: the groups one teacher keeps in one class. Other
// features ask it through the class-management services and wait for event 1067 while it loads.
class CClassTeam : public cocos2d::CCObject {
public:
    // A failed load is answered as loaded without groups, and loaded again when asked this long after.
    static constexpr int64_t kRetryAfterFailureMs = 30000;

    ~CClassTeam() override;
    // The signed-in teacher's loaded entry of the class; null while it loads (a missing entry is made and
    // its load starts), and event 1067 tells when to ask again.
    static CClassTeam* GetOrLoad(int classId);
    // Removes the signed-in teacher's entry of the class; false when there was none.
    static bool Invalidate(int classId);
    void Load();
    // Pushes the class-group screen for the entry's class and teacher; false when it cannot be made.
    bool OpenGroupManagement();

    int m_nTeacherId = 0;
    int m_nClassId = 0;
    vqRecordList<CClassTeamInfo> m_groups;
    bool m_bLoaded = false;
    bool m_bLoadFailed = false;
    int64_t m_nFailedAtMs = 0;

private:
    void OnLoadReply(int status, vqHttpResponse* response, void* userData);
    int m_nSession = 0;
};
