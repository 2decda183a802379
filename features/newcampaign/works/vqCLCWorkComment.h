#pragma once

#include "engine/core/CCLayer.h"

class CLCBase;
class vqWorkData;
class vqWorkDelegate;
namespace cocos2d {
class CCLayerColor;
}

// The layer under a work card that hosts the work's comment widget on a white ground, telling the list of
// the widget's shares, deletes, scrolls and size changes. It holds its work. UI thread only.
class vqCLCWorkComment : public cocos2d::CCLayer {
public:
    static vqCLCWorkComment* create(vqWorkDelegate* delegate, vqWorkData* work);
    ~vqCLCWorkComment() override;

    bool onCommentEvent(int event, void* p1, void* p2, void* userData);
    // The list took the current height.
    void markApplied() {
        m_fAppliedHeight = m_fCurrentHeight;
        m_nChanges = 0;
    }
    // The list forgets the work: the widget's later events reach nobody.
    void detach();

    vqWorkData* work() const { return m_pWork; }
    CLCBase* widget() const { return m_pWidget; }
    float currentHeight() const { return m_fCurrentHeight; }
    float appliedHeight() const { return m_fAppliedHeight; }
    int changeCount() const { return m_nChanges; }

private:
    vqCLCWorkComment(vqWorkDelegate* delegate, vqWorkData* work);
    bool initLayer();
    // The widget's height, kept between 0 and the size it really has.
    float widgetHeight() const;
    void takeWidgetSize();

    vqWorkDelegate* m_pDelegate;
    vqWorkData* m_pWork;           // retained
    CLCBase* m_pWidget = nullptr;  // retained
    cocos2d::CCLayerColor* m_pBackground = nullptr;
    float m_fCurrentHeight = 0;
    float m_fAppliedHeight = 0;
    int m_nChanges = 0;
};
