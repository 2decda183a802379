/*
 * Reads a promote box's JSON text into a bounded description, computes from it where the box, its
 * content and its close button stand, and finds the action under a point. Parse fills a local
 * description and hands it over at the end, so a failed parse leaves the caller's object
 * untouched. The placing and hit testing work on the passed numbers alone and touch no window.
 */
#include "platform/win/vqPromoteBoxLayout.h"

#include "base/vqJson.h"
#include "platform/win/vqPlatformLog.h"

#include <algorithm>

namespace {

// A number written as a string is refused, and the value is then left unset.
bool Number(const vqJsonNode* node, float* value) {
    const bool numeric = node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                                  node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble);
    if (numeric)
        *value = node->getFloat();
    return numeric;
}

bool ReadRect(vqJson& entry, vqPromoteBoxDescription::Action* action) {
    std::vector<vqJsonNode*>* rect = entry.getArray("rect");
    if (!rect || rect->size() != 4)
        return false;
    // The four numbers are gathered first, so the action changes only when all of them are usable.
    float values[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!Number((*rect)[i], &values[i]))
            return false;
    }
    action->x = values[0];
    action->y = values[1];
    action->width = values[2];
    action->height = values[3];
    return true;
}

// Where one side of the box starts: centred, or an offset from the parent's near (positive) or far
// (negative) edge.
int Place(int offset, int start, int length, int size) {
    // For a parent side starting at 100 with length 800 and a box of 200, offset 20 gives 120,
    // offset -20 gives 100 + 800 - 20 - 200 = 680, and 0 gives the centred 400.
    if (offset > 0)
        return start + offset;
    if (offset < 0)
        return start + length + offset - size;
    return start + (length - size) / 2;
}

}  // namespace

bool vqPromoteBoxDescription::Parse(const std::string& json, vqPromoteBoxDescription* out) {
    vqJson document;
    if (json.empty() || !document.parse(json.c_str()))
        return false;
    vqPromoteBoxDescription description;
    if (vqJson* position = document.getObject("position", false)) {
        // An offset counts only when centring on its axis is switched off; an offset of 0 still
        // centres the box in Place.
        if (!position->getBool("hCenter", true))
            description.x = position->getInt("x", 0);
        if (!position->getBool("vCenter", true))
            description.y = position->getInt("y", 0);
    }
    description.width = document.getChildInt("size", "width", 0);
    description.height = document.getChildInt("size", "height", 0);
    description.clickClose = document.getBool("clickClose", true);
    // Any type other than kAttached is taken as floating.
    description.type = document.getInt("type", kFloating) == kAttached ? kAttached : kFloating;
    description.mask = CutAtUtf8Boundary(document.getString("mask", ""), kMaxTextBytes);
    description.content = CutAtUtf8Boundary(document.getString("content", ""), kMaxTextBytes);
    // The single action has no rectangle of its own in the text and goes in first. ActionAt
    // searches from the back, so entries of "actions" win over it where they overlap.
    if (document.findNode("action", false))
        description.actions.push_back({CutAtUtf8Boundary(document.getString("action", ""), kMaxTextBytes)});
    std::vector<vqJsonNode*>* actions = document.getArray("actions");
    // The limit counts the actions kept, including the single one above; entries that are no
    // object or have a bad rectangle are skipped and do not use it up.
    for (size_t i = 0; actions && i < actions->size() && description.actions.size() < kMaxActions; ++i) {
        vqJsonNode* node = (*actions)[i];
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        Action action;
        if (!entry || !ReadRect(*entry, &action))
            continue;
        action.action = CutAtUtf8Boundary(entry->getString("action", ""), kMaxTextBytes);
        description.actions.push_back(std::move(action));
    }
    *out = std::move(description);
    return true;
}

vqPromoteBoxLayout vqPromoteBoxLayout::Place(const vqPromoteBoxDescription& description, const Rect& parent) {
    const bool floating = description.type == vqPromoteBoxDescription::kFloating;
    const int border = floating ? kBorder : 0;
    // Without a given size a side is half the parent's shorter side: a 1200 by 800 parent gives
    // 400. The lower bound of 1 keeps the size positive for a tiny or empty parent.
    const int automatic = std::max(1, std::min(parent.width / 2, parent.height / 2));
    const int maxHeight = std::max(1, floating ? parent.height - kHeightReserve : parent.height);
    const int width =
        description.width >= 1 ? std::min(description.width, std::max(1, parent.width)) : automatic;
    const int height = description.height > 0 ? std::min(description.height, maxHeight) : automatic;
    vqPromoteBoxLayout layout;
    layout.box.width = width + border;
    layout.box.height = height + border;
    // The leading :: is needed, since the plain name would find this member function instead of
    // the helper above.
    layout.box.x = ::Place(description.x, parent.x, parent.width, layout.box.width);
    layout.box.y = ::Place(description.y, parent.y, parent.height, layout.box.height);
    // The content is counted from the box's own corner, while the box and the close button use the
    // parent's coordinates.
    layout.content = {border / 2, border / 2, width, height};
    if (floating)
        layout.close = {layout.box.x + (layout.box.width - kCloseSize) / 2, layout.box.y + layout.box.height,
                        kCloseSize, kCloseSize};
    return layout;
}

int vqPromoteBoxLayout::ActionAt(const std::vector<vqPromoteBoxDescription::Action>& actions,
                                 int pictureWidth, int pictureHeight, const Rect& area, int x, int y) {
    // An unknown picture size falls back to the area's, which makes the pixel scale 1.
    const double pictureW = pictureWidth > 0 ? pictureWidth : area.width;
    const double pictureH = pictureHeight > 0 ? pictureHeight : area.height;
    // Going backwards lets the later of two overlapping actions win.
    for (int i = static_cast<int>(actions.size()) - 1; i >= 0; --i) {
        const vqPromoteBoxDescription::Action& action = actions[static_cast<size_t>(i)];
        // A rectangle with a side above 1 is in picture pixels, otherwise in fractions of the
        // area. In an area 400 wide showing an 800 wide picture, a pixel x of 200 and a fraction
        // of 0.25 both land 100 from the left.
        const bool pixels = action.width > 1 || action.height > 1;
        const double scaleX = pixels ? area.width / pictureW : area.width;
        const double scaleY = pixels ? area.height / pictureH : area.height;
        const double left = area.x + action.x * scaleX, right = area.x + (action.x + action.width) * scaleX;
        const double top = area.y + action.y * scaleY, bottom = area.y + (action.y + action.height) * scaleY;
        // Right and bottom edges are excluded, so a point on the border of two neighbours belongs
        // to one of them.
        if (x >= left && x < right && y >= top && y < bottom)
            return i;
    }
    return -1;
}
