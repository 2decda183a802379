#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <functional>

class CLCVideo;
class CListView;
class vqJson;

// One homework item of a question kind while it is edited: its rows in the editor's list share the
// item's order as their major layout order. The item reports its buttons to the kind through `event`
// (1000 delete, 1001 up, 1002 down, 1003 insert before, 1004 and 1005 blank updates of fill-in items).
// The homework item editors put their own kinds here through `Factory()`; until then every item is a
// stand-in that keeps the item's stored content as it came.
class vqRscEditItem : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event {
        kEventRemove = 1000,
        kEventMoveUp = 1001,
        kEventMoveDown = 1002,
        kEventInsertBefore = 1003,
        kEventBlankChanged = 1004,
        kEventBlanksReset = 1005,
    };
    enum ItemType { kNotice = 1, kUpload = 2, kJudge = 3, kSelect = 4, kMultiSelect = 5, kFill = 6 };

    using Maker = std::function<vqRscEditItem*(int itemType)>;
    // Makes an autoreleased item editor of the type (1 to 6), null for other types.
    static Maker& Factory();
    static vqRscEditItem* Make(int itemType);

    // Builds the item's rows at the order and loads the item's JSON when given.
    virtual bool Init(CListView* owner, int order, vqJson* json) = 0;
    // Every content part of the item is empty.
    virtual bool IsEmpty() = 0;
    virtual bool AddUploads(cocos2d::CCObject* batch) = 0;
    // Writes the item into the object; false when it has nothing to keep.
    virtual bool WriteJson(vqJson* object) = 0;
    virtual void SetOrder(int newOrder) = 0;
    virtual void Show(bool shown) = 0;
    // The item's video, when it holds one that is not empty.
    virtual CLCVideo* GetVideoControl() { return nullptr; }
    // A fill-in item's blanks follow its text again.
    virtual void UpdateBlanks(bool /*fromText*/) {}
    // The text of a notice item becomes the prompt.
    virtual void SetPromptText(const char* /*text*/) {}

    int GetOrder() const { return order; }

    int itemType = 0;
    int subType = 0;
    int contentMask = 0;

protected:
    int order = 0;
};
