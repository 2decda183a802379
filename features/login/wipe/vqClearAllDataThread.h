#pragma once

#include "runtime/CThreadObject.h"

#include <string>

// The answer of a data wipe: whether the folder was emptied and made again.
typedef void (cocos2d::CCObject::*SEL_vqDataWiped)(bool wiped);
#define datawiped_selector(_SELECTOR) (SEL_vqDataWiped)(&_SELECTOR)

// Deletes the program's data folder on its own thread and makes it again, empty and private to the user.
// Links inside are removed, never followed. The worker lets itself go once it answered.
class vqClearAllDataThread : public CThreadObject {
public:
    // The target is held until the answer, which it gets on the UI thread unless nobody else holds it by
    // then. False when the folder is not one to wipe or the thread cannot start (no answer comes).
    static bool Start(const std::string& root, cocos2d::CCObject* target, SEL_vqDataWiped callback);
    // A folder the wipe may delete: a real directory (not a link), neither "/" nor the user's home folder.
    static bool IsWipeableRoot(const std::string& root);

    ~vqClearAllDataThread() override;
    void Run() override;
    bool OnEvent(int id, void* p1, void* p2) override;

private:
    vqClearAllDataThread(std::string root, cocos2d::CCObject* target, SEL_vqDataWiped callback);

    const std::string m_strRoot;
    cocos2d::CCObject* m_pTarget;  // retained until the answer
    SEL_vqDataWiped m_pCallback;
};
