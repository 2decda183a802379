#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"

#include <initializer_list>
#include <string>

namespace cocos2d {
class CCNode;
}
class CLCBase;

// Small helpers the class-management screens share: the counted waiting indicator for overlapping
// requests, the setters of a named child control, a wrapping row layout and avatars that open the user's
// person page. One instance exists, as the tap target of avatars. UI thread only.
class vqClassMgrHelper : public cocos2d::CCObject {
public:
    // Touch priorities of in-screen dialogs: the panel, its buttons and check buttons, its edits.
    static constexpr int kDialogPriority = -20;
    static constexpr int kDialogButtonPriority = -201;
    static constexpr int kDialogEditPriority = -30;
    static constexpr int kDialogBackgroundPriority = -10;

    // Counts one more waiter; shows the waiting box when none is shown. True when a box was already up,
    // else whether the new one could be shown.
    static bool ShowWaiting(cocos2d::ccColor3B textColor, cocos2d::ccColor3B backgroundColor);
    // Counts one waiter less and removes the box when none is left.
    static void HideWaiting();
    static int GetWaitingCount();

    // A text control gets the text as given, a button or an edit looks an "@" key up.
    static void SetChildText(CLCBase* parent, const char* name, const char* text);
    static void SetChildTextString(const std::string& text, CLCBase* parent, const char* name);
    static void SetChildNumber(CLCBase* parent, const char* name, int value);
    // The first characters of a text from outside, so a huge name costs no more to lay out than a row
    // shows of it.
    static std::string ShownText(const std::string& text);
    static void SetChildVisible(CLCBase* parent, const char* name, bool visible);
    // Places the node after the container's last child, on a new row (the container growing) when it
    // does not fit the rest of the row.
    static void AppendFlowChild(cocos2d::CCNode* container, cocos2d::CCNode* node);
    // The user's logo in the named image; a tap on it opens the user's person page (none for user 0).
    // The two decorations are removed from the parent.
    static void SetUserAvatar(CLCBase* parent, const char* imageName, int userId, const char* decoration1,
                              const char* decoration2);

    // The named button's taps go to the handler with the user data; nothing without such a button.
    static void BindClick(CLCBase* parent, const char* name, cocos2d::CCObject* target,
                          SEL_EventHandler handler, void* userData);
    // Shows or hides an in-screen dialog together with every button, edit and check button in it: a
    // control under a hidden panel would still take taps at its place.
    static void ShowPanel(CLCBase* panel, bool shown);
    // Makes an in-screen dialog modal and hides it: the panel takes touches before the screen, its "qur"
    // and "quxiao" buttons and the named edits before the panel.
    static void PrepareDialog(CLCBase* panel, std::initializer_list<const char*> edits);
    // The SMS-code dialog ("bai" with "yanz", "fasong", "quxiao" and "qur"): its send button, edit and
    // buttons take touches before the dialog, which then keeps every touch they miss (see BlockTouches).
    static void PrepareCodeDialog(CLCBase* dialog);
    // While blocking, the dialog and its card "bai" keep the touches that none of their controls took, so
    // that nothing under the dialog takes a tap meant for it; a hidden dialog must let them through.
    static void BlockTouches(CLCBase* dialog, bool block);

    void OnAvatarTouched(cocos2d::CCNode* node, int phase);

private:
    static vqClassMgrHelper& Instance();
};
