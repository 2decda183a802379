#pragma once

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include "features/foreignteacher/records/vqForeignTeacherText.h"

#include <string>
#include <vector>

// What every foreign-teacher record reader shares.
namespace vqForeignTeacherObjects {

// A record read from the object, autoreleased; null for a null object.
template <class Record>
Record* Create(vqJson* json) {
    if (json == nullptr) {
        return nullptr;
    }
    auto* record = new Record();
    record->InitWithJson(json);
    record->autorelease();
    return record;
}

// Calls visit for every object element of the array member (other elements are skipped).
template <class Visit>
void ForEachObject(vqJson* json, const char* key, Visit&& visit) {
    const std::vector<vqJsonNode*>* elements = json != nullptr ? json->getArray(key) : nullptr;
    if (elements == nullptr) {
        return;
    }
    for (const vqJsonNode* element : *elements) {
        if (element->kind == vqJsonNode::kObject && element->value.object != nullptr) {
            visit(element->value.object);
        }
    }
}

// The member's text through TrimText.
inline std::string Trimmed(vqJson* json, const char* key) {
    std::string text = json->getString(key, "");
    TrimText(text);
    return text;
}

}  // namespace vqForeignTeacherObjects
