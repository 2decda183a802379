#pragma once

#include "runtime/CVQEvent.h"

#include <cstdint>
#include <string>

class CLCBase;
struct CClassSpaceFileInfo;

// Small steps on the named controls of the class-space layouts. Each does nothing when the control is
// missing (the screens check their layouts when they are made).
namespace vqClassSpaceControls {

// The control's taps go to the handler with the value as user data.
void Bind(CLCBase* parent, const char* name, cocos2d::CCObject* target, SEL_EventHandler handler,
          intptr_t value);
// The same at a touch priority, for the pop-ups over the screen.
void BindAt(CLCBase* parent, const char* name, cocos2d::CCObject* target, SEL_EventHandler handler,
            intptr_t value, int priority);
void SetText(CLCBase* parent, const char* name, const std::string& text);
void Show(CLCBase* parent, const char* name, bool shown);
// Dims a button and stops its taps, or makes it bright and touchable again.
void Enable(CLCBase* parent, const char* name, bool enabled);
// Fills a row made from an entry template: "Image_icon", "Name", "Source" (the owner's name) and "Time".
void ShowEntry(CLCBase* row, const CClassSpaceFileInfo& entry);
// Pops the running screen, and the one under it as well when twice.
void PopScreens(bool twice);

}  // namespace vqClassSpaceControls
