/*
 * Narrows the multi-item content editor to a single work: loading wraps the content in a one-item
 * "list", and saving takes the first item back out of it.
 */
#include "features/talentshow/public/vqNewArtShowContentEdit.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

vqNewArtShowContentEdit* vqNewArtShowContentEdit::create() {
    auto* editor = new vqNewArtShowContentEdit();
    editor->maxImages = kPictureValue;
    editor->maxDocuments = kDocumentKind;
    editor->appId = 1033;
    editor->autorelease();
    return editor;
}

bool vqNewArtShowContentEdit::loadContent(CListView* list, int groupKey, const vqJson* content, int flags) {
    vqJson wrapped;
    // The list gets a clone, so the caller keeps its content; null content leaves the editor
    // without an item.
    if (content)
        wrapped.appendObjectToArray("list", content->clone(), true);
    flowFlags = flags;
    nextOrder = 0;
    // No insert menus: a work is its one item.
    Init(appId, list, groupKey, &wrapped, 0);
    return true;
}

bool vqNewArtShowContentEdit::SaveWorkContent(vqJson* out) {
    vqJson saved;
    if (!SaveToJson(&saved, true))
        return false;
    std::vector<vqJsonNode*>* list = saved.getArray("list");
    vqJson* item = list && !list->empty() && (*list)[0] ? (*list)[0]->getObject() : nullptr;
    if (!item)
        return false;
    // The item belongs to saved, which ends with this method, so a clone's members are moved to
    // out and its shell is deleted.
    vqJson* copy = item->clone();
    out->moveNodesFrom(nullptr, copy);
    delete copy;
    return true;
}
