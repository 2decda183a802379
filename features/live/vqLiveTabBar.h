#pragma once

#include "engine/core/CCGeometry.h"

#include <utility>
#include <vector>

class CHorMenuBar;
class CLCBase;

namespace vqLiveVideoV2 {

// How a lesson screen's tab bar looks: the layout's sample tabs give the font size and the selected and
// normal text colours; an opaque bar has white tabs, a transparent one shows what lies under it.
struct vqLiveTabBarLook {
    const char* selectedSample = nullptr;
    const char* normalSample = nullptr;
    const char* labelName = nullptr;
    bool opaque = true;
};

// A tab bar (retained by the caller as needed) of the given size with the tabs of ids, titled by the text
// keys of the table in table order; a tab id that the table does not name is left out.
CHorMenuBar* CreateLiveTabBar(CLCBase* place, const cocos2d::CCSize& size, const vqLiveTabBarLook& look,
                              const std::vector<std::pair<int, const char*>>& titles,
                              const std::vector<int>& ids);

// The id of a tapped tab of the bar; -1 when the item is none of its tabs.
int LiveTabIdOf(const CHorMenuBar* bar, const void* item);

}  // namespace vqLiveVideoV2
