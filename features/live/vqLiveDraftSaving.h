#pragma once

#include "runtime/vqDialogServices.h"

#include <string>

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;

// A default cover (the resource given, else one of the six drawn at random) copied into the download
// folder as an upload; false when it cannot be copied. Both designs' lessons take it.
bool CopyDefaultLiveCover(const std::string& resource, std::string* copy);

// A lesson without a cover gets a default picture (the resource given, else one of the six drawn at
// random) copied into the download folder as an upload. False when it cannot be copied.
bool GiveDefaultCover(vqLiveItemInfo* record, const std::string& resource = "");

// Saves the lesson as a local draft (a default cover first) and asks whether to open the drafts: button
// 1003 ("@btntxt_Draft") or 1000 answered to target. A draft that cannot be written says so instead;
// false then.
bool SaveLiveDraft(vqLiveData* hub, vqLiveItemInfo* record, cocos2d::CCObject* target,
                   SEL_MsgBoxHandler callback);

// Pops `popped` screens and puts `next` in place of the one under them: how both designs leave a create
// flow.
void ReplaceLiveScreens(cocos2d::CCScene* next, int popped);

// Replaces the screens of the create flow by the lessons the user created (meetings or courses) on that
// tab (0 published, 1 drafts): pops `popped` screens and replaces the one under them. False when the
// home could not be made.
bool ShowCreatedLessons(vqLiveData* hub, bool meetings, int tab, int popped);

}  // namespace vqLiveVideoV2
