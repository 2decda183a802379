#pragma once

#include "engine/core/CCGeometry.h"

#include <utility>
#include <vector>

class CHorMenuBar;
class CLCText;

namespace vqLiveVideoV2 {

// A tab bar (autoreleased) of the given size with the tabs of ids, titled by the text keys of the table in
// table order; a tab id that the table does not name is left out. The layout's sample tab labels give the
// font size and the selected and normal text colours (either may be null); an opaque bar has white tabs, a
// transparent one shows what lies under it.
CHorMenuBar* CreateLiveTabBar(const cocos2d::CCSize& size, const CLCText* selectedSample,
                              const CLCText* normalSample, bool opaque,
                              const std::vector<std::pair<int, const char*>>& titles,
                              const std::vector<int>& ids);

// The id of a tapped tab of the bar; -1 when the item is none of its tabs.
int LiveTabIdOf(const CHorMenuBar* bar, const void* item);

}  // namespace vqLiveVideoV2
