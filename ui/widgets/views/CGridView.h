#pragma once

#include "runtime/CVQEvent.h"
#include "ui/widgets/vqScrollView.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCArray;
namespace ui {
class CheckBox;
}
}  // namespace cocos2d

// One cell or group header of a grid: its node, its check box (both retained) and its group (the index
// of its header; -1 for headers).
class CGridViewCellInfo : public cocos2d::CCObject {
public:
    static CGridViewCellInfo* create();
    ~CGridViewCellInfo() override;

    // Whether a point of the grid's container lies in the node's scaled rectangle.
    virtual bool HitTest(const cocos2d::CCPoint& point);
    void SetNode(cocos2d::CCNode* node);
    void SetCheckBox(cocos2d::ui::CheckBox* box);
    // A cell is shown while its node has a parent.
    bool IsShown() const;

    cocos2d::CCNode* m_pNode = nullptr;
    cocos2d::ui::CheckBox* m_pCheckBox = nullptr;
    int m_nGroup = -1;
    // Hidden by the grid while far from the view.
    bool m_bCulled = false;
};

// A scrolling grid of equally sized cells with optional group headers, check boxes for single (radio)
// or multiple choice and pull indicators above and below the content. Events (id: data, sender):
// 51 a cell tapped (node, touch), 52 a tap beside every cell, 53 a touch began outside the view,
// 54 / 55 the top / bottom indicator pulled fully into view, 57 a check box changed by a tap (new state,
// touch), 58 a cell held 500 ms (node; a listener that consumes it keeps the release from firing 51).
class CGridView : public vqScrollView, public CVQEvent {
public:
    enum {
        kEventCellTapped = 51,
        kEventBackgroundTap = 52,
        kEventTouchOutside = 53,
        kEventTopPulled = 54,
        kEventBottomPulled = 55,
        kEventCheckChanged = 57,
        kEventLongPress = 58,
    };
    enum { kDirectionHorizontal = 0, kDirectionVertical = 1 };

    static CGridView* create();
    ~CGridView() override;
    bool init() override;

    virtual bool AddGroupHeader(cocos2d::CCNode* node);
    virtual void ScrollToTop();
    virtual void ScrollToBottom();
    virtual CGridViewCellInfo* NewCellInfo();
    virtual bool AddCell(cocos2d::CCNode* node, int group);
    virtual bool RemoveCell(cocos2d::CCNode* node);
    virtual bool RemoveAllCells();
    virtual bool Init(cocos2d::CCSize viewSize, int direction, cocos2d::CCSize cellSize, float horizontalGap,
                      float verticalGap);
    virtual bool InitView(cocos2d::CCSize viewSize, int direction);
    virtual void Layout();
    virtual void LayoutJustified();
    virtual bool IsCellTapIgnored(cocos2d::CCNode* /*node*/) { return false; }
    virtual bool IsBackgroundTapSilenced() { return false; }
    virtual CGridViewCellInfo* HeaderAtTouch(cocos2d::CCTouch* touch);
    virtual CGridViewCellInfo* CellAtTouch(cocos2d::CCTouch* touch);

    void setContentSize(const cocos2d::CCSize& size) override;
    void visit() override;
    // Off: the user cannot drag the content and the wheel leaves the grid alone.
    void enableScrollDarg(bool enable);
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void ShowGroupHeaders(bool show);
    // Radio choice: ticks the cell, unticks every other shown cell and lays out again. False for an index
    // out of range or a hidden cell.
    bool SelectOnly(int index);
    bool ShowCell(int index, bool show);
    bool ShowCellByNode(cocos2d::CCNode* node, bool show);
    void UpdateCheckBoxes();

