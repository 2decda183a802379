/*
 * Finds named controls under a parent and sets their text, visibility or click handler, and adds a
 * text trimmer and two message boxes. A control that is missing or of the wrong type is passed
 * over silently, so a misspelt name shows up only as a control that does not react.
 */
#include "features/organization/vqOrgWidgets.h"

#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

namespace vqOrgWidgets {

void SetText(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(parent, name))
        label->SetText(text.c_str());
}

void SetVisible(CLCBase* parent, const char* name, bool visible) {
    // Looks the child up without a type, so it works on controls of different kinds, and has to
    // test the parent itself.
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(visible);
}

void BindClick(CLCBase* parent, const char* name, cocos2d::CCObject* target, SEL_EventHandler handler,
               void* userData) {
    if (auto* button = FindChildAs<CLCButton>(parent, name))
        button->event.SetHandler(target, handler, userData);
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // For two spaces, "ab" and one space, first is 2 and the last kept position 3, so 3 - 2 + 1 =
    // 2 characters remain.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void ShowOkBox(const char* key) {
    GetDialogServices().ShowMessageBox(GetMsgString(key, ""), {{"@btntxt_ok", vqAnswers::kOk}});
}

// The text names a MsgStrings key when it begins with "@".
void ShowKeywordEmpty() {
    const char* message = GetRscString("@schoolMgr_keyword_isempty", "");
    GetDialogServices().ShowMessageBox(message && *message == '@' ? GetMsgString(message, "") : message,
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace vqOrgWidgets
