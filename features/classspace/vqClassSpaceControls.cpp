#include "features/classspace/vqClassSpaceControls.h"

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

namespace vqClassSpaceControls {

void Bind(CLCBase* parent, const char* name, cocos2d::CCObject* target, SEL_EventHandler handler,
          intptr_t value) {
    if (CLCBase* control = parent ? parent->FindByName(name) : nullptr)
        control->event.SetHandler(target, handler, reinterpret_cast<void*>(value));
}

void BindAt(CLCBase* parent, const char* name, cocos2d::CCObject* target, SEL_EventHandler handler,
            intptr_t value, int priority) {
    if (CLCBase* control = parent ? parent->FindByName(name) : nullptr) {
        control->EnsureTouchPriority(priority);
        control->event.SetHandler(target, handler, reinterpret_cast<void*>(value));
    }
}

void SetText(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(parent, name))
        label->SetText(text.c_str());
}

void Show(CLCBase* parent, const char* name, bool shown) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(shown);
}

}  // namespace vqClassSpaceControls
