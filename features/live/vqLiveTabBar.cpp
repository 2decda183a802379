#include "features/live/vqLiveTabBar.h"

#include "runtime/vqTextTables.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace vqLiveVideoV2 {
CHorMenuBar* CreateLiveTabBar(const CCSize& size, const CLCText* selected, const CLCText* normal, bool opaque,
                              const std::vector<std::pair<int, const char*>>& titles,
                              const std::vector<int>& ids) {
    CHorMenuBarInit shape;
    shape.size = size;
    shape.fontSize = selected ? selected->fontSize : 32;
    CHorMenuBar* bar = CHorMenuBar::create();
    if (normal)
        bar->normalTextColour = normal->textColor;
    if (selected)
        bar->selectedTextColour = selected->textColor;
    if (opaque) {
        bar->normalBackOpacity = 255;
        bar->selectedBackColour = {255, 255, 255};
    } else {
        bar->normalBackOpacity = 0;
        bar->selectedBackOpacity = 0;
    }
    bar->InitWithSize(shape);
    for (const auto& [id, key] : titles)
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            bar->AddItem(GetRscString(key, ""), id, nullptr);
    bar->Layout();
    bar->setTouchEnabled(true);
    return bar;
}

int LiveTabIdOf(const CHorMenuBar* bar, const void* item) {
    for (int i = 0; bar && i < bar->GetItemCount(); ++i)
        if (bar->GetItem(i) == item)
            return bar->GetItem(i)->GetId();
    return -1;
}

}  // namespace vqLiveVideoV2
