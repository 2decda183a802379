#include "features/mysetup/security/OnHelpScene.h"

#include "app/public/vqShellServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

using Page = vqMySetupHomeScene::OnHelpScene;

Page* Page::create() {
    auto* page = new OnHelpScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool Page::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("back"))
        return false;
    CLCBase* service = CLCBase::AsControl(FindControl("kefu"));
    if (!service)
        return false;
    service->event.SetHandler(this, event_selector(Page::onServiceClicked), nullptr);
    // The steps of the closing are for accounts with a phone.
    for (const char* name : {"bu1", "bu2", "bu3"})
        if (CCNode* step = FindControl(name))
            step->setVisible(false);
    return true;
}

bool Page::onServiceClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    GetShellServices().RunURI("vqshell://callService");
    return true;
}
