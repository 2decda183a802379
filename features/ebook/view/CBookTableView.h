#pragma once

#include "engine/core/extensions/CCTableView.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/vqWheelPaging.h"

// A horizontal strip of equally sized cells (the pages of a book) that snaps to whole cells and pages with
// the mouse wheel. Its own data source: it fires 1000 (cell, index) for the owner to fill a cell, 1001
// (cell, index) when it went to an index and 1002 when paging runs past the end. A cell that scrolled out
// comes back for another index with what the owner left in it (its children and user data).
class CBookTableView : public cocos2d::extension::CCTableView,
                       public cocos2d::extension::CCTableViewDataSource,
                       public CVQEvent,
                       public vqWheelPaging {
public:
    enum { kEventFillCell = 1000, kEventShown = 1001, kEventEnd = 1002 };
    static constexpr float kMoveSeconds = 0.3f;

    static CBookTableView* create();
    ~CBookTableView() override;

    bool Init(cocos2d::CCSize viewSize, cocos2d::CCSize cellSize, int count);
    void relocateContainer(bool animated) override;
    int IndexFromOffset(cocos2d::CCPoint offset);
    // The first visible cell.
    int GetCurrentIndex();
    bool IsIndexVisible(int index);
    int GoToIndex(int index, bool animated);
    bool ShowIndex(int index, bool animated);
    void Snap();
    bool PagePrev();
    bool PageNext();
    void TurnByWheel(bool forward) override;
    int GetVisibleCells() const { return m_nVisibleCells; }
    int GetCount() const { return m_nCount; }
    // The owner's content of a shown cell (its user data), or null.
    cocos2d::CCNode* ContentAt(int index);

    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

private:
    CBookTableView() = default;
    void StepMove(float dt);
    void EndMove();

    cocos2d::CCSize m_cellSize;
    int m_nCount = 0;
    int m_nVisibleCells = 1;
    int m_nTargetIndex = -1;
    bool m_bSnapping = false;
};
