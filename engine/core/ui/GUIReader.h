#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cocos2d::ui {

class Widget;

// Builds widget trees from our layout files (JSON):
//
//   {"version": 1, "designSize": [w, h], "root": {widget}}
//   widget: "kind", "name", "tag", "z", "pos", "anchor", "size", "scale", "rotation", "visible",
//           "enabled", "touchable", "color", "opacity", "ignoreSize", kind-specific keys, "children"
//
// Kinds (any letter case) and their keys:
//   Layout                 "bgColor", "bgOpacity" (0: none), "bgImage", "bgImageOpacity"
//   Label                  "text", "font", "fontSize", "hAlign", "vAlign" (0-2), "areaSize"
//   Button                 "normal", "pressed", "disabled", "capInsets" ([x, y, w, h]: nine parts),
//                          "title", "titleColor", "titleFontSize", "titleFont"
//   ImageView              "image", "scale9", "capInsets"
//   CheckBox               "bgNormal", "bgPressed", "bgDisabled", "cross", "crossDisabled",
//                          "selected", "label", "labelFontSize"
//   TextField              "text", "placeholder", "font", "fontSize", "password", "maxLength" (0: off)
//   LoadingBar             "texture", "percent"
//   ScrollView, ListView   the Layout keys, "direction" (0 none, 1 vertical, 2 horizontal, 3 both),
//                          "innerSize"
//   Slider                 "bar", "progress", "ball", "ballPressed", "ballDisabled", "percent"
// Any other kind becomes a plain Widget with its children. Names are kept as written ("item&12"
// included). Positions are in the parent's space, origin bottom-left, y up; a child widget's
// position counts from its parent's anchor point. Children are built in file order. The root
// without a size takes "designSize". A key of the wrong type is ignored; numbers are kept within
// sane bounds. Buttons, check boxes, text fields and sliders are touchable unless "touchable" says
// otherwise; other kinds are not.
class GUIReader {
public:
    static GUIReader* shareReader();
    static void purge();

    // Texts, titles and placeholders beginning with "@" name a text of the program's tables: the
    // resolver turns them into what is shown (without one they stay as written).
    using TextResolver = std::function<std::string(const std::string&)>;
    static void setTextResolver(TextResolver resolver);

    // The tree of the file (resolved and read through the file utilities), autoreleased; null when
    // the file is missing or is not a layout file.
    Widget* widgetFromJsonFile(const char* fileName);
    // The same for layout text already in memory.
    Widget* widgetFromJsonText(std::string_view json);
};

}  // namespace cocos2d::ui
