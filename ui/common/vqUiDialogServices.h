#pragma once

#include "runtime/vqDialogServices.h"

// The dialog services the runtime calls, answered by the waiting box and toasts of this layer. The
// application registers one at start-up (vqServiceSlot<vqDialogServices>::set).
class vqUiDialogServices : public vqDialogServices {
public:
    void ShowWaitingBoxOnRunningScene(const char* text, cocos2d::ccColor3B textColor,
                                      cocos2d::ccColor3B bgColor) override;
    void HideWaitingBox() override;
    bool ShowAutoClearToast(const char* text, int direction, float seconds, cocos2d::ccColor3B textColor,
                            cocos2d::ccColor3B bgColor) override;
};
