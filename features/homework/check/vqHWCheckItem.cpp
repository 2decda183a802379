/*
 * Makes autoreleased check rows, puts them into a list view and merges flag bits per student.
 */
#include "features/homework/check/vqHWCheckItem.h"

#include "features/homework/common/vqHWItem.h"

vqHWCheckItem* vqHWCheckItem::create(int kind) {
    auto* item = new vqHWCheckItem();
    item->kind = kind;
    item->autorelease();
    return item;
}

vqListViewCellNodeData* vqHWCheckItem::AddToList(CLCListView* list, int rowOrder, int rowGroup, bool cellFlag) {
    if (!list)
        return nullptr;
    // Stored before the row is handed over, so the new cell never holds a row with stale sort
    // values.
    order = rowOrder;
    group = rowGroup;
    return AddObjectToListView(this, list, cellFlag ? 1 : 0);
}

void vqHWCheckItem::AddUserFlag(int uid, int bits) {
    if (uid > 0)
        users.Add(uid, bits);
}
