/*
 * Makes list rows and wraps them in cells for a list view. A row comes back autoreleased; it owns
 * its held object but only borrows its homework, which must outlive the row's use of it.
 */
#include "features/homework/common/vqHWItem.h"

#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

vqListViewCellNodeData* AddObjectToListView(cocos2d::CCObject* object, CLCListView* list, int mark) {
    if (!list)
        return nullptr;
    vqListViewCellNodeData* cell = vqListViewCellNodeData::createWithObject(object);
    cell->SetVisible(mark);
    return list->AppendCell(cell) ? cell : nullptr;
}

vqHWItem* vqHWItem::create(int kind, cocos2d::CCObject* data) {
    auto* item = new vqHWItem();
    item->kind = kind;
    item->homework = data;
    item->autorelease();
    return item;
}

vqHWItem* vqHWItem::createForObject(cocos2d::CCObject* object) {
    vqHWItem* item = create(kObjectRow, nullptr);
    item->SetObject(object);
    return item;
}

vqHWItem::~vqHWItem() {
    CC_SAFE_RELEASE_NULL(object);
}

void vqHWItem::SetObject(cocos2d::CCObject* held) {
    // Retained before the old one is released, so setting the object already held cannot free it
    // in between.
    CC_SAFE_RETAIN(held);
    CC_SAFE_RELEASE(object);
    object = held;
}

bool vqHWItem::AddToList(CLCListView* list, int sortKey, int, bool cellFlag) {
    if (!list)
        return false;
    // The sort keys are set first, so they are in place when the list receives the row.
    index = sortKey;
    subIndex = 0;
    return AddObjectToListView(this, list, cellFlag ? 1 : 0) != nullptr;
}
