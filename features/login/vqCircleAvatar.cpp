#include "features/login/vqCircleAvatar.h"

#include "engine/core/CCNode.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

CLCImage* vqCircleAvatar::MakeAt(CCNode* placeholder) {
    CCNode* parent = placeholder ? placeholder->getParent() : nullptr;
    if (!parent)
        return nullptr;
    placeholder->setVisible(false);
    const CCRect box = placeholder->boundingBox();
    CLCImage* avatar = CLCImage::create();
    avatar->InitWithRect(box.size, box.origin, ccc3(255, 255, 255));
    parent->addChild(avatar, kZOrder);
    return avatar;
}

CLCImage* vqCircleAvatar::Place(CCNode* placeholder, int userId) {
    CLCImage* avatar = userId > 0 ? MakeAt(placeholder) : nullptr;
    // A user's logo is clipped to the circle stencil under its ring.
    if (avatar)
        avatar->SetUserLogo(userId, false);
    return avatar;
}

CLCImage* vqCircleAvatar::PlaceFile(CCNode* placeholder, const char* path) {
    CLCImage* avatar = path && *path ? MakeAt(placeholder) : nullptr;
    if (avatar) {
        avatar->SetClipImages("", "");
        avatar->SetImageFile(path);
    }
    return avatar;
}
