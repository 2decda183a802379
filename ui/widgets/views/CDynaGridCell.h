#pragma once

#include "engine/core/CCLayer.h"
#include "ui/drawing/views/vqScrollWatch.h"

namespace cocos2d::extension {
class CCScrollView;
}

// A grid cell that makes its content only while it is near the visible part of its scroll view: within
// one view length of the window it is created, and only beyond two view lengths released, so that large
// grids keep few textures alive and a small scroll back and forth makes nothing again.
class CDynaGridCell : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CDynaGridCell);

    void visit() override;
    void onExit() override;

    virtual bool CreateContent() { return true; }
    virtual void ReleaseContent() { removeAllChildrenWithCleanup(true); }
    virtual bool IsDynamic() { return true; }
    virtual bool HasContent() { return getChildrenCount() > 0; }

    // Not retained: the view holds the cell. extent is the cell's length along the scroll direction.
    void SetScrollView(cocos2d::extension::CCScrollView* view, float extent) {
        m_pScrollView = view;
        m_fExtent = extent;
    }

private:
    void UpdateContent();

    cocos2d::extension::CCScrollView* m_pScrollView = nullptr;
    float m_fExtent = 0;
    vqScrollWatch m_scrollWatch;
};
