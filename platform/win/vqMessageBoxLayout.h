#pragma once

#include <functional>
#include <string>
#include <vector>

// What a native message box shows, read from the JSON text a feature or a page describes it with:
// {"title", "msg", "icon", "bEdit", "bPercent", "btns": [{"id", "text"}]}. Page texts are bounded here,
// so no text, button count or icon number a page sends can make the box unusable.
struct vqMessageBoxDescription {
    struct Button {
        int id = -1;
        std::string text;
    };
    static constexpr size_t kMaxTitleBytes = 512;
    static constexpr size_t kMaxMessageBytes = 8192;
    static constexpr size_t kMaxButtonBytes = 256;
    static constexpr size_t kMaxButtons = 8;

    std::string title;
    std::string message;
    bool hasMessage = false;
    int icon = -1;
    bool edit = false;
    bool percent = false;
    bool hasButtons = false;
    std::vector<Button> buttons;

    // False for a text that is no JSON object.
    static bool Parse(const std::string& json, vqMessageBoxDescription* out);
};

// Where everything of a message box stands, in pixels of the box counted from its top left.
struct vqMessageBoxLayout {
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
        bool operator==(const Rect&) const = default;
    };
    static constexpr int kMaxWidth = 560;
    static constexpr int kMinWidth = 240;
    // The message area's height without a measured text, and the tallest a text may make it.
    static constexpr int kIconMessageHeight = 72;
    static constexpr int kMaxMessageHeight = 640;
    static constexpr int kMessageFontPixels = 28;
    static constexpr int kTitleFontPixels = 32;

    // The height of the text wrapped at that width, in the message font.
    using Measure = std::function<int(const std::string& text, int width)>;
    // The box over a main window of that width.
    static vqMessageBoxLayout Lay(const vqMessageBoxDescription& description, int mainWidth,
                                  const Measure& measure);

    int width = 0;
    int height = 0;
    Rect title, message, icon, edit, editControl, progress, buttons;
    bool hasTitle = false, hasMessage = false, hasIcon = false, hasEdit = false, hasProgress = false;
    int buttonCount = 0;

    // Button `index` of the row; the rectangles of neighbours share their dividing line.
    Rect ButtonRect(int index) const;
    // The button under the point, -1 for none.
    int ButtonAt(int x, int y) const;
};
