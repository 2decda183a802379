#pragma once

#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Widget.h"
#include "runtime/CVQEvent.h"

namespace cocos2d {
class CCArray;
}

// A viewer laid over the running scene, 80 % of the window or all of it, with a white toolbar along its
// bottom: exit, previous (with paging), full screen (when allowed), next (with paging). Modal, it takes
// every touch of the window until it exits. Events: 1 exit (a consuming handler keeps the view open),
// 2 next, 3 previous.
class CDocumentView : public cocos2d::CCLayerColor, public CVQEvent {
public:
    enum { kEventExit = 1, kEventNext = 2, kEventPrevious = 3 };
    static constexpr float kToolbarHeight = 80;
    static constexpr float kWindowShare = 0.8f;

    CREATE_FUNC(CDocumentView);
    ~CDocumentView() override;

    virtual bool Show();
    virtual void Layout();
    virtual void ShowToolbar(bool visible);
    virtual void ToggleToolbar();
    // A button of the picture after the last one; false for a picture of no width.
    virtual bool AddToolbarButton(const char* image, cocos2d::CCObject* target, cocos2d::ui::SEL_TouchEvent handler);
    virtual bool HasToolbarButtons() { return true; }
    virtual bool AddExtraButtons() { return true; }
    virtual bool AfterToolbarButtons() { return true; }
    virtual void OnExit(cocos2d::CCObject* sender, int type);
    virtual void OnFullScreen(cocos2d::CCObject* sender, int type);
    virtual void OnPrevious(cocos2d::CCObject* sender, int type);
    virtual void OnNext(cocos2d::CCObject* sender, int type);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void SetFullScreen(bool on) { m_bFullScreen = on; }
    void SetModal(bool on) { m_bModal = on; }
    void SetFullScreenAllowed(bool allowed) { m_bFullScreenAllowed = allowed; }
    void SetPaging(bool on) { m_bPaging = on; }
    bool IsFullScreen() const { return m_bFullScreen; }
    bool IsPaging() const { return m_bPaging; }
    cocos2d::CCLayerColor* GetToolbar() const { return m_pToolbar; }
    bool IsToolbarShown() const { return m_pToolbar && m_pToolbar->getParent() == this; }
    cocos2d::CCArray* GetToolbarButtons() const { return m_pButtons; }

protected:
    CDocumentView();

private:
    void FitIntoWindow();
    void EndModal();

    bool m_bFullScreen = false;
    bool m_bModal = false;
    bool m_bModalEntered = false;
    bool m_bFullScreenAllowed = true;
    bool m_bPaging = false;
    cocos2d::CCLayerColor* m_pToolbar = nullptr;  // retained
    cocos2d::CCArray* m_pButtons = nullptr;       // retained
    cocos2d::ui::Widget* m_pTouchedButton = nullptr;
};
