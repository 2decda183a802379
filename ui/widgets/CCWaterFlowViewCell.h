#pragma once

#include "engine/core/CCNode.h"

// One cell of a water-flow view: the data source makes it with its content and content size; the view tells
// it which item it shows and where (its column, and its place among that column's items).
class CCWaterFlowViewCell : public cocos2d::CCNode {
public:
    CREATE_FUNC(CCWaterFlowViewCell);
    bool init() override { return CCNode::init(); }

    int getIndex() const { return m_nIndex; }
    void setIndex(int index) { m_nIndex = index; }
    int getRow() const { return m_nRow; }
    void setRow(int row) { m_nRow = row; }
    int getColumn() const { return m_nColumn; }
    void setColumn(int column) { m_nColumn = column; }

private:
    int m_nIndex = -1;
    int m_nRow = -1;
    int m_nColumn = -1;
};
