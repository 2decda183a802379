#pragma once

#include "runtime/CVQEvent.h"

#include <vector>

class CBottomListView;
class CEasyScene;
class CLCMultiNodeButton;

// The picture sources' icons.
namespace vqEditSourceIcon {
inline constexpr const char* kPhoto = "images/multicontent/photo.png";
inline constexpr const char* kAlbum = "images/multicontent/pickphoto.png";
inline constexpr const char* kCapture = "images/multicontent/capture.png";
inline constexpr const char* kSystemImages = "images/multicontent/refsysimg.png";
}  // namespace vqEditSourceIcon

// A row of a content edit's pop-up menus, taking touches above the menu's panel (-203): `width` wide, the
// window's width for 0; taps go to the handler.
CLCMultiNodeButton* MakeEditMenuRow(float width, cocos2d::CCObject* target, SEL_EventHandler handler);

// The value of the item a row of buttons reports tapped: its 2001 carries the row and the item's index.
int TappedItemValue(void* row, void* index);

// One source of a content edit's source menu: its icon and the id its tap reports.
struct vqEditSource {
    const char* icon;
    int id;
};

// The bottom menu of the sources an edit offers: a row of source icons above a separator and a row with
// the give-up icon (998). Taps of both rows fire 2001 with the tapped id, and the menu's own close 1001,
// to the handler. Shown, not retained; null when there is no source or it could not be shown.
CBottomListView* ShowEditSourceMenu(const std::vector<vqEditSource>& sources, cocos2d::CCObject* target,
                                    SEL_EventHandler handler);

// The picture sources by id: 1 the camera, 2 the album for `count` pictures, 3 a copy of the screen; each in
// its cropping variant where it has one when `clip` is set. False for any other id.
enum : int { kEditSourcePhoto = 1, kEditSourceAlbum = 2, kEditSourceCapture = 3 };
bool RunPictureSource(CEasyScene* screen, int id, bool clip, int count);
