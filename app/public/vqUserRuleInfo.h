#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class vqJson;
class vqUserRuleInfo;

// Hears (result, record) when a newer agreement arrived.
typedef void (cocos2d::CCObject::*SEL_vqRuleCallBack)(int result, vqUserRuleInfo* rule);

// One agreement or rule text with its version.
class vqUserRuleInfo : public cocos2d::CCObject {
public:
    ~vqUserRuleInfo() override;
    virtual bool ParseJson(vqJson* json);
    virtual bool ToJson(vqJson* json) const;
    // Keeps the screen to call back while a refresh runs; null lets it go.
    void SetRefreshTarget(cocos2d::CCObject* target, SEL_vqRuleCallBack callback);
    // Calls the screen back unless the record is the last one holding it.
    void NotifyRefreshed();

    std::string m_strTypeName;
    std::string m_strContent;
    int m_nType = 0;
    int m_nVersion = 0;
    int64_t m_nLastUpdate = 0;

private:
    cocos2d::CCObject* m_pRefreshTarget = nullptr;  // retained
    SEL_vqRuleCallBack m_pRefreshCallback = nullptr;
};
