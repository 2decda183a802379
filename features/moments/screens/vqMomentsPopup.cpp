/*
 * Loads one layout at a time, shows it over a host node and holds a reference to it from opening
 * to closing. Button clicks go straight to the handler the opener passes in, which can ask NameOf
 * which button sent them.
 */
#include "features/moments/screens/vqMomentsPopup.h"

#include "engine/core/CCNode.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

bool vqMomentsPopup::Open(CCNode* screen, const char* layout, std::initializer_list<const char*> buttons,
                          CCObject* target, SEL_EventHandler handler, int priority) {
    if (m_pPopup || !screen)
        return false;
    ui::Widget* widget = LoadLayoutWidget(layout);
    m_pPopup = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    if (!m_pPopup)
        return false;
    // This reference is separate from the parent's, so the pointer stays valid for Close even when
    // the screen has already let go of its children.
    m_pPopup->retain();
    m_pPopup->setPosition(CCPointZero);
    m_pPopup->EnsureTouchPriority(priority);
    for (const char* name : buttons) {
        if (CLCBase* button = m_pPopup->FindByName(name)) {
            button->EnsureTouchPriority(kButtonPriority);
            button->event.SetHandler(target, handler, nullptr);
        }
    }
    screen->addChild(m_pPopup, 1000);
    return true;
}

bool vqMomentsPopup::Close() {
    if (!m_pPopup)
        return false;
    m_pPopup->removeFromParent();
    m_pPopup->release();
    m_pPopup = nullptr;
    return true;
}

std::string vqMomentsPopup::NameOf(void* sender) {
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(sender));
    return control ? control->name : "";
}
