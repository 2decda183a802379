/*
 * Holds one agreement's text, version and time of last check, and the screen waiting for a newer
 * text. ParseJson and ToJson use the same keys, so a saved rule reads back alike.
 */
#include "app/public/vqUserRuleInfo.h"

#include "base/vqJson.h"

vqUserRuleInfo::~vqUserRuleInfo() {
    SetRefreshTarget(nullptr, nullptr);
}

bool vqUserRuleInfo::ParseJson(vqJson* json) {
    m_strTypeName = json->getString("stype_name", "");
    m_strContent = json->getString("strcontent", "");
    m_nType = json->getInt("stype", 0);
    m_nVersion = json->getInt("sversion", 0);
    m_nLastUpdate = json->getInt64("lastupdate", 0);
    return true;
}

bool vqUserRuleInfo::ToJson(vqJson* json) const {
    json->setString("stype_name", m_strTypeName.c_str());
    json->setString("strcontent", m_strContent.c_str());
    json->setInt("stype", m_nType);
    json->setInt("sversion", m_nVersion);
    json->setInt64("lastupdate", m_nLastUpdate);
    return true;
}

void vqUserRuleInfo::SetRefreshTarget(cocos2d::CCObject* target, SEL_vqRuleCallBack callback) {
    // Retaining the new target before releasing the old one keeps it alive when both are the same
    // object.
    if (target)
        target->retain();
    if (m_pRefreshTarget)
        m_pRefreshTarget->release();
    m_pRefreshTarget = target;
    m_pRefreshCallback = callback;
}

void vqUserRuleInfo::NotifyRefreshed() {
    // A single reference means that only this rule still holds the target, so it is not called.
    if (m_pRefreshTarget && m_pRefreshCallback && !m_pRefreshTarget->isSingleReference())
        (m_pRefreshTarget->*m_pRefreshCallback)(0, this);
}
