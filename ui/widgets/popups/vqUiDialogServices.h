#pragma once

#include "runtime/vqDialogServices.h"

#include <vector>

class CMsgBox;

// The dialog services, answered by the waiting box, the toasts and the program's message boxes (CMsgBox).
// The program registers them at start-up.
class vqUiDialogServices : public vqDialogServices {
public:
    void ShowWaitingBoxOnRunningScene(const char* text, cocos2d::ccColor3B textColor,
                                      cocos2d::ccColor3B bgColor) override;
    void HideWaitingBox() override;
    bool IsWaitingBoxShown() override;
    bool ShowAutoClearToast(const char* text, int direction, float seconds, cocos2d::ccColor3B textColor,
                            cocos2d::ccColor3B bgColor) override;
    // The box answers event 2001 with the pressed button's id (a tap outside a box without closing
    // buttons answers 1001); without a callback it becomes the current pop-up.
    void ShowMsgBox(const char* text, const char* title, int flags, cocos2d::CCObject* target,
                    SEL_MsgBoxHandler callback) override;
    // Any number of buttons, each with its own title; the box closes after a button and becomes the
    // current pop-up.
    bool ShowMessageBox(const char* text, const std::vector<vqMsgBoxButton>& buttons) override;
    bool ShowMessageBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                           cocos2d::CCObject* target, SEL_MsgBoxHandler callback) override;
    bool ShowProgressBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                            cocos2d::CCObject* target, SEL_MsgBoxHandler callback) override;
    void CloseCurrentPopup() override;
    bool SetMsgBoxText(cocos2d::CCObject* target, const char* text) override;
    void CloseMsgBoxOf(cocos2d::CCObject* target) override;
    bool SetMsgBoxButtonText(cocos2d::CCObject* target, int buttonId, const char* text) override;
    bool SetMsgBoxProgress(cocos2d::CCObject* target, int percent) override;
    int GetOpenMsgBoxCount() override;

private:
    static bool ShowBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons, int flags,
                           cocos2d::CCObject* target, SEL_MsgBoxHandler callback);
    // The open box answered to target, or null.
    static CMsgBox* FindBoxOf(cocos2d::CCObject* target);
};
