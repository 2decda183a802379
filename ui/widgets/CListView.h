#pragma once

#include "engine/core/CCSprite.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/CListViewRowOrder.h"
#include "ui/widgets/vqScrollView.h"

#include <cstdint>
#include <unordered_map>

class vqListViewCellDelegate;
class vqListViewCellNodeData;

// The virtualised list: one light cell per row, and nodes only for the rows in view or waiting for release.
// Rows are measured as the list is scrolled to them, nodes of rows that left the view are released in batches
// at most every 2 seconds, and paging requests ("ShowPrev" above the first row, "ShowNext" below the
// last) go to the owner, which fetches the neighbouring page of server data.
//
// Events on the list itself: 41 row tapped (node, CCPoint* location), 42 tap on no row, 43 touch
// refused by the scroll view, 44 ShowPrev, 45 ShowNext, 46 double tap, 47/48 before and after a reload
// (the list), 49 scroll action (the list, the action code). On the owner's event object: 4001 row tap
// (node, owner), 4002-4004 touch began/moved/ended on a row (node, touch), 4100 visible range changed
// (the list, the first visible layout index).
class CListView : public vqScrollView, public CVQEvent {
public:
    enum {
        kRowTapped = 41,
        kEmptyTapped = 42,
        kTouchRefused = 43,
        kShowPrev = 44,
        kShowNext = 45,
        kDoubleTap = 46,
        kBeforeReload = 47,
        kAfterReload = 48,
        kScrollAction = 49,
        kOwnerTap = 4001,
        kOwnerTouchBegan = 4002,
        kOwnerTouchMoved = 4003,
        kOwnerTouchEnded = 4004,
        kOwnerRangeChanged = 4100,
    };
    enum { kDirectionHorizontal = 0, kDirectionVertical = 1 };
    enum { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
    // Two touch-begins closer than this in time and distance make a double tap.
    static constexpr int64_t kDoubleTapMs = 300;
    static constexpr float kTapSlopInch = 0.0875f;
    // Nodes of rows out of view are released at most this often.
    static constexpr int64_t kUnloadIntervalSeconds = 2;
    // Hidden or released rows after which unused textures are dropped.
    static constexpr int kHiddenBeforeTexturePurge = 30;

    static CListView* create();
    CListView();
    ~CListView() override;
    bool init() override;

