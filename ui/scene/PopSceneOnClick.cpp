#include "ui/scene/PopSceneOnClick.h"

#include "engine/core/CCDirector.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

PopSceneOnClick* PopSceneOnClick::Shared() {
    static PopSceneOnClick handler;
    return &handler;
}

bool PopSceneOnClick::OnEvent(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    cocos2d::CCDirector::sharedDirector()->popScene();
    return true;
}

void PopSceneOnClick::OnMsgBox(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        cocos2d::CCDirector::sharedDirector()->popScene();
}

void PopSceneOnClick::Bind(CLCBase* control) {
    if (control)
        control->event.SetHandler(Shared(), event_selector(PopSceneOnClick::OnEvent), nullptr);
}
