/*
 * Makes autoreleased statistics rows and puts them into a list view.
 */
#include "features/homework/check/vqHWTopicItem.h"

#include "features/homework/common/vqHWItem.h"

vqHWTopicItem* vqHWTopicItem::create(int kind) {
    auto* item = new vqHWTopicItem();
    item->kind = kind;
    item->autorelease();
    return item;
}

// Group comes before order here, the reverse of vqHWCheckItem::AddToList; both are ints, so
// swapped arguments still compile.
vqListViewCellNodeData* vqHWTopicItem::AddToList(CLCListView* list, int rowGroup, int rowOrder) {
    if (!list)
        return nullptr;
    group = rowGroup;
    order = rowOrder;
    return AddObjectToListView(this, list, 1);
}
