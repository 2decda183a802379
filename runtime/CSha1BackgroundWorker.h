#pragma once

#include "runtime/CThreadObject.h"

#include <string>

// The answer of a file's digest: 40 lower-case hex digits, or null for a missing or empty file.
typedef void (cocos2d::CCObject::*SEL_vqSha1Digest)(const char* digest, void* userData);
#define sha1digest_selector(_SELECTOR) (SEL_vqSha1Digest)(&_SELECTOR)

// Computes the SHA-1 of a file on its own thread, for a caller that needs it before it decides what to
// upload; the program counts as busy meanwhile. The worker lets itself go once it answered.
class CSha1BackgroundWorker : public CThreadObject {
public:
    // The target is held until the answer, which it gets on the UI thread unless nobody else holds it by
    // then. False when the thread cannot start (no answer comes).
    static bool Start(const std::string& path, cocos2d::CCObject* target, SEL_vqSha1Digest callback,
                      void* userData);
    ~CSha1BackgroundWorker() override;

    void Run() override;
    bool OnEvent(int id, void* p1, void* p2) override;

private:
    CSha1BackgroundWorker(const std::string& path, cocos2d::CCObject* target, SEL_vqSha1Digest callback,
                          void* userData);

    const std::string m_strPath;
    std::string m_strDigest;       // written by the thread before it posts its result
    cocos2d::CCObject* m_pTarget;  // retained until the answer
    SEL_vqSha1Digest m_pCallback;
    void* m_pUserData;
};
