/*
 * Gives settings pages one way out: the back key and a bound button each pop the running scene,
 * and BindBack reports a missing button so that a derived page can refuse to load.
 */
#include "features/mysetup/vqPoppingPage.h"

#include "engine/core/CCDirector.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

void vqPoppingPage::keyBackClicked() {
    cocos2d::CCDirector::sharedDirector()->popScene();
}

bool vqPoppingPage::PopSceneOnClick(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    cocos2d::CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqPoppingPage::BindBack(const char* name) {
    CLCBase* back = CLCBase::AsControl(FindControl(name));
    if (!back)
        return false;
    back->event.SetHandler(this, event_selector(vqPoppingPage::PopSceneOnClick), nullptr);
    return true;
}
