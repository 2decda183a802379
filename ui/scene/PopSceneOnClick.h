#pragma once

#include "engine/core/CCObject.h"

class CLCBase;

// A button handler that pops the running scene on the click event and reports it handled; any other event
// is left alone.
bool PopSceneOnClick(int event, void* p1, void* p2, void* userData);

// The control's taps go to PopSceneOnClick; nothing for a null control.
void BindPopSceneOnClick(CLCBase* control);

// The answer of a message box whose OK closes the screen under it. UI thread only.
class PopSceneOnOk : public cocos2d::CCObject {
public:
    static PopSceneOnOk* Shared();
    void OnMsgBox(int eventId, int buttonId, void* box, void* sender);
};
