#pragma once

#include "ui/scene/CMultiContentEdit.h"

class CListView;
class vqJson;

// The content editor of one talent-show or campaign work: the item the common editor made, with its item
// menu (fold, edit, delete, move), in a list the owner shows.
class vqNewArtShowContentEdit : public CMultiContentEdit {
public:
    static constexpr int kPictureValue = 9;
    static constexpr int kDocumentKind = 16;

    static vqNewArtShowContentEdit* create();
    // Binds the editor to list under the group key and adds the item of content (a picture list stays one
    // item); flags go to the item flow. True.
    bool loadContent(CListView* list, int groupKey, const vqJson* content, int flags);
    // The saved members of the editor's first item for a post; false when an item fails to save itself.
    bool SaveWorkContent(vqJson* out);
};
