#pragma once

#include "engine/core/CCGeometry.h"

#include <utility>
#include <vector>

class CHorMenuBar;
class CLCText;

namespace vqLiveVideoV2 {

// The tab texts' size when the layout has no sample tab label.
constexpr float kLiveTabFontSize = 32;

// A white tab bar (autoreleased) of that size whose tab texts have that font size, standing on its lower
// left corner and taking single touches before the screen below it; null when it cannot be made. Its tabs
// show the bar's colour behind their titles.
CHorMenuBar* CreateLiveTabBar(const cocos2d::CCSize& size, float fontSize);

// Adds the tabs of ids to the bar, titled by the text keys of the table in table order (a tab id the table
// does not name is left out), coloured like the layout's sample tab labels (either may be null), and lays
// the bar out.
void AddLiveTabs(CHorMenuBar* bar, const CLCText* selectedSample, const CLCText* normalSample,
                 const std::vector<std::pair<int, const char*>>& titles, const std::vector<int>& ids);

// The id of a tapped tab of the bar; -1 when the item is none of its tabs.
int LiveTabIdOf(const CHorMenuBar* bar, const void* item);

}  // namespace vqLiveVideoV2
