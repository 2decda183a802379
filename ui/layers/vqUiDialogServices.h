#pragma once

#include "runtime/vqDialogServices.h"

#include <string>
#include <vector>

class CTouchClearMsg;

// The dialog services, answered by the waiting box, toasts and framed message boxes of this layer. The
// program registers them at start-up.
class vqUiDialogServices : public vqDialogServices {
public:
    vqUiDialogServices();
    ~vqUiDialogServices() override;

    void ShowWaitingBoxOnRunningScene(const char* text, cocos2d::ccColor3B textColor,
                                      cocos2d::ccColor3B bgColor) override;
    void HideWaitingBox() override;
    bool ShowAutoClearToast(const char* text, int direction, float seconds, cocos2d::ccColor3B textColor,
                            cocos2d::ccColor3B bgColor) override;
    // The box answers event 2001 with the pressed button's id; without a callback it becomes the current
    // pop-up. The network button takes the continue slot when the box has no continue button.
    void ShowMsgBox(const char* text, const char* title, int flags, cocos2d::CCObject* target,
                    SEL_MsgBoxHandler callback) override;
    // Up to four buttons, each with its own title; the box becomes the current pop-up.
    bool ShowMessageBox(const char* text, const std::vector<vqMsgBoxButton>& buttons) override;
    bool ShowMessageBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                           cocos2d::CCObject* target, SEL_MsgBoxHandler callback) override;
    void CloseCurrentPopup() override;
    bool SetMsgBoxText(cocos2d::CCObject* target, const char* text) override;
    void CloseMsgBoxOf(cocos2d::CCObject* target) override;
    bool SetMsgBoxButtonText(cocos2d::CCObject* target, int buttonId, const char* text) override;
    int GetOpenMsgBoxCount() override;

private:
    bool Show(const std::string& text, int slots, const int (&ids)[4], cocos2d::CCObject* target,
              SEL_MsgBoxHandler callback);
    // The boxes of these services open on the running scene.
    static std::vector<CTouchClearMsg*> OpenBoxes();
    // The open box on the running scene answered to target, or null.
    static CTouchClearMsg* FindBoxOf(cocos2d::CCObject* target);

    CTouchClearMsg* m_pCurrent = nullptr;  // retained while it is shown
};
