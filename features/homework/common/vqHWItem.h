#pragma once

#include "engine/core/CCObject.h"

class CLCListView;
class vqListViewCellNodeData;

// Appends a cell holding the object (retained) with the mark as its visible value (0: the row takes no
// place in the list); the cell, or null without a list or when the list takes no cell.
vqListViewCellNodeData* AddObjectToListView(cocos2d::CCObject* object, CLCListView* list, int mark);

// One row of the homework list views. Each view gives the kinds other than a homework row (3) and a row
// holding an object (5), and the marks, its own meaning.
class vqHWItem : public cocos2d::CCObject {
public:
    enum Kind { kHomeworkRow = 3, kObjectRow = 5 };

    // A row of the kind showing data (a homework record or its JSON object), which is not retained.
    static vqHWItem* create(int kind, cocos2d::CCObject* data);
    // A row of kind 5 holding the object retained; the list helpers' name for it is createWithObject.
    static vqHWItem* createForObject(cocos2d::CCObject* object);
    static vqHWItem* createWithObject(cocos2d::CCObject* object) { return createForObject(object); }
    ~vqHWItem() override;

    // Appends a cell holding the row, marked 1 (shown) with the flag and 0 without; the row takes index as
    // its sort key (group) and 0 as its secondary one. False without a list. The list helpers call it
    // AddToListView.
    bool AddToList(CLCListView* list, int index, int reserved, bool flag);
    bool AddToListView(CLCListView* list, int group, int reserved, bool flag) {
        return AddToList(list, group, reserved, flag);
    }
    // Retains the new object and lets the old one go.
    void SetObject(cocos2d::CCObject* held);

    int kind = kHomeworkRow;
    int reserved = 0;
    int classId = 0;
    int height = 0;
    int index = 0;
    int subIndex = 0;
    bool flag = true;
    bool flag2 = false;
    bool changed = false;
    cocos2d::CCObject* homework = nullptr;  // borrowed
    cocos2d::CCObject* object = nullptr;    // retained
};
