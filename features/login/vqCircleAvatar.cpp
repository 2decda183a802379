#include "features/login/vqCircleAvatar.h"

#include "engine/core/CCNode.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

CLCImage* vqCircleAvatar::Place(CCNode* placeholder, int userId) {
    CCNode* parent = placeholder ? placeholder->getParent() : nullptr;
    if (userId <= 0 || !parent)
        return nullptr;
    placeholder->setVisible(false);
    const CCRect box = placeholder->boundingBox();
    CLCImage* avatar = CLCImage::create();
    avatar->InitWithRect(box.size, box.origin, ccc3(255, 255, 255));
    // A user's logo is clipped to the circle stencil under its ring.
    avatar->SetUserLogo(userId, false);
    parent->addChild(avatar, kZOrder);
    return avatar;
}
