/*
 * Creates the concrete item behind CHWCBase; it is returned autoreleased, so whoever keeps it must
 * retain it.
 */
#include "features/teaching_resources/edit/CHWCBase.h"

#include "features/teaching_resources/edit/vqHWItemStandIn.h"

CHWCBase* CHWCBase::Create(Editor editor, int itemType) {
    auto* item = new vqHWItemStandIn(editor, itemType);
    item->autorelease();
    return item;
}
