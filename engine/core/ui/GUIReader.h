#pragma once

#include <string_view>

namespace cocos2d::ui {

class Widget;

// Builds widget trees from our layout files (JSON):
//
//   {"version": 1, "designSize": [w, h], "root": {widget}}
//   widget: "kind", "name", "tag", "z", "pos", "anchor", "size", "scale", "rotation", "visible",
//           "enabled", "touchable", "color", "opacity", "ignoreSize", kind-specific keys, "children"
//
// Kinds (any letter case): Layout, Label, Button, ImageView, CheckBox, TextField, LoadingBar,
// ScrollView, ListView, Slider; any other kind becomes a plain Widget with its children. Positions
// are in the parent's space, origin bottom-left, y up. Children are built in file order. A key of
// the wrong type is ignored; numbers are kept within sane bounds.
class GUIReader {
public:
    static GUIReader* shareReader();
    static void purge();

    // The tree of the file (resolved and read through the file utilities), autoreleased; null when
    // the file is missing or is not a layout file.
    Widget* widgetFromJsonFile(const char* fileName);
    // The same for layout text already in memory.
    Widget* widgetFromJsonText(std::string_view json);
};

}  // namespace cocos2d::ui
