#pragma once

#include "engine/core/CCObject.h"

// Completion of one request: (result, userData) on the requester.
typedef void (cocos2d::CCObject::*SEL_vqCallBack)(int result, int userData);
// Completion with a second value: (status, userData, value).
typedef void (cocos2d::CCObject::*SEL_vqCallBack2)(int status, void* userData, int value);

// The completion record of one request. It holds its target, fires once and deletes itself; a target
// that nobody else holds any more (a closed screen) is not called back.
class _vqCallBackParam {
public:
    _vqCallBackParam() = default;
    virtual ~_vqCallBackParam();
    _vqCallBackParam(const _vqCallBackParam&) = delete;
    _vqCallBackParam& operator=(const _vqCallBackParam&) = delete;

    // Retains target; with showWaiting the global waiting box is shown until the record fires.
    void Set(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData, bool showWaiting);
    // Calls back unless the record is the target's last holder, then deletes the record.
    void Fire(int result);
    // Takes a malloc'd text, freed with the record.
    void SetExtraText(char* text);
    // Retains an object, released with the record.
    void SetExtraObject(cocos2d::CCObject* object);
    const char* GetExtraText() const { return m_pExtraText; }
    cocos2d::CCObject* GetExtraObject() const { return m_pExtraObject; }

private:
    cocos2d::CCObject* m_pTarget = nullptr;
    SEL_vqCallBack m_pCallback = nullptr;
    int m_nUserData = 0;
    bool m_bShowWaiting = false;
    char* m_pExtraText = nullptr;
    cocos2d::CCObject* m_pExtraObject = nullptr;
};

// The completion record with a second value, for the key-value store, name look-ups and downloads.
class _vqCallBackParam2 {
public:
    _vqCallBackParam2() = default;
    virtual ~_vqCallBackParam2();
    _vqCallBackParam2(const _vqCallBackParam2&) = delete;
    _vqCallBackParam2& operator=(const _vqCallBackParam2&) = delete;

    void Set(cocos2d::CCObject* target, SEL_vqCallBack2 callback, void* userData, int flag);
    // Calls back with (status, userData, value) unless the record is the target's last holder, then
    // deletes the record.
    void Fire(int status, int value);
    void SetExtraText(char* text);
    void SetExtraObject(cocos2d::CCObject* object);
    int GetFlag() const { return m_nFlag; }
    const char* GetExtraText() const { return m_pExtraText; }

    // For the caller's own use.
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    void* m_pOwnData = nullptr;
    int m_nValue3 = 0;

private:
    cocos2d::CCObject* m_pTarget = nullptr;
    SEL_vqCallBack2 m_pCallback = nullptr;
    int m_nFlag = 0;
    void* m_pUserData = nullptr;
    char* m_pExtraText = nullptr;
    cocos2d::CCObject* m_pExtraObject = nullptr;
};
