/*
 * Makes autoreleased rows, so a caller that keeps one must retain it.
 */
#include "features/contacts/vqFriendObject.h"

vqFriendObject* vqFriendObject::create(int id, int kind) {
    auto* record = new vqFriendObject();
    record->id = id;
    record->kind = kind;
    record->autorelease();
    return record;
}
