#pragma once

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <string>
#include <vector>

// A new autoreleased record filled from the object; null when the object is null or does not parse.
template <class T>
T* CreateRecordFrom(vqJson* json) {
    auto* record = new T();
    if (!record->ParseJson(json)) {
        record->release();
        return nullptr;
    }
    record->autorelease();
    return record;
}

// Calls visit for each element of the array member that is an object; elements of another kind are
// skipped.
template <class Visit>
void ForEachObjectIn(vqJson* json, const char* key, Visit visit) {
    std::vector<vqJsonNode*>* elements = json ? json->getArray(key) : nullptr;
    if (!elements)
        return;
    for (vqJsonNode* node : *elements) {
        if (node && node->kind == vqJsonNode::kObject && node->value.object)
            visit(node->value.object);
    }
}

// The member as text: a text as it stands, a whole number (a phone a spreadsheet kept as a number) as its
// digits; empty for anything else.
inline std::string TextOrNumberOf(vqJson* json, const char* key) {
    vqJsonNode* node = json ? json->findNode(key, false) : nullptr;
    if (node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64))
        return std::to_string(json->getInt64(key, 0));
    return json ? json->getString(key, "") : "";
}
