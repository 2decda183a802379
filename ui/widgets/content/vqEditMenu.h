#pragma once

#include "engine/core/ui/Widget.h"
#include "ui/widgets/base/vqInsertTargetScene.h"

#include <vector>

class CButtonSelectView;
class CLCBase;

// The menu an editing screen shows for a tapped content control: the control's own entries, then the
// entries every editable control offers (insert before, move, delete, upload) and cancel. Entries are told
// apart by their button's tag.
struct vqEditMenuEntry {
    static constexpr float kSpacing = 40;
    const char* text;
    int id;
    float spacing = kSpacing;
};

// Appends the entries the control's flags allow (events 1007, 1008/1009, 1001, 1002) and cancel (cancelId).
void AppendControlMenuEntries(const CLCBase& control, int cancelId, std::vector<vqEditMenuEntry>* entries);
// The menu in the edit control's colours with a button per entry reporting to the target; not shown yet.
CButtonSelectView* MakeEditMenu(const std::vector<vqEditMenuEntry>& entries, cocos2d::CCObject* target,
                                cocos2d::ui::SEL_TouchEvent selector, CLCBase* owner);
// Fires the control event of a common entry; false for any other id.
bool RunControlMenuEntry(CLCBase* control, int id);
// The tag of the entry a menu button reports as tapped; false for any other touch event.
bool GetTappedMenuEntry(cocos2d::CCObject* sender, int type, int* id);
// The control's screen when the entry id is one of the screen's actions (given in action); else null.
vqInsertTargetScene* GetScreenMenuAction(CLCBase* control, int id, vqInsertTargetScene::Action* action);
// Runs the screen's action of that entry id (without an owner); false when the id is none of them.
bool RunScreenMenuAction(CLCBase* control, int id, cocos2d::CCObject* sender);
// The photo, picture and screen-copy entries of a picture's menu (copy null: none), calling the screen's
// alternative pickers when asked.
void AppendPictureMenuEntries(const char* photo, const char* picture, const char* copy, bool altPickers,
                              std::vector<vqEditMenuEntry>* entries);
// Shows the control's menu: the entries, the common ones and cancel, reporting to the control, which
// becomes the screen's insert target. The screen, or null (nothing shown) when the control has none.
vqInsertTargetScene* ShowControlMenu(CLCBase* control, std::vector<vqEditMenuEntry> entries,
                                     cocos2d::ui::SEL_TouchEvent selector);
