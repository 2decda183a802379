#include "app/public/vqObjectElements.h"

#include "base/vqJson.h"

std::vector<vqJson*> ObjectElementsOf(vqJson* json, const char* key) {
    std::vector<vqJson*> objects;
    std::vector<vqJsonNode*>* elements = json ? json->getArray(key) : nullptr;
    if (!elements)
        return objects;
    for (vqJsonNode* node : *elements)
        if (node && node->kind == vqJsonNode::kObject)
            objects.push_back(node->getObject());
    return objects;
}
