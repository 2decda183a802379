#pragma once

#include "features/classmgr/records/vqClassMgrRecord.h"

#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;

// One class group (squad) as the group screens show it.
class CClassGroupInfo : public vqClassMgrRecord {
public:
    static CClassGroupInfo* create(vqJson* json);
    bool ParseJson(vqJson* json);
    // The new-group record's state before a creation reply fills it.
    void ResetAsNew();
    // The pupil ids of the group into the member ids; the screen hears the value back.
    void RequestMemberList(const vqClassMgrCaller& caller);

    int m_nGroupId = -1;
    std::string m_strName;
    int m_nStatus = 0;
    int m_nSchoolId = 0;
    int m_nClassId = 0;
    int m_nTeacherId = 0;
    int m_nMemberCount = 0;
    std::vector<int> m_memberIds;
    int m_nRowIndex = 0;
    std::string m_strMemberNames;

private:
    void OnMemberListReply(int status, vqHttpResponse* response, void* userData);

    // Replies can come in out of order: one to an older member request changes nothing.
    intptr_t m_nLastMemberRequest = 0;
};
