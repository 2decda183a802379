#include "app/public/CUserLoginInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/vqTextTables.h"

#include <strings.h>

#include <memory>
#include <vector>

namespace {

// Numbers and booleans alike: servers send flags either way.
int64_t numberOf(vqJson* json, const char* key, int64_t def) {
    vqJsonNode* node = json ? json->findNode(key, false) : nullptr;
    if (!node)
        return def;
    if (node->kind == vqJsonNode::kBool)
        return node->value.b ? 1 : 0;
    if (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
        node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble)
        return node->getNumberAsInt64();
    return def;
}

int intOf(vqJson* json, const char* key, int def = 0) {
    return static_cast<int>(numberOf(json, key, def));
}

std::string textOf(vqJson* json, const char* key) {
    return json ? json->getString(key, "") : "";
}

std::string defaultSign() {
    return GetRscString("@default_sign", "");
}

std::string joinSubscriptions(vqJson* messenger) {
    std::string joined;
    std::vector<const char*> items;
    if (messenger)
        messenger->getStringVector("subscription", &items);
    for (const char* item : items) {
        if (!joined.empty())
            joined += ',';
        joined += item;
    }
    return joined;
}

}  // namespace

CUserLoginInfo* CUserLoginInfo::CreateFromJson(vqJson* json) {
    auto user = std::make_unique<CUserLoginInfo>();
    return user->InitFromJson(json) ? user.release() : nullptr;
}

bool CUserLoginInfo::InitFromJson(vqJson* json) {
    if (!json)
        return false;
    m_nUserID = intOf(json, "uid");
    m_strLoginName = textOf(json, "username");
    m_nUserType = intOf(json, "user_type");
    m_nUserRole = intOf(json, "user_role");
    m_strUserName = textOf(json, "uname");
    m_strLoginToken = textOf(json, "logintoken");
    m_nAuthType = intOf(json, "status");
    m_nGender = intOf(json, "gender", 1);
    m_nExper = intOf(json, "exper");
    m_nRank = intOf(json, "rank");
    m_nBirth = static_cast<int32_t>(numberOf(json, "birth", 0));
    m_bShowPhoneNo = intOf(json, "showphoneno") != 0;
    vqJson* asset = json->getObject("asset", false);
    m_nGoldCoins = intOf(asset, "jb");
    m_nCoins = intOf(asset, "lb");
    vqJson* versions = json->getObject("ver", false);
    m_nAreaVersion = intOf(versions, "area");
    m_nGeVersion = intOf(versions, "ge");
    m_nCourseVersion = intOf(versions, "course");
    m_nAppVersion = intOf(versions, "app");
    vqJson* messenger = json->getObjectPath("thirdparty_state", "weixin", false);
    m_bMessengerBinding = numberOf(messenger, "binding", 0) != 0;
    m_strMessengerSubscriptions = joinSubscriptions(messenger);
    m_strSign = textOf(json, "sign");
    if (m_strSign.empty())
        m_strSign = defaultSign();
    vqJsonNode* members = json->findNode("app_members", false);
    m_strAppMembers = members && members->kind == vqJsonNode::kArray ? members->toString() : "";
    return m_nUserID != 0 && m_nUserRole != 0 && !m_strLoginToken.empty();
}