    virtual bool NotifyOwnerTap(cocos2d::CCNode* node);
    virtual bool NotifyOwnerTouch(cocos2d::CCNode* node, cocos2d::CCTouch* touch, int phase);
    // Derived lists answer true to keep quiet about touches on no row (42, 43).
    virtual bool IgnoreUnclaimedTouch() { return false; }
    // direction: 1 vertical, else horizontal; a negative spacing keeps the default.
    virtual bool InitWithViewSize(cocos2d::CCSize viewSize, int direction, float spacing);
    virtual void Reload();
    // Measures and lays the rows out again; asked by a row's control whose size changed. While the rows are
    // being visited (a control builds in its visit) the list does it once they all were.
    virtual void Relayout(int mode);
    // Reload keeping the distance from the top, then moving on by a twentieth of the view: for
    // owners that appended a page at the end.
    virtual void ReloadKeepPosition();
    virtual bool AddCell(vqListViewCellNodeData* data, int group = -1);
    virtual bool AddNode(cocos2d::CCNode* node, int group = -1);
    virtual bool RemoveCell(vqListViewCellNodeData* data);
    virtual bool RemoveNode(cocos2d::CCNode* node);
    virtual bool RemoveNodesByUserData(void* userData);
    // Removes the rows whose controls carry that key group (and id); true when any was removed.
    bool RemoveCellsOfGroup(int group);
    bool RemoveCellsOfKey(int group, int id);
    virtual void EnsureIndexVisible(int index);
    virtual void EnsureCellVisible(vqListViewCellNodeData* data);
    virtual void EnsureNodeVisible(cocos2d::CCNode* node);
    virtual void ScrollToIndex(int index) { EnsureIndexVisible(index); }
    virtual void CenterCell(vqListViewCellNodeData* data);
    virtual void CenterCellNode(cocos2d::CCNode* node);
    virtual void ScrollCellToTop(vqListViewCellNodeData* data);
    // Rows scrolled to the top rest this far below the view's top edge (for a view running under a bar).
    void SetTopInset(float inset) { m_fTopInset = inset; }
    virtual void ScrollNodeToTop(cocos2d::CCNode* node);
    virtual bool InsertCell(int index, vqListViewCellNodeData* data, int group);
    // For lists fed at their end (a chat): a row added after the last and the first rows dropped are laid
    // out without a reload. The other rows keep their places on screen, and a view that showed the end
    // shows it still.
    bool AppendNodeAtEnd(cocos2d::CCNode* node, int dropFirst = 0);
    void RemoveFirstRows(int count);
    // Measures one row again after its content changed.
    virtual void UpdateCellSize(vqListViewCellNodeData* data);
    // A hidden row keeps its cell, its size and its place among the rows but takes no place in the layout
    // from the next Reload on; many rows are hidden and shown again without being made anew. True when the
    // row was in the list in the other state.
    bool SetCellHidden(vqListViewCellNodeData* data, bool hidden);
    bool IsCellHidden(vqListViewCellNodeData* data);
    void HideAllCells();
    // The same by the row's index among all rows (GetCellAt), for owners that show and hide thousands of rows
    // at a time: only the dense run of flags is touched. The indices hold until GetRowOrderChanges() moves
    // on.
    void SetCellHiddenAt(int index, bool hidden) { m_cells.SetFlagAt(index, hidden); }
    uint64_t GetRowOrderChanges() const { return m_cells.Changes(); }
    virtual bool RemoveAllCells();
    virtual void ScrollToBeginning(bool animated);
    virtual void ScrollToEnd(bool animated);
    virtual void CenterOnNode(cocos2d::CCNode* node);
    virtual void LoadCellOf(vqListViewCellNodeData* data);
    virtual void LoadCellAt(int index);
    virtual void UnloadCellOf(vqListViewCellNodeData* data);
    virtual void UnloadCellAt(int index);
    virtual CListViewCellInfo* CellAtPoint(cocos2d::CCPoint location);
    virtual CListViewCellInfo* CellAtTouch(cocos2d::CCTouch* touch);

    // Paging. A spinner turns from the request for its page until the owner reloads the list or sets
    // its paging again.
    void EnableShowNext(bool on);
    void EnableShowPrev(bool on);
    cocos2d::CCSprite* CreateWaitingSpinner();
    void PlaceTopSpinner();
    void PlaceBottomSpinner();
    void CheckShowNext(float dt);

    // Lays out every row from index on, so the content has its full size.
    void MeasureAllFrom(int index);
    cocos2d::CCNode* GetNodeAt(int index);
    int GetNodeIndex(const void* node);
    int GetCellDataIndex(const void* data);
    void SortCells(int (*compareNodes)(cocos2d::CCNode** a, cocos2d::CCNode** b));

    // Engine operations.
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

    // Set-up.
    void SetDelegate(vqListViewCellDelegate* delegate) { m_pDelegate = delegate; }
    vqListViewCellDelegate* GetDelegate() const { return m_pDelegate; }
    // The owning control's event object (not retained); it gets the 4001-4100 notifications.
    void SetOwner(CVQEvent* owner) { m_pOwner = owner; }
    CVQEvent* GetOwner() const { return m_pOwner; }

