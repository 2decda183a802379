#pragma once

#include "engine/core/ccTypes.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <vector>

class CListViewCellInfo;
class vqListViewCellDelegate;
class vqListViewCellNodeData;

namespace cocos2d {
class CCSprite;
}

// The scroll view of every list: its scroll offset goes through the engine's own handling.
class vqScrollView : public cocos2d::extension::CCScrollView {
public:
    void setContentOffset(cocos2d::CCPoint offset, bool animated = false) override;
};

// Moves a view back (towards the top or the left end) or forward by a fraction of its size, animated:
// 0.9 for the page keys, 0.1 for the arrow keys.
void ScrollViewBack(vqScrollView* view, float fraction);
void ScrollViewForward(vqScrollView* view, float fraction);

// A virtualised list: one small cell per row, whose node exists only while the row is in view (plus the
// rows waiting for the batched release, at most one pass every 2 seconds). Rows are measured lazily as
// the view reaches them, and pulling past either end reports paging requests to the owner.
//
// Events on the list: 41 row tapped (node, CCPoint* location), 42 empty area tapped, 43 touch refused,
// 44 "ShowPrev", 45 "ShowNext", 46 double tap, 47/48 before and after a reload (list), 49 scroll action
// (list, action). On the owner: 4001 row tap (node, owner), 4002-4004 touch began/moved/ended on a row
// (node, touch), 4100 visible range changed (list, first visible index).
class CListView : public vqScrollView, public CVQEvent {
public:
    enum {
        kRowTapped = 41, kEmptyTapped, kTouchRefused, kShowPrev, kShowNext, kDoubleTap, kBeforeReload,
        kAfterReload, kScrollAction,
    };
    enum { kOwnerTap = 4001, kOwnerTouchBegan, kOwnerTouchMoved, kOwnerTouchEnded, kOwnerRangeChanged = 4100 };
    static constexpr int kUnloadIntervalSeconds = 2;
    static constexpr int kHiddenBeforeTexturePurge = 30;
    static constexpr int64_t kDoubleTapMs = 300;
    static constexpr float kTapSlopInch = 0.0875f;

    CREATE_FUNC(CListView);
    CListView();
    ~CListView() override;

    virtual bool NotifyOwnerTap(cocos2d::CCNode* node);
    virtual bool NotifyOwnerTouch(cocos2d::CCNode* node, cocos2d::CCTouch* touch, int phase);
    // Derived lists answer true to suppress events 42 and 43.
    virtual bool IgnoreUnclaimedTouch() { return false; }
    // direction: 1 vertical, else horizontal; spacing -1 keeps the default.
    virtual bool InitWithViewSize(cocos2d::CCSize viewSize, int direction, float spacing);
    virtual void Reload();
    // Reload keeping the distance from the top, then moving on by a twentieth of the view.
    virtual void ReloadKeepPosition();
    virtual bool AddCell(vqListViewCellNodeData* data, int group = -1);
    virtual bool AddNode(cocos2d::CCNode* node, int group = -1);
    virtual bool RemoveCell(vqListViewCellNodeData* data);
    virtual bool RemoveNode(cocos2d::CCNode* node);
    virtual void EnsureIndexVisible(int index);
    virtual void EnsureCellVisible(vqListViewCellNodeData* data);
    virtual bool InsertCell(int index, vqListViewCellNodeData* data, int group);
    virtual void UpdateCellSize(vqListViewCellNodeData* data);
    virtual bool RemoveAllCells();
    virtual void ScrollToBeginning(bool animated);
    virtual void ScrollToEnd(bool animated);
    virtual CListViewCellInfo* CellAtPoint(cocos2d::CCPoint location);
    virtual CListViewCellInfo* CellAtTouch(cocos2d::CCTouch* touch);

    void EnableShowPrev(bool on);
    void EnableShowNext(bool on);
    void CheckShowNext(float dt);
    cocos2d::CCNode* GetNodeAt(int index);
    int GetNodeIndex(const void* node);
    int GetCellDataIndex(const void* data);
    void MeasureAllFrom(int index);

