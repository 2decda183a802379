#include "ui/scene/vqPickerNode.h"

#include <new>

using namespace cocos2d;

vqPickerObject* vqPickerObject::create(int level, int id, const char* name, int flags) {
    auto* object = new (std::nothrow) vqPickerObject();
    if (!object)
        return nullptr;
    object->level = level;
    object->id = id;
    object->name = name ? name : "";
    object->flags = flags;
    object->autorelease();
    return object;
}

vqPickerNode::~vqPickerNode() {
    RemoveAllChildren();
    CC_SAFE_RELEASE(children);
}

bool vqPickerNode::initNode(int nodeLevel, int nodeId, const char* nodeName, int nodeFlags) {
    level = nodeLevel;
    id = nodeId;
    name = nodeName ? nodeName : "";
    flags = nodeFlags;
    selected = (nodeFlags & kSelected) != 0;
    expanded = (nodeFlags & kExpanded) != 0;
    return true;
}

vqPickerNode* vqPickerNode::CreateNode(int level, int id, const char* name, int flags) {
    return CreateNodeWithImage(level, id, name, nullptr, flags);
}

vqPickerNode* vqPickerNode::CreateNodeWithImage(int level, int id, const char* name, const char* image,
                                                int flags) {
    auto* node = new (std::nothrow) vqPickerNode();
    if (!node)
        return nullptr;
    node->initNode(level, id, name, flags);
    if ((flags & kPicture) && image)
        node->image = image;
    node->autorelease();
    return node;
}

void vqPickerNode::AddChild(vqPickerNode* child) {
    if (!child || child->level != level + 1)
        return;
    if (!children) {
        children = CCArray::create();
        children->retain();
    }
    children->addObject(child);
    child->parent = this;
    ++s_structureChanges;
}

// The children may outlive this node in someone else's hands; they must not point back to it.
void vqPickerNode::RemoveAllChildren() {
    for (unsigned i = 0; i < ChildCount(); ++i)
        ChildAt(i)->parent = nullptr;
    if (children && children->count() > 0) {
        children->removeAllObjects();
        ++s_structureChanges;
    }
}

vqPickerNode* vqPickerNode::ChildAt(unsigned index) const {
    return static_cast<vqPickerNode*>(children->objectAtIndex(index));
}

vqPickerNode* vqPickerNode::Find(int wantedLevel, int wantedId) {
    if (level == wantedLevel && id == wantedId)
        return this;
    if (wantedLevel <= level)
        return nullptr;
    for (unsigned i = 0; i < ChildCount(); ++i) {
        if (vqPickerNode* hit = ChildAt(i)->Find(wantedLevel, wantedId))
            return hit;
    }
    return nullptr;
}
