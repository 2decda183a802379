/*
 * Holds the collected items in a reference-counted record that exists only between the first Add
 * and the next Clear, so a null record means an empty box. The queries read through that pointer,
 * and SendHomeworkBox lends the same record to the composing screen through a global parameter.
 */
#include "features/homework_v1/wrongbook/vqHWHomeworkBox.h"

#include "app/public/vqSessionAttachment.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "runtime/vqGlobalParams.h"

vqHWHomeworkBox::~vqHWHomeworkBox() {
    CC_SAFE_RELEASE(record);
}

vqHWHomeworkBox* vqHWHomeworkBox::OfSession() {
    return GetSessionAttachment<vqHWHomeworkBox>();
}

bool vqHWHomeworkBox::Contains(CHWItemInfo* item) const {
    return record != nullptr && item != nullptr && record->items->containsObject(item);
}

void vqHWHomeworkBox::Add(CHWItemInfo* item) {
    // A second add of the same item changes nothing, so Count never includes it twice.
    if (item == nullptr || Contains(item))
        return;
    if (record == nullptr) {
        record = CSHWInfo::create();
        // create() hands back an autoreleased object; without this retain the record would be
        // freed while the box still points to it.
        record->retain();
    }
    record->items->addObject(item);
}

void vqHWHomeworkBox::Remove(CHWItemInfo* item) {
    if (record != nullptr && item != nullptr)
        record->items->removeObject(item);
}

void vqHWHomeworkBox::Clear() {
    if (record != nullptr)
        record->items->removeAllObjects();
    // Nulling the pointer is what lets the next Add make a new record.
    CC_SAFE_RELEASE_NULL(record);
}

unsigned vqHWHomeworkBox::Count() const {
    return record != nullptr ? record->items->count() : 0;
}

bool SendHomeworkBox() {
    vqHWHomeworkBox* box = vqHWHomeworkBox::OfSession();
    if (box == nullptr || box->Count() == 0)
        return false;
    SetGlobalParam("HomeWorkInfo", box->Record());
    const bool pushed = HWV1Screens::Push(HWV1Screens::Get().composer);
    // Removed whether or not the push worked, so the composing screen has to fetch the record
    // while Push runs.
    RemoveGlobalParam("HomeWorkInfo");
    return pushed;
}
