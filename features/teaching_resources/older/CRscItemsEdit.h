#pragma once

#include "features/teaching_resources/older/CRscTemplateEdit.h"

#include "base/vqJson.h"
#include "features/teaching_resources/home/vqRscSavedNode.h"

#include <string>
#include <vector>

class CHWCBase;
class CLCSelectKP;
class CLCSelectKPBase;
class vqJson;

// A template editor whose content is homework items (tests and micro-lectures): the six item kinds from
// the add button, each item's rows in its own group, the filing node and the "item_array" content.
class CRscItemsEdit : public CRscTemplateEdit {
public:
    ~CRscItemsEdit() override;

    // Adds an item of the kind (1 notice to 6 fill-in); false for another kind.
    bool AddItem(int itemType);
    bool OnAddClicked(int id, void* p1, void* p2, void* userData);
    bool OnAddKindChosen(int id, void* p1, void* p2, void* userData);
    const std::vector<CHWCBase*>& GetItems() const { return items; }

protected:
    using CRscTemplateEdit::CRscTemplateEdit;

    void AddRow(cocos2d::CCNode* row, int position);
    bool Listed(cocos2d::CCNode* row) const;
    // The record's title, note, keywords and items.
    void LoadRecord();
    // The textbook picker on the record's node when it is filed below categoryCourse, else on the node
    // remembered under section; retained.
    CLCSelectKP* MakeTextbookPicker(int categoryCourse, const char* section);
    int LastItemGroup() const;
    bool AreAllItemsEmpty() const;
    bool HasEmptyItem() const;
    bool AddItemUploads(CUploadFiles* batch) const;
    // Writes the items with consecutive "priority" into content's "item_array"; answers how many.
    int WriteItems(vqJson* content) const;
    static std::string PlainText(CLCEdit* edit);
    // A picker's node: all levels, -1 for none.
    static vqRscSavedNode::Ids NodeOf(CLCSelectKPBase* picker);
    static bool NoNode(CLCSelectKPBase* picker);
    // The picker's node levels that are 0 or more.
    static void AddNodeFields(vqHttpParams* form, CLCSelectKPBase* picker);
    // The record takes the picker's node.
    void CopyNode(CLCSelectKPBase* picker);

    std::vector<CHWCBase*> items;  // retained, in display order

private:
    // The editor of an item of the type, loaded from item (null: a new one).
    bool MakeItem(int itemType, vqJson* item);
    void OnItemEvent(int event, CHWCBase* item);

    int nextItemOrder = 1;
};