bool CUserLoginInfo::SaveToJsonGenerate(vqJson* json) {
    cocos2d::CCLogDetail("CUserLoginInfo::SaveToJsonGenerate m_nUserID=%d", m_nUserID);
    json->setInt("uid", m_nUserID);
    json->setStdString("username", m_strLoginName);
    json->setInt("user_type", m_nUserType);
    json->setInt("user_role", m_nUserRole);
    json->setStdString("uname", m_strUserName);
    json->setStdString("logintoken", m_strLoginToken);
    json->setInt("status", m_nAuthType);
    json->setInt("gender", m_nGender);
    json->setInt("exper", m_nExper);
    json->setInt("rank", m_nRank);
    json->setInt("birth", static_cast<int32_t>(m_nBirth));
    json->setInt("showphoneno", m_bShowPhoneNo ? 1 : 0);
    json->setInt("g_money", m_nGoldCoins);
    json->setInt("vex_money", m_nCoins);
    vqJson* messenger = json->getObjectPath("thirdparty_state", "weixin", true);
    messenger->setBool("binding", m_bMessengerBinding);
    messenger->remove("subscription", true);
    if (!m_strMessengerSubscriptions.empty()) {
        size_t start = 0;
        while (start <= m_strMessengerSubscriptions.size()) {
            size_t comma = m_strMessengerSubscriptions.find(',', start);
            if (comma == std::string::npos)
                comma = m_strMessengerSubscriptions.size();
            auto* item = new vqJsonNode();
            item->setString(m_strMessengerSubscriptions.substr(start, comma - start).c_str());
            messenger->appendArrayNode("subscription", item);
            start = comma + 1;
        }
    }
    json->setStdString("sign", m_strSign);
    json->remove("app_members", true);
    if (!m_strAppMembers.empty()) {
        vqJson members;
        if (members.parse(m_strAppMembers.c_str())) {
            vqJsonNode* array = members.getNodeAt(0);
            if (array && array->kind == vqJsonNode::kArray) {
                auto* node = new vqJsonNode();
                node->setKey("app_members");
                node->takeValueFrom(array);
                json->putNode(node);
            }
        }
    }
    return true;
}

bool CUserLoginInfo::UpdateFromJson(vqJson* json, bool* outChanged) {
    *outChanged = false;
    if (!json || intOf(json, "uid") != m_nUserID || intOf(json, "user_role") == 0 ||
        textOf(json, "uname").empty())
        return false;
    CUserLoginInfo fresh;
    fresh.m_nUserType = intOf(json, "user_type");
    fresh.m_nUserRole = intOf(json, "user_role");
    fresh.m_strUserName = textOf(json, "uname");
    fresh.m_nAuthType = intOf(json, "auth_type");
    fresh.m_nGender = intOf(json, "gender", 1);
    fresh.m_nExper = intOf(json, "exper");
    fresh.m_nBirth = static_cast<int32_t>(numberOf(json, "birth", 0));
    fresh.m_nRank = intOf(json, "rank");
    fresh.m_nGoldCoins = intOf(json, "g_money");
    fresh.m_nCoins = intOf(json, "vex_money");
    fresh.m_bShowPhoneNo = intOf(json, "showphoneno") != 0;
    fresh.m_strSign = textOf(json, "sign");
    if (fresh.m_strSign.empty())
        fresh.m_strSign = m_strSign.empty() ? defaultSign() : m_strSign;
    bool same =
        fresh.m_nUserType == m_nUserType && fresh.m_nUserRole == m_nUserRole &&
        strcasecmp(fresh.m_strUserName.c_str(), m_strUserName.c_str()) == 0 &&
        fresh.m_nAuthType == m_nAuthType && fresh.m_nGender == m_nGender && fresh.m_nExper == m_nExper &&
        fresh.m_nGoldCoins == m_nGoldCoins && fresh.m_nCoins == m_nCoins && fresh.m_nBirth == m_nBirth &&
        fresh.m_bShowPhoneNo == m_bShowPhoneNo && strcasecmp(fresh.m_strSign.c_str(), m_strSign.c_str()) == 0;
    m_nRank = fresh.m_nRank;
    if (same)
        return true;
    m_nUserType = fresh.m_nUserType;
    m_nUserRole = fresh.m_nUserRole;
    m_strUserName = fresh.m_strUserName;
    m_nAuthType = fresh.m_nAuthType;
    m_nGender = fresh.m_nGender;
    m_nExper = fresh.m_nExper;
    m_nBirth = fresh.m_nBirth;
    m_nGoldCoins = fresh.m_nGoldCoins;
    m_nCoins = fresh.m_nCoins;
    m_bShowPhoneNo = fresh.m_bShowPhoneNo;
    m_strSign = fresh.m_strSign;
    *outChanged = true;
    return true;
}
