/*
 * Forwards each dialog request unchanged to the free function of the same name. The leading "::"
 * is needed: without it the name would resolve to the member itself, which would call itself
 * without end.
 */
#include "ui/common/vqUiDialogServices.h"

#include "ui/layers/CAutoClearMsg.h"
#include "ui/layers/CWaitMsg.h"

void vqUiDialogServices::ShowWaitingBoxOnRunningScene(const char* text, cocos2d::ccColor3B textColor,
                                                      cocos2d::ccColor3B bgColor)
{
    ::ShowWaitingBoxOnRunningScene(text, textColor, bgColor);
}

void vqUiDialogServices::HideWaitingBox()
{
    ::HideWaitingBox();
}

bool vqUiDialogServices::ShowAutoClearToast(const char* text, int direction, float seconds,
                                            cocos2d::ccColor3B textColor, cocos2d::ccColor3B bgColor)
{
    return ::ShowAutoClearToast(text, direction, seconds, textColor, bgColor);
}
