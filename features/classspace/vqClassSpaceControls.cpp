/*
 * Finds a named control, checks it and changes it in single calls. Bind and BindAt pack an integer
 * into the event's user-data pointer, so a handler has to cast it back through intptr_t. ShowEntry
 * fills a whole row by way of these lookups, while PopScreens acts on the shared director instead
 * of a control.
 */
#include "features/classspace/vqClassSpaceControls.h"

#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "features/classspace/CClassSpaceFileInfo.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

namespace vqClassSpaceControls {

void Bind(CLCBase* parent, const char* name, cocos2d::CCObject* target, SEL_EventHandler handler,
          intptr_t value) {
    // The conditional turns a null parent into a null control, so callers may pass one unchecked.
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

void Enable(CLCBase* parent, const char* name, bool enabled) {
    CLCBase* control = parent ? parent->FindByName(name) : nullptr;
    // The cast gives null for a missing control as well as for one that is no button; the latter
    // still has its touch switched below.
    if (auto* button = dynamic_cast<CLCButton*>(control))
        button->SetDisabled(!enabled);
    if (control)
        control->setTouchEnabled(enabled);
}

void ShowEntry(CLCBase* row, const CClassSpaceFileInfo& entry) {
    if (auto* icon = FindChildAs<CLCImage>(row, "Image_icon"))
        icon->SetImageFile(entry.IsFolder() ? "images/folder.png" : GetFileIconPath(entry.res_name));
    // Zero-filled, so the label gets an empty, terminated text should the formatter write nothing.
    char when[128] = {};
    vq_format_relative_time(when, &entry.in_time, true, false);
    SetText(row, "Time", when);
    if (auto* source = FindChildAs<CLCText>(row, "Source"))
        source->SetNickName(entry.user_id, false, "%s");
    SetText(row, "Name", entry.res_name);
}

void PopScreens(bool twice) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->popScene();
    // The second pop takes the screen the first one uncovered: with A, B and C stacked, A ends on
    // top.
    if (twice)
        director->popScene();
}

}  // namespace vqClassSpaceControls
