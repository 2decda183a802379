#pragma once

#include "runtime/CVQEvent.h"

#include <string>

class CLCBase;
class CLCListView;

namespace vqLiveVideoV2 {

class vqLiveItemInfo;
struct LiveAttachment;

// The sub-lesson directory of a series, shared by the detail screen and the live room: the header with
// the count, then one row per sub-lesson from the template with prices (when per-lesson prices are set)
// or the plain one. The play button of a row with a replay fires 2001 at the handler with the row's index
// as its user data.
void AddSubLiveHeader(CLCListView* list, CLCBase* header, const vqLiveItemInfo& item);
void AddSubLiveRows(CLCListView* list, CLCBase* templateWithPrices, CLCBase* templatePlain,
                    const vqLiveItemInfo& item, cocos2d::CCObject* target, SEL_EventHandler callback);

// One courseware row (autoreleased): the type icon, the cut name, the separator of the last row, the
// download button firing at the handler with the index when downloads are allowed.
CLCBase* MakeCoursewareRow(CLCBase* rowTemplate, const LiveAttachment& file, int index, bool last,
                           bool downloadable, cocos2d::CCObject* target, SEL_EventHandler callback);

// A text of at most maxChars characters, cut with "..", its broken UTF-8 replaced.
std::string CutLiveText(const std::string& text, int maxChars);

}  // namespace vqLiveVideoV2
