#pragma once

#include "engine/core/CCObject.h"

class CLCBase;
class vqHttpResponse;

// The floating cart button of the mall's book lists: a clone of the layout's "Panel_44" over the screen, shown
// once the cart's count comes, with the count on its badge; adding a book asks the count again. The pulse
// goes to the named part of the button.
class vqBookMallFloatingCart : public cocos2d::CCObject {
public:
    static constexpr int kZOrder = 20;
    static constexpr int kTouchPriority = -20;

    // Null when the template cannot be cloned; the button is added to root, hidden.
    static vqBookMallFloatingCart* Create(CLCBase* root, CLCBase* buttonTemplate, const char* pulsed);

    CLCBase* button() const { return m_pButton; }
    void hide();
    void show();
    void requestCount();
    void add(int productId);
    void OnCountReply(int status, vqHttpResponse* response, void* userData);
    void OnAddReply(int status, vqHttpResponse* response, void* userData);

private:
    void OnButtonTouch(cocos2d::CCNode* node, int phase);

    CLCBase* m_pButton = nullptr;
    const char* m_pulsed = nullptr;
};
