/*
 * Item editors are made here as autoreleased objects, so a holder must retain them.
 */
#include "features/teaching_resources/edit/vqRscItemEditor.h"

#include "features/teaching_resources/edit/vqHWItemStandIn.h"

vqRscItemEditor* vqRscItemEditor::Create(Editor editor, int itemType) {
    auto* item = new vqHWItemStandIn(editor, itemType);
    item->autorelease();
    return item;
}
