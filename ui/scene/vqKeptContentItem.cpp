/*
 * Holds a private clone of an item and merges it into the saved JSON on request.
 */
#include "ui/scene/vqKeptContentItem.h"

#include "base/vqJson.h"

vqKeptContentItem* vqKeptContentItem::create(vqJson* item) {
    if (!item)
        return nullptr;
    auto* control = new vqKeptContentItem();
    control->init();
    control->autorelease();
    control->kept = item->clone();
    return control;
}

vqKeptContentItem::~vqKeptContentItem() {
    delete kept;
}

bool vqKeptContentItem::SaveToJson(vqJson* json, const char*) {
    if (!json || !kept)
        return false;
    // Moving takes the nodes out of their source, so a throwaway clone keeps the item whole for
    // the next save.
    vqJson* copy = kept->clone();
    const bool moved = json->moveNodesFrom(nullptr, copy);
    delete copy;
    return moved;
}
