#pragma once

#include "engine/core/extensions/CCTableView.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/vqWheelPaging.h"

namespace cocos2d {
class CCArray;
}

// The mouse's previous and next steps of a carousel; each answers whether it moved.
class CCoverFlowViewMouseDelegate {
public:
    virtual ~CCoverFlowViewMouseDelegate() = default;
    virtual bool PreviousItem() = 0;
    virtual bool NextItem() = 0;
};

// A horizontal carousel of item nodes, three slots wide: the item in the middle is shown at the full
// size, its neighbours shrink with their distance from it, and with three or more items it is endless
// (1,000 cells, item i mod n). A drag always settles with an item centred. Events (id: data, sender):
// 3001 a cell is filled (CCNode** to its item, which the listener may replace; the view), 3002 an item
// was brought to the middle (the item; the view), 3003 an item was scaled while drawing (the item; a
// float* with its closeness 0..1).
class CCoverFlowView : public cocos2d::extension::CCTableView,
                       public cocos2d::extension::CCTableViewDataSource,
                       public CVQEvent,
                       public CCoverFlowViewMouseDelegate,
                       public vqWheelPaging {
public:
    enum { kEventFillCell = 3001, kEventCentred = 3002, kEventScaled = 3003 };

    static CCoverFlowView* create();
    ~CCoverFlowView() override;

    void relocateContainer(bool animated) override;
    virtual bool InitWithSizes(cocos2d::CCSize viewSize, cocos2d::CCSize fullSize, cocos2d::CCSize smallSize);
    virtual void OnCellTouched(cocos2d::extension::CCTableViewCell* cell);
    // The cell under the middle of the view.
    virtual int CentreIndex();
    virtual cocos2d::CCNode* ItemForCell(int index);
    void visit() override;

    // Items are shown after ReloadItems.
    void AddItem(cocos2d::CCNode* item);
    // The item the carousel starts on (not retained; it is one of the items).
    void SetCurrentItem(cocos2d::CCNode* item) { m_pCurrentItem = item; }
    // Fills the cells again and centres StartIndex.
    void ReloadItems();
    // False unless 1 <= index < cell count - 1.
    bool ScrollToIndex(int index, bool animated);
    int StartIndex();
    int CellCount() const;
    bool PreviousItem() override;
    bool NextItem() override;
    void TurnByWheel(bool forward) override;

    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

private:
    // The item of a cell before any listener's choice; null for an empty cell.
    cocos2d::CCNode* StoredItem(int index) const;
    float MiddleX();

    cocos2d::CCSize m_slotSize;
    cocos2d::CCSize m_fullSize;
    cocos2d::CCSize m_smallSize;
    cocos2d::CCArray* m_pItems = nullptr;
    cocos2d::CCNode* m_pCurrentItem = nullptr;
};
