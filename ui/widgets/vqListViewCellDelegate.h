#pragma once

namespace cocos2d {
class CCNode;
}
class vqListViewCellNodeData;

// Measures list rows and creates their nodes; the screen or control that owns a list implements it.
class vqListViewCellDelegate {
public:
    virtual ~vqListViewCellDelegate() = default;

    // Declared sizes; -1 when not declared.
    virtual float GetCellWidth(vqListViewCellNodeData*) { return -1; }
    virtual float GetCellHeight(vqListViewCellNodeData*) { return -1; }
    // A new autoreleased node for the row, or null.
    virtual cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) = 0;
    virtual int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) = 0;
    virtual float MeasureCell(vqListViewCellNodeData*, cocos2d::CCNode*) { return -1; }
    virtual bool CanReleaseCell(vqListViewCellNodeData*, cocos2d::CCNode*) { return true; }
    // Just before the list drops a created node.
    virtual void OnReleaseCell(vqListViewCellNodeData*, cocos2d::CCNode*) {}
};
