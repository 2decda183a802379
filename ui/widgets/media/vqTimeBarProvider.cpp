/*
 * Builds a CTimeProgressBar from a layout; touch priority and menu flags are set before InitBar
 * builds the bar, and a layout that InitBar refuses gives null.
 */
#include "ui/widgets/media/vqTimeBarProvider.h"

#include "ui/widgets/media/CTimeProgressBar.h"

cocos2d::CCNode* vqTimeBarProvider::CreateTimeBar(const vqTimeBarLayout& layout) {
    CTimeProgressBar* bar = CTimeProgressBar::create();
    if (!bar)
        return nullptr;
    bar->EnableTouchWithPriority(layout.touchPriority);
    bar->downloadInMenu = layout.downloadEntry;
    bar->trackInMenu = layout.trackEntry;
    if (!bar->InitBar(layout.fullScreenButton, layout.disc, layout.playStateId, layout.width, layout.duration,
                      0))
        return nullptr;
    return bar;
}
