#pragma once

#include <string_view>

namespace cocos2d::ui {
class Widget;
}
class CLCBase;

// The tables that tie layout widget kinds and content type codes to control classes. Each control class
// adds its row when it lands; a kind or code without a row gives no control.
class CLCControlFactory {
public:
    using MakeControl = CLCBase* (*)();
    // Picks the class for a widget (its kind, and for some kinds its name and size).
    using PickForWidget = MakeControl (*)(cocos2d::ui::Widget* widget);

    struct WidgetKind {
        std::string_view description;  // compared case-insensitively, first match wins
        PickForWidget pick;
    };
    // Whether a control is of the entry's class (or derived from it).
    using IsOfClass = bool (*)(const CLCBase* control);

    struct CodeEntry {
        int code;
        MakeControl make;
        IsOfClass isOfClass;
    };

    static MakeControl ForWidget(cocos2d::ui::Widget* widget);
    static MakeControl ForContentCode(int code);
    // The class a copy of the control is made as: its own or a base of it sharing its code; null otherwise.
    static MakeControl ForClone(const CLCBase* control);
};