    // State.
    bool IsVertical() const { return m_nDirection == kDirectionVertical; }
    int GetCellCount() const { return m_cells.Size(); }
    CListViewCellInfo* GetCellAt(int index) const;
    int GetLayoutCount() const { return m_layout.Size(); }
    CListViewCellInfo* GetLayoutCell(int index) const;
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetLastVisible() const { return m_nLastVisible; }
    int GetMeasuredCount() const { return m_nMeasured; }
    int GetUnloadQueueLength() const { return m_unload.Size(); }
    // Whether the row left the view and waits for the next release pass.
    bool IsWaitingForRelease(const CListViewCellInfo* cell) const { return m_unload.Contains(cell); }
    cocos2d::CCSprite* GetTopSpinner() const { return m_pTopSpinner; }
    cocos2d::CCSprite* GetBottomSpinner() const { return m_pBottomSpinner; }
    bool IsNextPending() const { return m_bNextPending; }
    bool IsShowingEnd();

    // Row placement and look: alignment of a node in its row (vertical lists), margins around every row
    // node, the gap between rows, the space before the first row, and the colour of the cell layers.
    int alignment = kAlignCentre;
    float margin = 0;
    float spacing = 1;
    float topMargin = 0;
    float leftMargin = 0;
    bool centreWhenShort = false;
    cocos2d::ccColor3B rowColor{255, 255, 255};
    cocos2d::GLubyte rowOpacity = 0;
    // Touch handling: swallow touches, claim and ignore touches the scroll view refused, no tap events.
    bool swallowTouches = false;
    bool claimAllTouches = false;
    bool tapsDisabled = false;
    // Measure (and keep) every row on reload; Reload does nothing while reloadEnabled is off.
    bool measureAll = false;
    bool reloadEnabled = true;

private:
    friend class CListViewCellInfo;
    // Keeps the look-up of rows by node current as a row's node comes and goes.
    void OnRowNodeChanged(CListViewCellInfo* cell, cocos2d::CCNode* before);

    int LayoutIndexOf(const CListViewCellInfo* cell) const;
    int LayoutIndexOfData(vqListViewCellNodeData* data);
    int LayoutIndexOfNode(cocos2d::CCNode* node) const;
    CListViewCellInfo* CellOfData(vqListViewCellNodeData* data);
    CListViewCellInfo* CellOfNode(cocos2d::CCNode* node) const;
    bool AddCellAt(int index, vqListViewCellNodeData* data, int group);
    void RemoveCellInfo(CListViewCellInfo* cell);
    bool RemoveCellsKeyed(int group, const int* id);

    // Layout. Rows whose controls are not built yet may stand in with a guessed length (see
    // GuessRowsAboveTheEnd); laying rows out keeps those guesses unless it is to build every row.
    enum class RowSizing { KeepGuesses, Build };
    std::vector<CListViewCellInfo*> RowsNotHidden();
    float RowExtent(const CListViewCellInfo* cell) const;
    void MeasureRow(CListViewCellInfo* cell, RowSizing sizing);
    void LayoutRow(int index, RowSizing sizing = RowSizing::KeepGuesses);
    void LayoutRange(int from, int to, RowSizing sizing = RowSizing::KeepGuesses);
    // Builds the rows a vertical list shows at its end and lets the unbuilt rows above them stand in with
    // the mean length of those, so reaching the end of a long list builds a screenful of controls.
    void GuessRowsAboveTheEnd();
    // Builds the guessed rows in view and lays the rows after them out again; when a row that was built
    // before shows below them, it keeps its place on screen. False when no row in view was guessed.
    bool BuildGuessedRowsInView();
    // Lays out the rows through index, and those after it within `beyond` of its far edge.
    void MeasureThrough(int index, float beyond = 0);
    // Builds the guessed rows within a view's length before and after the row, so a view moved to it
    // lands where asked; the first row built, or -1.
    int BuildGuessedRowsNear(int index);
    float FarEdge(const CListViewCellInfo* cell) const;
    bool UpdateContentSize(bool vertical, float extra);
    // The container offset that shows the end of the content.
    cocos2d::CCPoint EndOffset();
    bool FeedEnd(cocos2d::CCNode* node, int dropFirst);
    // The first row in view that is not among the first `dropped` rows, or null.
    CListViewCellInfo* FirstVisibleAfter(int dropped);
    // Where the row's far edge lies in the view, along the list.
    float OnScreen(const CListViewCellInfo* cell);
    // Moves the laid-out rows so that the first one lies where a layout from the top puts it.
    void ShiftRowsToTheFirst();
    void MoveContainerBy(float dy);

