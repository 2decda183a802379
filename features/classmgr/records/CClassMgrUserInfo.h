#pragma once

#include "features/classmgr/records/vqClassMgrRecord.h"
#include "features/classmgr/records/vqRecordList.h"

#include <string>
#include <vector>

class vqJson;

// One member of a class or school as the class-management services list it. A member record may send
// requests of its own (a teacher's classes).
class CClassMgrUserInfo : public vqClassMgrRecord {
public:
    // The role bit that gives a teacher management rights over the class.
    static constexpr int kManagerRoleBit = 8;

    // Reads "id", "login_name", "name" and "role"; false for null.
    bool ParseJson(vqJson* json);
    // The text upper-cased in place: it matches the login name, the name or the name's initials.
    bool MatchesSearch(std::string& text);
    // Below 0 when this member goes before other: by the first initial, then by the names' GBK bytes.
    int CompareByName(CClassMgrUserInfo* other);
    // One upper-case letter or digit per character of the name, "{" for any other; computed once.
    const std::string& GetInitials();

    int m_nId = 0;
    std::string m_strLoginName;
    std::string m_strName;
    int m_nRole = 0;

private:
    void ComputeInitials();
    std::string m_strInitials;
    std::string m_strCodePageName;
};

// Members ordered by CompareByName.
void SortMembersByName(std::vector<CClassMgrUserInfo*>& members);

// A list of member records put in the order of SortMembersByName.
template <class T>
void SortRecordsByName(vqRecordList<T>& records) {
    std::vector<CClassMgrUserInfo*> members(records.begin(), records.end());
    SortMembersByName(members);
    for (CClassMgrUserInfo* member : members)
        member->retain();
    records.clear();
    for (CClassMgrUserInfo* member : members) {
        records.push_back(static_cast<T*>(member));
        member->release();
    }
}

// A pupil of a class, with the ids of its bound parents.
class CClassMgrStudentInfo : public CClassMgrUserInfo {
public:
    static CClassMgrStudentInfo* create(vqJson* json);
    bool ParseJson(vqJson* json);

    bool m_bHasParent = false;
    std::vector<int> m_parentIds;
};

// A parent in a class, with its children.
class CClassMgrParentInfo : public CClassMgrUserInfo {
public:
    static CClassMgrParentInfo* create(vqJson* json);
    bool ParseJson(vqJson* json);

    vqRecordList<CClassMgrStudentInfo> m_children;
};
