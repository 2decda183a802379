/*
 * Shows a question item as a single title row while carrying its JSON through an edit unchanged
 * apart from the type fields. Init takes a private copy of the item and builds the row, Show puts
 * the row into the list or takes it out, and WriteJson merges the copy into the caller's object.
 */
#include "features/teaching_resources/older/edit/vqRscStandInItem.h"

#include "base/vqJson.h"
#include "features/teaching_resources/show/HWItemTitle.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr float kFontSize = 30;
constexpr ccColor3B kTitleColour = {33, 33, 33};

}  // namespace

vqRscStandInItem* vqRscStandInItem::create(int itemType) {
    auto* item = new vqRscStandInItem();
    item->itemType = itemType;
    item->autorelease();
    return item;
}

vqRscStandInItem::~vqRscStandInItem() {
    CC_SAFE_RELEASE(row);
}

bool vqRscStandInItem::Init(CListView* list, int newOrder, vqJson* json) {
    owner = list;
    if (json)
        stored.reset(json->clone());
    row = CLCText::create();
    if (!row || !owner)
        return false;
    // This reference keeps the row alive while it is out of the list, so Show can add it again.
    row->retain();
    std::string title;
    HWItemTitle(title, itemType, subType, false);
    row->InitText(title.c_str(), kFontSize * GetScreenStateServices().GetDesignScale(), 0, kTitleColour,
                  owner->getViewSize().width);
    SetOrder(newOrder);
    return true;
}

bool vqRscStandInItem::IsEmpty() {
    return !stored;
}

// There are no files to queue, so this succeeds without touching the batch.
bool vqRscStandInItem::AddUploads(CCObject*) {
    return true;
}

bool vqRscStandInItem::WriteJson(vqJson* object) {
    if (!stored || !object)
        return false;
    // The nodes are moved out of a second clone, so the stored item stays whole and can be written
    // again after a failed save.
    vqJson* copy = stored->clone();
    object->moveNodesFrom(nullptr, copy);
    delete copy;
    object->setInt("item_type", itemType);
    // A sub type of 0 is not written, which leaves whatever the stored item holds.
    if (subType != 0)
        object->setInt("sub_type", subType);
    return true;
}

void vqRscStandInItem::SetOrder(int newOrder) {
    order = newOrder;
    if (row)
        row->SetLayoutOrder(order, 0, 0);
}

void vqRscStandInItem::Show(bool shown) {
    if (!owner || !row)
        return;
    // Looking the row up first makes repeated calls harmless: a second Show(true) does not add it
    // twice.
    const bool listed = owner->GetNodeIndex(row) >= 0;
    if (shown && !listed) {
        row->Build();
        owner->AddNode(row);
    } else if (!shown && listed) {
        owner->RemoveNode(row);
    }
}
