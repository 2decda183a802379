#include "features/teaching_resources/older/campaign/vqRscCampaignMenu.h"

#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

namespace {

void SetUp(CLCBase* button, const char* text, CCObject* target, SEL_EventHandler handler, void* userData) {
    button->EnsureTouchPriority(vqRscCampaignMenu::kButtonPriority);
    button->setVisible(true);
    if (auto* labelled = dynamic_cast<CLCButton*>(button); labelled && text)
        labelled->SetText(text);
    button->event.SetHandler(target, handler, userData);
}

}  // namespace

CLCBase* vqRscCampaignMenu::Open(CCNode* host, CCObject* target, SEL_TouchNodeHandler onBackground) {
    ui::Widget* tree = host ? LoadLayoutWidget(kLayout) : nullptr;
    CLCBase* menu = tree ? CLCBase::CreateFromWidget(CCPointZero, tree) : nullptr;
    if (!menu)
        return nullptr;
    if (CLCBase* background = menu->FindByName("Panel_75")) {
        background->EnsureTouchPriority(kBackgroundPriority);
        background->AddTouchNode(background, target, onBackground, false);
    }
    host->addChild(menu, kZOrder);
    return menu;
}

CLCBase* vqRscCampaignMenu::Button(CLCBase* menu, const char* name, const char* text, CCObject* target,
                                   SEL_EventHandler handler, void* userData) {
    CLCBase* button = menu ? menu->FindByName(name) : nullptr;
    if (button)
        SetUp(button, text, target, handler, userData);
    return button;
}

CLCBase* vqRscCampaignMenu::Stack(CLCBase* model, float* slot, const char* text, CCObject* target,
                                  SEL_EventHandler handler, void* userData) {
    CLCBase* copy = model ? CLCBase::Clone(model) : nullptr;
    if (!copy)
        return nullptr;
    copy->setPosition(ccp(model->getPositionX(), *slot));
    *slot += copy->getContentSize().height;
    SetUp(copy, text, target, handler, userData);
    model->getParent()->addChild(copy, model->getZOrder());
    return copy;
}

float vqRscCampaignMenu::Above(CLCBase* button) {
    return button ? button->getPositionY() + button->getContentSize().height : 0;
}
