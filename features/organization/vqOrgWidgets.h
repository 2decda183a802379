#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <string>

class CLCBase;

// Small setters of named controls the organisation screens share; each does nothing when the control
// is missing.
namespace vqOrgWidgets {

void SetText(CLCBase* parent, const char* name, const std::string& text);
void SetVisible(CLCBase* parent, const char* name, bool visible);
// The named button's completed taps go to the handler with the user data.
void BindClick(CLCBase* parent, const char* name, cocos2d::CCObject* target, SEL_EventHandler handler,
               void* userData);
// Trims spaces and tabs at both ends.
std::string Trimmed(const std::string& text);
// The user data of a row or button that carries an id.
inline void* IdValue(int id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}
inline int IdOf(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}
// An OK box with the MsgStrings text of the key.
void ShowOkBox(const char* key);
// The box of a search without a keyword.
void ShowKeywordEmpty();

}  // namespace vqOrgWidgets
