#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <vector>

class vqScrollView;

// A scrolling area in a layout: its child controls live in the container of the program's scroll view,
// which the mouse wheel and the page keys move. Made from a layout widget, it fits its content to the
// box of its children.
class CLCScrollView : public CLCBase {
public:
    static constexpr int kTypeCode = 26;
    static constexpr int kWheelPriority = 1;

    CREATE_FUNC(CLCScrollView);
    CLCScrollView();
    ~CLCScrollView() override;

    // Children other than the scroll view go into its container.
    void addChild(cocos2d::CCNode* child) override;
    void addChild(cocos2d::CCNode* child, int zOrder) override;
    void addChild(cocos2d::CCNode* child, int zOrder, int tag) override;

    cocos2d::CCArray* GetItems() override;
    void SetSize(const cocos2d::CCSize& size) override;
    cocos2d::CCSize GetSize() override;
    CLCBase* FindByName(const char* text) override;
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;

    virtual void ScrollToTop(bool animated);
    virtual void ScrollToEnd(bool animated);
    virtual void SetContentOffset(cocos2d::CCPoint offset, bool animated);
    virtual void SetTouchViewRect(const cocos2d::CCRect& rect, bool clip);
    virtual cocos2d::CCRect GetTouchViewRect();
    // Sizes the content to the box of the visible children (at least the view) and moves them into it.
    void FitContent();
    // Places the rows one under the other without gaps, the first at the top of the view, then fits the
    // content to them.
    void StackRows(const std::vector<CLCBase*>& rows);

    vqScrollView* scrollView = nullptr;

private:
    void MakeScrollView(const cocos2d::CCSize& viewSize, int direction);
};
