#pragma once

namespace cocos2d {
class CCSize;
namespace ui {
class Widget;
}
}  // namespace cocos2d

// The variant word of a landscape window's aspect ratio ("3X4", "2X3" or "9X16"); null for a window
// that is not wider than tall. Distances are compared in single precision; a tie takes "9X16".
const char* ChooseAspectVariant(const cocos2d::CCSize& frame);

// The layout tree of path, preferring the variant for the window's shape ("Y.json" -> "Y3X4.json"):
// the aspect variant, then the application's shape variant, then the file itself. Null when none loads.
cocos2d::ui::Widget* LoadLayoutWidget(const char* path);
