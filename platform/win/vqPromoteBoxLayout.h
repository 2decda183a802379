#pragma once

#include <string>
#include <vector>

// A promotion described by a page or the ad system: {"position": {"hCenter", "vCenter", "x", "y"},
// "size": {"width", "height"}, "clickClose", "type", "mask", "content", "action", "actions": [{"rect":
// [x, y, width, height], "action"}]}. Texts and the number of areas are bounded here.
struct vqPromoteBoxDescription {
    // An area whose width or height is above 1 is in pixels of the picture; otherwise in fractions of it.
    struct Action {
        std::string action;
        float x = 0, y = 0, width = 1, height = 1;
    };
    static constexpr int kFloating = 0;
    static constexpr int kAttached = 1;
    static constexpr size_t kMaxActions = 64;
    static constexpr size_t kMaxTextBytes = 4096;

    int type = kFloating;
    int x = 0, y = 0;           // 0: centred
    int width = 0, height = 0;  // 0: automatic
    bool clickClose = true;
    std::string mask, content;
    std::vector<Action> actions;

    // False for an empty text or one that is no JSON object.
    static bool Parse(const std::string& json, vqPromoteBoxDescription* out);
};

// Where a promote box stands over its parent's screen rectangle.
struct vqPromoteBoxLayout {
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    static constexpr int kBorder = 20;  // floating boxes: 10 on each side
    static constexpr int kHeightReserve = 450;
    static constexpr int kCloseSize = 150;

    static vqPromoteBoxLayout Place(const vqPromoteBoxDescription& description, const Rect& parent);
    // The area under a point of the picture area (last listed first), -1 for none; the picture's own
    // size places pixel areas.
    static int ActionAt(const std::vector<vqPromoteBoxDescription::Action>& actions, int pictureWidth,
                        int pictureHeight, const Rect& area, int x, int y);

    Rect box;      // on the screen
    Rect content;  // inside the box
    Rect close;    // on the screen; empty for attached boxes
};
