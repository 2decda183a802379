#pragma once

#include "engine/core/ccTypes.h"

namespace cocos2d {
class CCNode;
}
class CListView;

// What the app page's parts draw alike: the design scale, the separator lines, the star rows and the
// texts they stack in their lists.
namespace vqAppInfoLayout {

float DesignScale();
// A line (236, 236, 236) as wide as the list and max(2, 4 x design scale) high.
cocos2d::CCNode* CreateSeparator(float width);
void AddSeparator(CListView* list);
// Five stars `side` high: the first `lit` in the lit kind, the rest in the other.
cocos2d::CCNode* CreateStars(int lit, int litKind, int otherKind, float side);
// A text row as wide as the list: "@key" is looked up in "RscStrings" only for the page's own texts, a
// user's text is shown as it is. Null for an empty text.
enum class Text { Own, Users };
cocos2d::CCNode* AddText(CListView* list, const char* text, const cocos2d::ccColor3B& color, Text kind);

}  // namespace vqAppInfoLayout
