#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;

// The lesson screens that the cards and the home open: the detail screen (mode 0, or 1 for a draft's
// preview), the live room, the new-lesson screen and the series purchase screen. Their own work provides
// them; until then the user is told the screen is not there yet.
enum class vqLiveScreen { Detail, Room, NewLesson, SeriesPurchase };
using vqLiveScreenFactory =
    std::function<cocos2d::CCScene*(vqLiveData* hub, vqLiveItemInfo* record, int mode)>;

void SetLiveScreenFactory(vqLiveScreen screen, vqLiveScreenFactory factory);
bool HasLiveScreen(vqLiveScreen screen);
// The screen in a new scene; null (after telling the user) when there is none.
cocos2d::CCScene* CreateLiveScreen(vqLiveScreen screen, vqLiveData* hub, vqLiveItemInfo* record, int mode);
// Pushes the screen; false (after telling the user) when there is none.
bool PushLiveScreen(vqLiveScreen screen, vqLiveData* hub, vqLiveItemInfo* record, int mode);

}  // namespace vqLiveVideoV2
