#pragma once

#include <functional>

class vqLiveData;
class vqLiveItemInfo;

namespace cocos2d {
class CCScene;
}

// The first design's lesson screens that its home and cells open: the detail screen (mode 0, or 1 for a
// draft's preview), the live room and the new-lesson screen. Their own work provides them; until then the
// user is told the screen is not there yet.
enum class vqLegacyLiveScreen { Detail, Room, NewLesson };
using vqLegacyLiveScreenFactory =
    std::function<cocos2d::CCScene*(vqLiveData* hub, vqLiveItemInfo* record, int mode)>;

void SetLegacyLiveScreenFactory(vqLegacyLiveScreen screen, vqLegacyLiveScreenFactory factory);
bool HasLegacyLiveScreen(vqLegacyLiveScreen screen);
// The screen in a new scene; null (after telling the user) when there is none.
cocos2d::CCScene* CreateLegacyLiveScreen(vqLegacyLiveScreen screen, vqLiveData* hub, vqLiveItemInfo* record,
                                         int mode);
// Pushes the screen; false (after telling the user) when there is none.
bool PushLegacyLiveScreen(vqLegacyLiveScreen screen, vqLiveData* hub, vqLiveItemInfo* record, int mode);