    cocos2d::CCArray* GetCells() { return m_pCells; }
    cocos2d::CCArray* GetHeaders() { return m_pHeaders; }
    CGridViewCellInfo* CellAt(int index);
    int GetSelectedIndex() const { return m_nSelectedIndex; }
    bool IsChecked(int index);
    void SetGrouped(bool grouped) {
        m_bGrouped = grouped;
        m_bBandStale = true;
    }
    void SetHeaderTogglesGroup(bool on) { m_bHeaderTogglesGroup = on; }
    void SetCheckBoxAlignment(int alignment) { m_nCheckBoxAlign = alignment; }
    void SetCheckBoxOffset(const cocos2d::CCPoint& offset) { m_checkBoxOffset = offset; }
    // Pictures of the boxes of cells added from now on (after InitView, which sets the default ones).
    void SetCheckBoxImages(const std::string& unchecked, const std::string& checked) {
        m_strCheckImage = unchecked;
        m_strCheckedImage = checked;
    }
    void SetCheckBoxScale(float scale) { m_fCheckBoxScale = scale; }
    // Before InitView: radio mode picks the round pictures.
    void SetRadioMode(bool radio) { m_bRadioMode = radio; }
    void ShowCheckBoxes(bool show);
    bool AreCheckBoxesShown() const { return m_bShowCheckBoxes; }
    void SetStrictCheckArea(bool strict) { m_bStrictCheckArea = strict; }
    void SetCentreContent(bool centre) { m_bCentreContent = centre; }
    void SetCentreRows(bool centre) { m_bCentreRows = centre; }
    void SetMargins(float left, float top) {
        m_fLeftMargin = left;
        m_fTopMargin = top;
    }
    void SetHeaderTapMargin(float margin) { m_fHeaderTapMargin = margin; }
    // Nodes in the content (added by the owner) placed above and below it.
    void SetPullIndicators(cocos2d::CCNode* top, cocos2d::CCNode* bottom);
    const cocos2d::CCSize& GetCellSize() const { return m_cellSize; }
    int GetGridDirection() const { return m_nDirection; }

private:
    CGridViewCellInfo* MakeInfo(cocos2d::CCNode* node, int group);
    void DropCell(CGridViewCellInfo* info);
    int ShownCount();
    int ShownCountInGroup(int group);
    void SetContentKeepingTop(const cocos2d::CCSize& size);
    void ShowTop();
    void LayoutVertical();
    void LayoutHorizontal();
    void LayoutGrouped();
    void JustifyVertical();
    void JustifyHorizontal();
    void JustifyGrouped();
    void PlaceBox(CGridViewCellInfo* info);
    void PlacePullIndicators();
    void EndTap(cocos2d::CCTouch* touch);
    void ToggleCell(CGridViewCellInfo* cell, cocos2d::CCTouch* touch);
    void ToggleHeader(CGridViewCellInfo* header, cocos2d::CCTouch* touch);
    // Cells more than a view away from it are hidden, so a frame visits what can show, whatever the count.
    void CullCells();
    void CullAll(float low, float high);
    bool InBand(unsigned int index, float low, float high, bool outOfContainer);
    void SetCulled(unsigned int index, bool culled);
    void SetCellCulled(CGridViewCellInfo* info, bool culled);

    cocos2d::CCArray* m_pCells = nullptr;
    cocos2d::CCArray* m_pHeaders = nullptr;
    bool m_bGrouped = false;
    bool m_bHeaderTogglesGroup = true;
    int m_nCheckBoxAlign = 1;
    cocos2d::CCPoint m_checkBoxOffset;
    bool m_bRadioMode = false;
    bool m_bShowCheckBoxes = false;
    bool m_bStrictCheckArea = false;
    int m_nSelectedIndex = -1;
    bool m_bCentreContent = false;
    bool m_bCentreRows = false;
    int m_nDirection = kDirectionVertical;
    cocos2d::CCSize m_cellSize = cocos2d::CCSize(40, 40);
    float m_fCheckBoxScale = 50.0f / 96;
    float m_fHorizontalGap = 0;
    float m_fVerticalGap = 0;
    float m_fHeaderTapMargin = 30;
    float m_fLeftMargin = 0;
    float m_fTopMargin = 0;
    cocos2d::CCNode* m_pTopIndicator = nullptr;
    cocos2d::CCNode* m_pBottomIndicator = nullptr;
    std::string m_strCheckImage;
    std::string m_strCheckedImage;
    int64_t m_nTouchStartTime = 0;
    cocos2d::CCPoint m_touchStart;
    bool m_bMoved = false;
    CGridViewCellInfo* m_pTouchedCell = nullptr;
    bool m_bLongPressFired = false;
    bool m_bTapAllowed = true;
    bool m_bScrollDrag = true;
    bool m_bWheelRegistered = false;
    // Cells in [m_nBandFirst, m_nBandLast] are left to visit; the band is remade after a change of cells.
    int m_nBandFirst = 0;
    int m_nBandLast = -1;
    bool m_bBandStale = true;
    float m_fLastBandOffset = 0;
    bool m_bBandOffsetKnown = false;
};

// The node order screens sort a grid's cells by (CCArray::sortArray with CompareGridCells): set just
// before sorting; negative, 0 or positive as for qsort.
void SetGridNodeComparison(int (*compare)(cocos2d::CCNode* a, cocos2d::CCNode* b));
int CompareGridCells(const void* a, const void* b);
