#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqNameServices.h"

// A list of ids waiting for its names: hears each answered id and, after the last, 0. It holds the list
// and calls it back only while someone else holds it too.
class vqListNameWatch : public cocos2d::CCObject {
public:
    vqListNameWatch(cocos2d::CCObject* list, SEL_vqListNames callback);
    ~vqListNameWatch() override;
    vqListNameWatch(const vqListNameWatch&) = delete;
    vqListNameWatch& operator=(const vqListNameWatch&) = delete;

    void Expect() { ++m_nPending; }
    void OnAnswered(int id);

private:
    void Tell(int value);

    cocos2d::CCObject* m_pList;
    SEL_vqListNames m_pCallback;
    int m_nPending = 0;
};

// One name request: the id, who hears the answer (held until then) and what it passes back (not held).
// A request made for a list of ids reports to the list's watch instead.
class CFetchIDInfo : public cocos2d::CCObject {
public:
    CFetchIDInfo(int id, cocos2d::CCObject* target, SEL_vqNameFetched callback, cocos2d::CCObject* userData);
    CFetchIDInfo(int id, vqListNameWatch* watch);
    ~CFetchIDInfo() override;
    CFetchIDInfo(const CFetchIDInfo&) = delete;
    CFetchIDInfo& operator=(const CFetchIDInfo&) = delete;

    int id() const { return m_nId; }
    // Calls back unless the request is the target's last holder, then lets the target go. Once.
    void Answer(int status);

private:
    int m_nId;
    cocos2d::CCObject* m_pTarget = nullptr;
    SEL_vqNameFetched m_pCallback = nullptr;
    cocos2d::CCObject* m_pUserData = nullptr;
    vqListNameWatch* m_pWatch = nullptr;
};
