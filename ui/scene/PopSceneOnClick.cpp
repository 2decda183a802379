/*
 * Ready-made handlers that pop the running scene, one for a control's click and one for a message
 * box's OK; both are single shared objects, since they keep no state.
 */
#include "ui/scene/PopSceneOnClick.h"

#include "engine/core/CCDirector.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

namespace {

// The tap target that a control's event handler needs.
class PopSceneTarget : public cocos2d::CCObject {
public:
    bool OnEvent(int event, void* p1, void* p2, void* userData) { return PopSceneOnClick(event, p1, p2, userData); }
};

PopSceneTarget& Target() {
    // Lives until the program ends, so bound controls can keep pointing to it.
    static PopSceneTarget target;
    return target;
}

}  // namespace

bool PopSceneOnClick(int event, void*, void*, void*) {
    if (event != vqEvents::kClicked)
        return false;
    cocos2d::CCDirector::sharedDirector()->popScene();
    return true;
}

void BindPopSceneOnClick(CLCBase* control) {
    if (control)
        control->event.SetHandler(&Target(), event_selector(PopSceneTarget::OnEvent), nullptr);
}

PopSceneOnOk* PopSceneOnOk::Shared() {
    // Created on first use and never deleted.
    static PopSceneOnOk handler;
    return &handler;
}

void PopSceneOnOk::OnMsgBox(int, int buttonId, void*, void*) {
    // Any other answer leaves the screen open.
    if (buttonId == vqAnswers::kOk)
        cocos2d::CCDirector::sharedDirector()->popScene();
}
