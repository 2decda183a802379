#include "features/schoolmgr/public/vqUserInfo.h"

#include "base/vqJson.h"
#include "engine/core/ccMacros.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "os/CodePage.h"
#include "runtime/vqTextUtilities.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

std::string Upper(const std::string& text) {
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

vqUserInfo* vqUserInfo::create(int id) {
    auto* user = new vqUserInfo();
    user->userId = id;
    user->autorelease();
    return user;
}

bool vqUserInfo::parseBrief(vqJson* json) {
    if (!json)
        return false;
    userId = json->getInt("id", 0);
    loginName = json->getString("login_name", "");
    name = json->getString("name", "");
    userRole = json->getInt("user_role", 0);
    return true;
}

bool vqUserInfo::parse(vqJson* json) {
    if (!parseBrief(json))
        return false;
    gender = json->getInt("gender", 0);
    return true;
}

bool vqUserInfo::matches(const std::string& text) {
    const std::string wanted = Upper(text);
    if (Upper(loginName).find(wanted) != std::string::npos || Upper(name).find(wanted) != std::string::npos)
        return true;
    computeSortKeys();
    return nameInitials.find(wanted) != std::string::npos;
}

void vqUserInfo::computeSortKeys() {
    if (!nameLocal.empty() || name.empty())
        return;
    nameLocal = os::CodePage::utf8ToGbk(name);
    std::vector<char> initials(nameLocal.size() + 1, '\0');
    GetPinyinInitials(nameLocal.c_str(), initials.data(), '{');
    nameInitials = initials.data();
}

int vqUserInfo::compare(vqUserInfo* other) {
    if (!other)
        return 1;
    computeSortKeys();
    other->computeSortKeys();
    const int mine = nameInitials.empty() ? 0 : static_cast<unsigned char>(nameInitials[0]);
    const int theirs = other->nameInitials.empty() ? 0 : static_cast<unsigned char>(other->nameInitials[0]);
    if (mine != theirs)
        return mine - theirs;
    const int order = std::strcmp(nameLocal.c_str(), other->nameLocal.c_str());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

vqUserInfo::~vqUserInfo() {
    CC_SAFE_RELEASE(m_pRequests);
}

// A pending request holds this record, so the two never outlive each other's use.
vqSchoolMgrInfo* vqUserInfo::Requests() {
    if (!m_pRequests) {
        m_pRequests = vqSchoolMgrInfo::create();
        m_pRequests->retain();
    }
    return m_pRequests;
}

bool vqUserInfo::requestInfo(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue) {
    return Requests()->requestUserInfo(this, target, callback, userValue);
}

bool vqUserInfo::requestOrgInfo(int kind, cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    return Requests()->requestUserOrgInfo(this, kind, target, callback);
}
