#pragma once

#include "engine/core/CCObject.h"

// A result handed back to the UI thread: from a platform callback, a worker, a launched program or a
// web page. The data is copied with a NUL after it, so text data can be read as a C string.
class CReturnBuf : public cocos2d::CCObject {
public:
    static CReturnBuf* create();
    // Outside the autorelease pool, so any thread may make one: the caller owns its one reference.
    static CReturnBuf* createOwned(int type, int id, int code, int value, int length, const void* data);
    ~CReturnBuf() override;

    virtual bool init() { return true; }
    // Copies length bytes of data (none for length 0), replacing what the record held. Always true.
    bool Set(int type, int id, int code, int value, int length, const void* data);

    int m_nType = 0;
    int m_nId = 0;
    int m_nCode = 0;
    int m_nValue = 0;
    int m_nLength = 0;
    char* m_pData = nullptr;
};

typedef void (cocos2d::CCObject::*SEL_ReturnBuf)(int code, int extra, CReturnBuf* buf);

// Someone waiting for a return buffer of a type (and id, 0 for any).
class CWaitForReturnBufInfo : public cocos2d::CCObject {
public:
    static CWaitForReturnBufInfo* create(int type, int id, cocos2d::CCObject* target, SEL_ReturnBuf callback,
                                         int extra);
    ~CWaitForReturnBufInfo() override;

    int m_nType = 0;
    int m_nId = 0;
    cocos2d::CCObject* m_pTarget = nullptr;  // retained
    SEL_ReturnBuf m_pCallback = nullptr;
    int m_nExtra = 0;
};
