#pragma once

#include "engine/core/extensions/CCTableView.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/vqWheelPaging.h"

#include <cstdint>

// A horizontal pager: every table cell is one page as wide as the view, made by the subclass. It snaps
// to whole pages, turns a page on a quick swipe, lets a page be zoomed and panned, and reports:
// 0 a page became current (data PageItem, sender the page number), 1 a tap on an unzoomed page, 2 a
// double tap.
class CPageTableView : public cocos2d::extension::CCTableView,
                       public cocos2d::extension::CCTableViewDataSource,
                       public CVQEvent,
                       public vqWheelPaging {
public:
    enum { kEventPageChanged = 0, kEventTap = 1, kEventDoubleTap = 2 };

    ~CPageTableView() override;

    void relocateContainer(bool animated) override;
    virtual bool InitWithViewSize(cocos2d::CCSize size);
    virtual int NumberOfPages() { return 0; }
    virtual bool NextPage();
    virtual bool PreviousPage();
    virtual void ZoomBy(float /*factor*/) {}
    virtual cocos2d::CCSize PageSize(cocos2d::CCNode* page) { return page->getContentSize(); }
    virtual void SetPageSize(cocos2d::CCNode* page, const cocos2d::CCSize& size) { page->setContentSize(size); }
    virtual float PageZoom(cocos2d::CCNode* /*page*/) { return 1.0f; }
    virtual void SetPageZoom(cocos2d::CCNode* /*page*/, float /*zoom*/) {}
    virtual void* PageItem(cocos2d::CCNode* /*page*/, int page);
    virtual cocos2d::CCNode* CreatePageNode(int /*page*/) { return nullptr; }

    // False, changing nothing, for a page outside the pages.
    bool ScrollToPage(int page, bool animated);
    int GetCurrentPage() const { return m_nCurrentPage; }
    // The page node of a shown page, or null.
    cocos2d::CCNode* PageNodeAt(int page);
    // A page reports that its zoom changed; delta is a horizontal pan the pager takes over (set to 0).
    void OnZoomDid(cocos2d::CCNode* page, float* delta);
    void TurnByWheel(bool forward) override;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

protected:
    void SnapToPage();

private:
    float PageStart(int page);
    void ScrollOffsetTo(float x);
    void EndTouch(bool dragged, const cocos2d::CCPoint& end, int touches);

    cocos2d::CCPoint m_startPoint;
    int64_t m_nLastTouchTime = 0;
    bool m_bMoved = false;
    int m_nCurrentPage = 0;
    int64_t m_nLastZoomTime = 0;
    int m_nTouches = 0;
};

// A zoomable page (1 to 3 times) that reports its zoom to its pager.
class CImageCell : public cocos2d::extension::CCScrollView, public cocos2d::extension::CCScrollViewDelegate {
public:
    static CImageCell* create(CPageTableView* pager, cocos2d::CCSize size);
    void scrollViewDidScroll(cocos2d::extension::CCScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) override;

private:
    CPageTableView* m_pPager = nullptr;  // not retained: the pager holds the page
};
