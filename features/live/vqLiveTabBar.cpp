/*
 * Builds the tab bar of the live lesson screens, fills it and maps a tapped item back to its tab
 * id. The bar is created first, then given its colours and tabs, and laid out once at the end.
 */
#include "features/live/vqLiveTabBar.h"

#include "engine/core/CCLayer.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace vqLiveVideoV2 {

CHorMenuBar* CreateLiveTabBar(const CCSize& size, float fontSize) {
    CHorMenuBar* bar = CHorMenuBar::create();
    CHorMenuBarInit shape;
    shape.size = size;
    shape.fontSize = fontSize;
    if (!bar || !bar->InitWithSize(shape))
        return nullptr;
    bar->setTouchPriority(-1);
    bar->setTouchMode(kCCTouchesOneByOne);
    bar->setTouchEnabled(true);
    bar->setColor({255, 255, 255});
    bar->setOpacity(255);
    bar->setAnchorPoint(CCPointZero);
    // A tab of its own colour would stand out as a box on a bar the screen colours otherwise.
    bar->normalBackOpacity = 0;
    bar->selectedBackOpacity = 0;
    return bar;
}

void AddLiveTabs(CHorMenuBar* bar, const CLCText* selected, const CLCText* normal,
                 const std::vector<std::pair<int, const char*>>& titles, const std::vector<int>& ids) {
    if (!bar)
        return;
    if (normal)
        bar->normalTextColour = normal->textColor;
    if (selected)
        bar->selectedTextColour = selected->textColor;
    // The table sets the order and ids only selects: a table of 1, 2, 3 with ids {3, 1} gives the
    // tabs 1, 3.
    for (const auto& [id, key] : titles)
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            bar->AddItem(GetRscString(key, ""), id, nullptr);
    bar->Layout();
}

// Items are compared by address, so any pointer may be passed without being dereferenced. A null
// bar skips the loop and gives -1.
int LiveTabIdOf(const CHorMenuBar* bar, const void* item) {
    for (int i = 0; bar && i < bar->GetItemCount(); ++i)
        if (bar->GetItem(i) == item)
            return bar->GetItem(i)->GetId();
    return -1;
}

}  // namespace vqLiveVideoV2
