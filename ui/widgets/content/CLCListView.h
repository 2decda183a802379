#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <optional>

class CListView;
class vqListViewCellNodeData;

// A virtualised list in a layout: the program's list view with its cells made lazily from cell data.
// Every event of the list reaches the screen unchanged through the control's event object: the list's
// own (taps, paging) through OnListEvent, the owner's (row taps and touches) directly.
class CLCListView : public CLCBase {
public:
    static constexpr int kTypeCode = 27;

    CREATE_FUNC(CLCListView);
    CLCListView();
    ~CLCListView() override;

    // Direction 1 vertical, 0 horizontal.
    bool InitList(int direction, int tag, const char* name, cocos2d::CCPoint position, cocos2d::CCSize size);
    void SetViewSize(const cocos2d::CCSize& size);
    cocos2d::CCSize GetViewSize();
    cocos2d::CCPoint GetContentOffset();
    int GetCellCount();
    bool AppendCell(vqListViewCellNodeData* data);
    // The node loaded for the row; null for a row out of range or not loaded.
    cocos2d::CCNode* GetItemAt(int row);
    vqListViewCellNodeData* GetCellAt(int row);
    int GetNodeIndex(const void* node);
    void ScrollToCell(vqListViewCellNodeData* data);
    void UpdateCell(vqListViewCellNodeData* data);
    bool OnListEvent(int id, void* data1, void* data2, void* userData);

    virtual void SetContentOffset(cocos2d::CCPoint offset, bool animated);
    virtual void Relayout(int mode);
    // A row showing the node at the index (appended for -1).
    virtual bool AddItem(cocos2d::CCNode* node, int index);
    // A shown copy of the row template of that name, appended under the order; the template leaves the
    // list. Null when the list has no such row.
    CLCBase* AddRowFromTemplate(const char* name, int order);
    virtual bool RemoveCell(vqListViewCellNodeData* data);
    // Every row goes; the list stays empty until rows are added again.
    void RemoveAll();
    virtual void SetTouchViewRect(const cocos2d::CCRect& rect, bool clip);
    virtual cocos2d::CCRect GetTouchViewRect();
    // The new list takes the old one's place, size and view; null or the list held changes nothing.
    virtual void ReplaceList(CListView* list);

    void setContentSize(const cocos2d::CCSize& size) override;
    const cocos2d::CCSize& getContentSize() const override;
    cocos2d::CCArray* GetItems() override;
    CLCBase* FindByName(const char* text) override;
    // The list's own row of that name, never a widget of that name inside another row.
    CLCBase* FindRow(const char* text);
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;
    void ResetBeforeInit() override;

    CListView* listView = nullptr;

private:
    // Without a direction the list keeps its default view.
    CListView* MakeList(const cocos2d::CCSize& viewSize, std::optional<int> direction);
    void Adopt(CListView* list);
    void Release(CListView* list);
};
