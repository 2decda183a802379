#pragma once

#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"

#include <string>

class CLCBase;
class CLCListView;
class vqJson;
class CLCVideo;

namespace cocos2d {
class CCNode;
class CCSprite;
class CCPoint;
}  // namespace cocos2d

namespace vqLiveVideoV2 {

// A room's turning waiting picture, centred at that point of the parent; nothing while it is shown.
void ShowLiveWaitingSprite(cocos2d::CCSprite* sprite, cocos2d::CCNode* parent, const cocos2d::CCPoint& centre,
                           int z);
void HideLiveWaitingSprite(cocos2d::CCSprite* sprite);
// A room's control bar names that quality on "Button_110" and the two others, in the order low, middle,
// high, on the options "Button_112" and "Button_112_0", whose list "Image_111" folds.
void ShowLiveQualityChoice(CLCBase* controlBar, int32_t quality);

// The price labels of a cover: the two extra ones removed, the main one hidden.
void HideFareWidgets(CLCBase* layout);
// Shows the text in the parent's label; when it needs more lines than the label holds, the label grows by
// as much upwards (it moves up by half of it) and the growth is returned, for the parts around it to grow.
float ShowWrappedText(CLCBase* parent, const char* labelName, const std::string& text);
// The same, the block growing with its label, so that a long lesson name wraps inside its block.
void SetGrowingText(CLCBase* block, const char* labelName, const std::string& text);
// A lesson's recording at that width, its picture at most `maxHeight` with the bar, 16:9 until the
// recording's own size is known, reporting to the handler; built, not opened. Null for an address that is
// not a network stream (a path of this computer or another scheme never opens) or a control that fails.
CLCVideo* MakeLiveRecordingPlayer(const std::string& url, float width, float maxHeight,
                                  cocos2d::CCObject* target, SEL_EventHandler handler);
// The control's height grows by that much.
void GrowHeight(CLCBase* control, float grow);

// The parts of an introduction (a content JSON's "list", with their notes) appended to the list for
// reading at that width, in the layout orders (100, position, 0); answers how many controls were appended.
int FillContentList(CLCListView* listView, vqJson* json, float width);

// A blank closing row as wide as the list, so its last row can scroll clear of the bottom edge; an order
// above 0 sorts it as (order, 0, 0).
void AddListSpacer(CLCListView* listView, const cocos2d::ccColor3B& colour, int order);

}  // namespace vqLiveVideoV2
