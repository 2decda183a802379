#include "features/classmgr/records/CClassMgrUserInfo.h"

#include "features/classmgr/records/vqRecordParse.h"
#include "os/CodePage.h"
#include "runtime/vqTextUtilities.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr char kNoInitial = '{';

void UpperCase(std::string& text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

bool CClassMgrUserInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    m_nId = json->getInt("id", 0);
    m_strLoginName = json->getString("login_name", "");
    m_strName = json->getString("name", "");
    m_nRole = json->getInt("role", 0);
    return true;
}

void CClassMgrUserInfo::ComputeInitials() {
    if (!m_strCodePageName.empty() || m_strName.empty())
        return;
    m_strCodePageName = os::CodePage::utf8ToGbk(m_strName);
    std::string initials(m_strCodePageName.size() + 1, '\0');
    GetPinyinInitials(m_strCodePageName.c_str(), initials.data(), kNoInitial);
    initials.resize(std::char_traits<char>::length(initials.c_str()));
    m_strInitials = initials;
}

const std::string& CClassMgrUserInfo::GetInitials() {
    ComputeInitials();
    return m_strInitials;
}

bool CClassMgrUserInfo::MatchesSearch(std::string& text) {
    UpperCase(text);
    std::string login = m_strLoginName;
    UpperCase(login);
    if (login.find(text) != std::string::npos)
        return true;
    std::string name = m_strName;
    UpperCase(name);
    return name.find(text) != std::string::npos || GetInitials().find(text) != std::string::npos;
}

int CClassMgrUserInfo::CompareByName(CClassMgrUserInfo* other) {
    if (!other)
        return 1;
    const unsigned char mine = static_cast<unsigned char>(GetInitials().empty() ? 0 : m_strInitials[0]);
    const unsigned char theirs =
        static_cast<unsigned char>(other->GetInitials().empty() ? 0 : other->m_strInitials[0]);
    if (mine != theirs)
        return mine - theirs;
    return m_strCodePageName.compare(other->m_strCodePageName);
}

void SortMembersByName(std::vector<CClassMgrUserInfo*>& members) {
    std::sort(members.begin(), members.end(),
              [](CClassMgrUserInfo* a, CClassMgrUserInfo* b) { return a->CompareByName(b) < 0; });
}

CClassMgrStudentInfo* CClassMgrStudentInfo::create(vqJson* json) {
    return CreateRecordFrom<CClassMgrStudentInfo>(json);
}

bool CClassMgrStudentInfo::ParseJson(vqJson* json) {
    if (!CClassMgrUserInfo::ParseJson(json))
        return false;
    m_bHasParent = json->getBool("has_parent", false);
    m_parentIds.clear();
    if (m_bHasParent)
        json->getIntVector("parents", &m_parentIds);
    return true;
}

CClassMgrParentInfo* CClassMgrParentInfo::create(vqJson* json) {
    return CreateRecordFrom<CClassMgrParentInfo>(json);
}

bool CClassMgrParentInfo::ParseJson(vqJson* json) {
    if (!CClassMgrUserInfo::ParseJson(json))
        return false;
    m_children.clear();
    ForEachObjectIn(json, "childs", [this](vqJson* element) {
        if (CClassMgrStudentInfo* child = CClassMgrStudentInfo::create(element))
            m_children.push_back(child);
    });
    return true;
}