    void SetDelegate(vqListViewCellDelegate* delegate) { m_pDelegate = delegate; }
    vqListViewCellDelegate* GetDelegate() const { return m_pDelegate; }
    // The owning control's event object, which gets the owner notifications (not retained).
    void SetOwner(CVQEvent* owner) { m_pOwner = owner; }
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetLastVisible() const { return m_nLastVisible; }
    int GetMeasuredCount() const { return m_nMeasured; }
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    int GetUnloadQueueLength() const { return static_cast<int>(m_unload.size()); }
    CListViewCellInfo* GetLayoutCell(int index) const;
    // Whether the row left the view and waits for the next release pass.
    bool IsWaitingForRelease(const CListViewCellInfo* cell) const;

    void setContentSize(const cocos2d::CCSize& size) override;
    cocos2d::CCPoint minContainerOffset() override;
    cocos2d::CCPoint maxContainerOffset() override;
    void setContentOffset(cocos2d::CCPoint offset, bool animated = false) override;
    void visit() override;
    void registerWithTouchDispatcher() override;
    void onScrollViewDidAction(int action) override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Row placement and look (vertical lists).
    int alignment = 1;
    float margin = 0;
    float spacing = 1;
    float topMargin = 0;
    bool centreWhenShort = false;
    cocos2d::ccColor3B rowColor{255, 255, 255};
    cocos2d::GLubyte rowOpacity = 0;
    bool swallowTouches = false;
    bool claimAllTouches = false;
    bool tapsDisabled = false;
    bool measureAll = false;

private:
    bool IsVertical() const { return m_nDirection == 1; }
    int LayoutIndexOf(const CListViewCellInfo* cell) const;
    int LayoutIndexOfData(const vqListViewCellNodeData* data) const;
    CListViewCellInfo* CellOfData(const vqListViewCellNodeData* data) const;
    // Lays out rows from .. to-1 after row from-1 (or from the top).
    void LayoutRangeY(int from, int to);
    void EnsureMeasured(int index);
    bool UpdateContentSize(float extra);
    void UpdateVisibleY();
    void ComputeRangeY(float top);
    int FindFirstVisibleY(float top);
    int FindLastVisibleY(float bottom);
    float TopEdgeOfView();
    void ShowCell(CListViewCellInfo* cell);
    void HideCell(CListViewCellInfo* cell);
    void UnloadPending();
    void SetContainerPositionClamped(cocos2d::CCPoint position);
    cocos2d::CCSprite* CreateWaitingSpinner();
    void PlaceTopSpinner();
    void PlaceBottomSpinner();
    bool SpinnerBottomInView();
    void CheckPagingAtTouchEnd();
    bool TouchBeganCheck(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    bool PassedTapSlop(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to) const;
    void RemoveCellAt(size_t arrayIndex);

    std::vector<CListViewCellInfo*> m_cells;  // retained, in row order
    std::vector<CListViewCellInfo*> m_layout;
    std::vector<CListViewCellInfo*> m_unload;
    int m_nDirection = 1;
    bool m_bReloadEnabled = true;
    float m_fDesignScale = 1;
    cocos2d::CCPoint m_lastBeganLocation;
    int64_t m_lastBeganMs = 0;
    cocos2d::CCSprite* m_pTopSpinner = nullptr;
    cocos2d::CCSprite* m_pBottomSpinner = nullptr;
    bool m_bMoved = false;
    cocos2d::CCPoint m_touchLocation;
    bool m_bIgnoreThisTouch = false;
    bool m_bReloading = false;
    bool m_bClampPositioning = false;
    bool m_bUpdating = false;
    bool m_bNextPending = false;
    bool m_bKeepPosition = false;
    CListViewCellInfo* m_pPressedCell = nullptr;
    bool m_bOwnerNotified = false;
    CVQEvent* m_pOwner = nullptr;
    int m_nHiddenCount = 0;
    int m_nFirstVisible = -1;
    int m_nLastVisible = -1;
    int m_nMeasured = -1;
    vqListViewCellDelegate* m_pDelegate = nullptr;
    int64_t m_lastUnloadSeconds = 0;
};
