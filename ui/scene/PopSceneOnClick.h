#pragma once

#include "engine/core/CCObject.h"

class CLCBase;

// The one click handler every screen's close button shares: a click (event 2001) pops the running scene.
// It also answers a message box whose OK closes the screen under it. UI thread only.
class PopSceneOnClick : public cocos2d::CCObject {
public:
    static PopSceneOnClick* Shared();
    // The handler of a control's event: true when it popped the scene.
    bool OnEvent(int id, void* p1, void* p2, void* userData);
    // The handler of a message box: its OK pops the scene.
    void OnMsgBox(int eventId, int buttonId, void* box, void* sender);
    // Gives the control's click this handler; nothing for null.
    static void Bind(CLCBase* control);
};
