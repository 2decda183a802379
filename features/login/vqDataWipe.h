#pragma once

#include "features/login/vqClearAllDataThread.h"

// "Wipe all data" as the login screen runs it: the waiting box shows and the log files are closed while
// the worker empties the program's data folder; then the box goes, the saved accounts are emptied too and
// the finish text shows, or a failure text when either could not be cleared.
class vqDataWipe : public cocos2d::CCObject {
public:
    // target (may be null) is held until the end and then gets callback(wiped) unless nobody else holds
    // it by then. False, with no waiting box left, when the wipe cannot start.
    static bool Start(cocos2d::CCObject* target, SEL_vqDataWiped callback);
    ~vqDataWipe() override;

private:
    vqDataWipe(cocos2d::CCObject* target, SEL_vqDataWiped callback);
    void OnWiped(bool wiped);

    cocos2d::CCObject* m_pTarget;  // retained
    SEL_vqDataWiped m_pCallback;
};
