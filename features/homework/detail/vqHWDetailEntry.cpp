/*
 * Holds the homework, student and items of one section for as long as the entry lives. The setters
 * swap references, AddItem collects them, and the destructor returns them all.
 */
#include "features/homework/detail/vqHWDetailEntry.h"

#include "engine/core/ccMacros.h"

#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"

vqHWDetailEntry* vqHWDetailEntry::create(vqHomework* homework, int kind, int number) {
    // The constructor and destructor use the homework unchecked and rely on this test.
    if (!homework)
        return nullptr;
    auto* entry = new vqHWDetailEntry(homework, kind, number);
    entry->autorelease();
    return entry;
}

vqHWDetailEntry::vqHWDetailEntry(vqHomework* homework, int kind, int number)
    : homework(homework), kind(kind), number(number) {
    homework->retain();
}

vqHWDetailEntry::~vqHWDetailEntry() {
    homework->release();
    CC_SAFE_RELEASE(student);
    CC_SAFE_RELEASE(subItem);
    for (vqFlipClassItem* item : items)
        item->release();
}

void vqHWDetailEntry::SetStudent(vqStudentInfo* info) {
    // Retain comes before release, so passing the student already held does not destroy it.
    CC_SAFE_RETAIN(info);
    CC_SAFE_RELEASE(student);
    student = info;
}

void vqHWDetailEntry::SetSubItem(vqFlipClassItem* item) {
    CC_SAFE_RETAIN(item);
    CC_SAFE_RELEASE(subItem);
    subItem = item;
}

void vqHWDetailEntry::AddItem(vqFlipClassItem* item) {
    // Nulls never get into the list, so loops over it need no check of their own.
    if (!item)
        return;
    item->retain();
    items.push_back(item);
}
