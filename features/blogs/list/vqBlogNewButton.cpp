/*
 * Places a touchable picture button over a page: it turns away a logged-in parent who has no
 * children, scales the picture by the screen's design scale, wraps it in a touch layer of the same
 * size and adds that layer to the page.
 */
#include "features/blogs/list/vqBlogNewButton.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CTouchLayer.h"

using namespace cocos2d;

namespace {
constexpr int kParentRole = 2;
}

CCNode* vqBlogNewButton::Add(CCLayer* page, CCObject* target, SEL_TouchNodeHandler tapped) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (user && user->m_nUserRole == kParentRole && !GetSessionDataServices().HasChildren())
        return nullptr;
    const float s = GetScreenStateServices().GetDesignScale();
    CCSprite* picture = CCSprite::create("images/ico/new.png");
    CTouchLayer* layer = CTouchLayer::create();
    if (!picture || !layer || picture->getContentSize().height <= 0)
        return nullptr;
    // The height test above keeps this from dividing by zero. With s at 0.5, a picture 256 high is
    // scaled by 64 / 256 = 0.25.
    picture->setScale(128 * s / picture->getContentSize().height);
    const CCSize size(picture->getContentSize().width * picture->getScaleX(), 128 * s);
    picture->setAnchorPoint(ccp(0, 0));
    layer->setContentSize(size);
    layer->addChild(picture);
    layer->setPosition(ccp((page->getContentSize().width - size.width) / 2, 30 * s));
    layer->EnableTouchWithPriority(kPriority);
    layer->AddTouchNode(picture, target, tapped, true);
    // Above the rows, not among them: a scroll view's own addChild would put it in the scrolled content.
    page->CCLayer::addChild(layer, 101, 0);
    return layer;
}
