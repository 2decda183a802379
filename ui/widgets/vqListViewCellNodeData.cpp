#include "ui/widgets/vqListViewCellNodeData.h"

#include "base/vqJson.h"

#include <cstdlib>

using namespace cocos2d;

namespace {

vqListViewCellNodeData* Autoreleased(vqListViewCellNodeData* data) {
    data->autorelease();
    return data;
}

}  // namespace

vqListViewCellNodeData* vqListViewCellNodeData::createWithId(int64_t id) {
    auto* data = new vqListViewCellNodeData();
    data->m_nKind = kId;
    data->m_value.id = id;
    return Autoreleased(data);
}

vqListViewCellNodeData* vqListViewCellNodeData::createEmpty() {
    auto* data = new vqListViewCellNodeData();
    data->m_nKind = kBuffer;
    return Autoreleased(data);
}

vqListViewCellNodeData* vqListViewCellNodeData::createWithJson(vqJson* value) {
    auto* data = new vqListViewCellNodeData();
    if (value) {
        if (vqJson* copy = value->clone()) {
            data->m_nKind = kJson;
            data->m_value.pointer = copy;
        }
    }
    return Autoreleased(data);
}

vqListViewCellNodeData* vqListViewCellNodeData::createWithNode(CCNode* node) {
    auto* data = new vqListViewCellNodeData();
    data->SetNode(node);
    return Autoreleased(data);
}

vqListViewCellNodeData* vqListViewCellNodeData::createWithObject(CCObject* object) {
    return Autoreleased(new vqListViewCellNodeData(object));
}

vqListViewCellNodeData::vqListViewCellNodeData(CCObject* object) {
    m_nKind = kObject;
    m_value.pointer = object;
    if (object)
        object->retain();
}

vqListViewCellNodeData::~vqListViewCellNodeData() {
    // Not virtual here: a derived row is already gone.
    vqListViewCellNodeData::Clear();
}

void vqListViewCellNodeData::SetNode(CCNode* node) {
    Clear();
    m_nKind = kNode;
    m_value.pointer = node;
    if (node)
        node->retain();
}

void vqListViewCellNodeData::Clear() {
    switch (m_nKind) {
        case kBuffer:
            std::free(m_value.pointer);
            break;
        case kJson:
            delete static_cast<vqJson*>(m_value.pointer);
            break;
        case kNode:
        case kObject:
            if (m_value.pointer)
                static_cast<CCObject*>(m_value.pointer)->release();
            break;
        default:
            break;
    }
    m_value.id = 0;
    m_nKind = kNone;
}

int64_t vqListViewCellNodeData::GetId() {
    return m_nKind == kId ? m_value.id : 0;
}

void* vqListViewCellNodeData::GetBuffer() {
    return m_nKind == kBuffer ? m_value.pointer : nullptr;
}

vqJson* vqListViewCellNodeData::GetJson() {
    return m_nKind == kJson ? static_cast<vqJson*>(m_value.pointer) : nullptr;
}

CCObject* vqListViewCellNodeData::GetObject() {
    return m_nKind == kObject ? static_cast<CCObject*>(m_value.pointer) : nullptr;
}

CCNode* vqListViewCellNodeData::GetNode() {
    return m_nKind == kNode ? static_cast<CCNode*>(m_value.pointer) : nullptr;
}

CCNode** vqListViewCellNodeData::GetNodeRef() {
    return m_nKind == kNode ? reinterpret_cast<CCNode**>(&m_value.pointer) : nullptr;
}

bool vqListViewCellNodeData::IsVisible() {
    if (!m_nVisible)
        return false;
    if (m_nKind == kNode) {
        CCNode* node = GetNode();
        return node && (node->isVisible() || m_bKeepsPlace);
    }
    return true;
}