    // Visible range.
    void UpdateVisible();
    void UpdateVisibleY();
    void UpdateVisibleX();
    void ComputeRangeY();
    void ComputeRangeX();
    int FindFirstVisibleY(float viewTop);
    int FindLastVisibleY(float viewBottom);
    int FindFirstVisibleX(float viewLeft);
    int FindLastVisibleX(float viewRight);
    void HideOldRange(int oldFirst, int oldLast, bool unloadAtOnce);
    void ShowCell(CListViewCellInfo* cell);
    void HideCell(CListViewCellInfo* cell);
    void QueueUnload(CListViewCellInfo* cell);
    void ScheduleReleasePass();
    void OnReleasePassDue(float dt);
    void Dequeue(CListViewCellInfo* cell);
    void UnloadPending();
    void NotifyRangeChanged();

    // Moving the view to a row.
    void KeepIndexInView(int index);
    void CenterIndex(int index);
    void ScrollIndexToTop(int index);
    void SetContainerPositionClamped(cocos2d::CCPoint position);
    cocos2d::CCPoint ClampOffset(cocos2d::CCPoint offset);

    // Touch.
    bool TouchBeganCheck(cocos2d::CCTouch* touch);
    void CheckPagingAtTouchEnd();
    void FireShowNext();
    void FireShowPrev();
    void StopSpinners();
    void ScheduleShowNextCheck();
    float InchesBetween(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b) const;
    void VisitRows();

    static int CompareCells(const void* a, const void* b);
    static bool IsReadyNodeRow(const CListViewCellInfo* cell);

    // Every row cell in row order, retained; the flags mark the hidden ones.
    CListViewRowOrder m_cells{&CListViewCellInfo::cellSlot, true};
    int m_nDirection = kDirectionVertical;
    float m_fDesignScale = 1;
    float m_fTopInset = 0;
    cocos2d::CCPoint m_lastBeganLocation;
    int64_t m_lastBeganMs = 0;
    cocos2d::CCSprite* m_pTopSpinner = nullptr;     // a child of the container
    cocos2d::CCSprite* m_pBottomSpinner = nullptr;  // a child of the container
    bool m_bMoved = false;
    cocos2d::CCPoint m_touchLocation;
    bool m_bIgnoreThisTouch = false;
    bool m_bReloading = false;
    bool m_bVisitingRows = false;
    bool m_bRelayoutPending = false;
    bool m_bClampPositioning = false;
    bool m_bUpdating = false;
    bool m_bNextPending = false;
    bool m_bKeepPosition = false;
    CListViewCellInfo* m_pPressedCell = nullptr;  // not retained; cleared when the cell goes
    bool m_bOwnerNotified = false;
    CVQEvent* m_pOwner = nullptr;
    // Rows taking part in the layout, in display order.
    CListViewRowOrder m_layout{&CListViewCellInfo::layoutSlot};
    // Rows out of view whose nodes are to be released, in the order they left.
    CListViewRowOrder m_unload{&CListViewCellInfo::releaseSlot};
    std::unordered_map<const cocos2d::CCNode*, CListViewCellInfo*> m_rowOfNode;
    int m_nHiddenCount = 0;
    int m_nFirstVisible = -1;
    int m_nLastVisible = -1;
    int m_nMeasured = -1;
    vqListViewCellDelegate* m_pDelegate = nullptr;
    int64_t m_lastUnloadSeconds = 0;
};
