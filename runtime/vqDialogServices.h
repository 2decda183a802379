#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

// Answer of a message box: event 2001 with the pressed button's id.
typedef void (cocos2d::CCObject::*SEL_MsgBoxHandler)(int eventId, int buttonId, void* box, void* sender);
#define msgbox_selector(_SELECTOR) (SEL_MsgBoxHandler)(&_SELECTOR)

// Message-box flags: buttons and icons.
enum : int {
    kMsgBoxOk = 0x1,
    kMsgBoxCancel = 0x2,
    kMsgBoxBack = 0x4,
    kMsgBoxContinue = 0x8,
    kMsgBoxNetwork = 0x80,
    kMsgBoxProgress = 0x100,
    kMsgBoxFailIcon = 0x400,
    kMsgBoxSuccessIcon = 0x1000,
    kMsgBoxExclamationIcon = 0x4000,
};

struct vqMsgBoxButton {
    std::string text;  // a text, or "@" and a RscStrings key
    int id;
};

// The dialog services: message boxes, toasts, pop-ups and the global waiting box of the dialog layers. Texts
// beginning with "@" are MsgStrings keys (titles and button texts RscStrings keys). UI thread only.
class vqDialogServices {
public:
    static constexpr const char* kServiceName = "vqDialogServices";
    virtual ~vqDialogServices() = default;

    // One waiting box (a spinner with an optional text) on the running scene, replacing one shown.
    virtual void ShowWaitingBoxOnRunningScene(const char* /*text*/, cocos2d::ccColor3B /*textColor*/,
                                              cocos2d::ccColor3B /*bgColor*/) {}
    // Removes the waiting box, keeping its spinner angle for the next one; nothing when none is shown.
    virtual void HideWaitingBox() {}
    virtual bool IsWaitingBoxShown() { return false; }
    virtual bool ShowAutoClearToast(const char* /*text*/, int /*direction*/, float /*seconds*/,
                                    cocos2d::ccColor3B /*textColor*/, cocos2d::ccColor3B /*bgColor*/) {
        return false;
    }
    // A box without a picture whose buttons and icon come from the flags; closes the current pop-up first.
    virtual void ShowMsgBox(const char* /*text*/, const char* /*title*/, int /*flags*/,
                            cocos2d::CCObject* /*target*/, SEL_MsgBoxHandler /*callback*/) {}
    // A box with the given buttons, made current (the previous one closes).
    virtual bool ShowMessageBox(const char* /*text*/, const std::vector<vqMsgBoxButton>& /*buttons*/) {
        return false;
    }
    // The same box, answered to target (not the current pop-up: the next box leaves it open).
    virtual bool ShowMessageBoxFor(const char* /*text*/, const std::vector<vqMsgBoxButton>& /*buttons*/,
                                   cocos2d::CCObject* /*target*/, SEL_MsgBoxHandler /*callback*/) {
        return false;
    }
    // The same box with a progress bar under its text, at 0.
    virtual bool ShowProgressBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                                    cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
        return ShowMessageBoxFor(text, buttons, target, callback);
    }
    // Moves the progress bar of the open box answered to target (0 to 100); false when none is open.
    virtual bool SetMsgBoxProgress(cocos2d::CCObject* /*target*/, int /*percent*/) { return false; }
    virtual void CloseCurrentPopup() {}
    // Replaces the text of the open box answered to target (a countdown); false when none is open.
    virtual bool SetMsgBoxText(cocos2d::CCObject* /*target*/, const char* /*text*/) { return false; }
    // Closes the open box answered to target without answering it.
    virtual void CloseMsgBoxOf(cocos2d::CCObject* /*target*/) {}
    // Gives a button of the open box answered to target another label ("@" and a RscStrings key); false
    // when no such box is open.
    virtual bool SetMsgBoxButtonText(cocos2d::CCObject* /*target*/, int /*buttonId*/, const char* /*text*/) {
        return false;
    }
    // The message boxes open on the running scene.
    virtual int GetOpenMsgBoxCount() { return 0; }
};

inline vqDialogServices& GetDialogServices() {
    return vqServiceSlot<vqDialogServices>::get();
}
