/*
 * Collects line and polyline records in an array and draws them on each draw call of a fully
 * transparent layer. The array is made in init, so nodes have to come from create before anything
 * is added. Added records stay until the node is destroyed or its array is changed from outside.
 */
#include "features/teachtool/board/objects/CTTDrawNode.h"

#include "engine/core/CCArray.h"
#include "features/teachtool/board/objects/CTTDrawInfoBase.h"

CTTDrawNode* CTTDrawNode::create() {
    CTTDrawNode* node = new CTTDrawNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CTTDrawNode::~CTTDrawNode() {
    // Still null when the base init failed and create deletes the node.
    if (primitives != nullptr) {
        primitives->release();
    }
}

bool CTTDrawNode::init() {
    if (!cocos2d::CCLayerColor::initWithColor(cocos2d::ccColor4B{0, 0, 0, 0})) {
        return false;
    }
    primitives = cocos2d::CCArray::create();
    // CCArray::create returns an autoreleased array, which would be gone after the pool drains
    // without this reference.
    primitives->retain();
    return true;
}

void CTTDrawNode::draw() {
    DrawPrimitives(primitives);
    cocos2d::CCLayerColor::draw();
}

bool CTTDrawNode::AddLine(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to, cocos2d::ccColor3B color,
                          float width, bool dashed, uint8_t alpha) {
    CTTDrawLineInfo* line = CTTDrawLineInfo::Make(from, to, color, width, dashed, alpha);
    if (line == nullptr) {
        return false;
    }
    primitives->addObject(line);
    return true;
}

bool CTTDrawNode::AddPolygon(const std::vector<cocos2d::CCPoint>& points, cocos2d::ccColor3B color,
                             float width, bool dashed, uint8_t alpha) {
    if (points.size() < 2) {
        return false;
    }
    CTTDrawPolygonInfo* polygon = CTTDrawPolygonInfo::create();
    // The result can be ignored: an unfilled outline fails when empty, which the size check has
    // ruled out.
    polygon->Set(width, points, color, dashed, alpha, false, false, color);
    primitives->addObject(polygon);
    return true;
}
