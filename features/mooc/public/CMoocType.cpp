/*
 * Parses a JSON tree of types into nested nodes: readNodes and parseAt call each other one level
 * deeper until kMaxDepth ends the descent.
 */
#include "features/mooc/public/CMoocType.h"

#include "base/vqJson.h"

#include <vector>

CMoocType* CMoocType::create() {
    auto* node = new CMoocType();
    node->autorelease();
    return node;
}

bool CMoocType::ParseJson(vqJson* node) {
    return parseAt(node, 0);
}

bool CMoocType::parseAt(vqJson* node, int depth) {
    if (!node)
        return false;
    type = node->getInt("type", 0);
    name = node->getString("name", "");
    img = node->getString("img", "");
    // A missing size keeps the node's current value.
    w = node->getInt("w", w);
    h = node->getInt("h", h);
    // Tested before the children are read, so a rejected node takes its whole branch with it.
    if (type < 1 || name.empty())
        return false;
    if (depth + 1 < kMaxDepth)
        readNodes(node->getArray("list"), depth + 1, &children);
    return true;
}

void CMoocType::ReadTree(const char* text, cocos2d::CCRetainedList<CMoocType>* out) {
    vqJson tree;
    if (!text || !*text || !tree.parse(text))
        return;
    // Appends to out without clearing it; text that is empty or does not parse leaves it
    // unchanged.
    readNodes(tree.getArray("list"), 0, out);
}

void CMoocType::readNodes(std::vector<vqJsonNode*>* list, int depth,
                          cocos2d::CCRetainedList<CMoocType>* out) {
    for (vqJsonNode* entry : list ? *list : std::vector<vqJsonNode*>{}) {
        vqJson* object = entry && entry->kind == vqJsonNode::kObject ? entry->getObject() : nullptr;
        if (!object)
            continue;
        CMoocType* node = create();
        if (node->parseAt(object, depth))
            out->append(node);
    }
}

// Searches just the given list, not the children, and returns the first match.
CMoocType* CMoocType::Find(const cocos2d::CCRetainedList<CMoocType>& types, int type) {
    for (CMoocType* node : types)
        if (node->type == type)
            return node;
    return nullptr;
}
