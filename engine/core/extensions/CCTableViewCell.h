#pragma once

#include "engine/core/CCNode.h"

namespace cocos2d::extension {

// One row of a table view. The table places it and tells it which index it shows; a cell that
// scrolls out of sight is kept for reuse (CCTableView::dequeueCell).
class CCTableViewCell : public CCNode {
public:
    CREATE_FUNC(CCTableViewCell);
    bool init() override { return CCNode::init(); }

    unsigned int getIdx() const { return m_uIdx; }
    void setIdx(unsigned int idx) { m_uIdx = idx; }
    // Called when the cell leaves the table: it shows no index any more.
    virtual void reset() { m_uIdx = CC_INVALID_INDEX; }

private:
    unsigned int m_uIdx = CC_INVALID_INDEX;
};

}  // namespace cocos2d::extension
