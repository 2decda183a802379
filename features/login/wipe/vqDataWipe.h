#pragma once

#include "features/login/wipe/vqClearAllDataThread.h"

// "Wipe all data" as the login screen runs it: the waiting box shows, the log files are closed and the
// background writers pause; once they have nothing left in hand the worker empties the program's data
// folder; then the writers go on, the box goes, the saved accounts are emptied too and the finish text
// shows, or a failure text when either could not be cleared or a writer did not come to rest in time.
class vqDataWipe : public cocos2d::CCObject {
public:
    // target (may be null) is held until the end and then gets callback(wiped) unless nobody else holds
    // it by then. False, with no waiting box left, when the data folder is not one to wipe.
    static bool Start(cocos2d::CCObject* target, SEL_vqDataWiped callback);
    ~vqDataWipe() override;

private:
    vqDataWipe(cocos2d::CCObject* target, SEL_vqDataWiped callback);
    void OnWritersTick(float dt);
    void OnWiped(bool wiped);
    // Lets the writers go on and takes the waiting box down.
    void EndWait();

    cocos2d::CCObject* m_pTarget;  // retained
    SEL_vqDataWiped m_pCallback;
    float m_fWaited = 0;  // seconds a transfer in progress has kept the wipe waiting
};
