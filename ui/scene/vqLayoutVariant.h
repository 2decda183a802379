#pragma once

#include <string>

namespace cocos2d {
class CCNode;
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

enum class vqOrientation { Portrait, Landscape };

// The file a screen that loads its layout without variants shows for path: in a landscape application the
// variant of the window's aspect ratio, else the landscape design "Y9X16.json" (1920 x 1080), when that
// file exists; otherwise (and in portrait) path itself.
std::string OrientedLayoutPath(const char* path, vqOrientation orientation);

// The orientation of the design the current screen was laid out from (the window over the layout scales):
// a tree converted at those scales has to come from a design of that orientation to fit the window.
vqOrientation LaidOutOrientation();

// Which layout scales a converted tree takes: those last measured, or those of its own design measured
// against the window (as a screen takes them).
enum class LayoutScales { Current, OfTree };
// The layout file itself, never a variant, converted into a tree of controls at the origin (autoreleased);
// null when it does not load or convert.
cocos2d::CCNode* LoadLayoutControlTree(const char* path, LayoutScales scales = LayoutScales::Current);
