#pragma once

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <vector>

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
