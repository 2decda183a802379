#pragma once

#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {
class CCNode;
}

// The answer to a content request: (status, value, title, pictures as JSON, view, userData). The title and
// pictures come with a summary, the view with an item's information.
typedef void (cocos2d::CCObject::*SEL_vqContentCallBack)(int status, int value, const std::string& title,
                                                         const std::string& imagesJson, cocos2d::CCNode* view,
                                                         int userData);
#define content_selector(_SELECTOR) (SEL_vqContentCallBack)(&_SELECTOR)

// Items other apps share, reached through the parser of the app that owns them. Every operation answers
// false when that app has no parser.
class vqContentReferences {
public:
    // A view of the item asked for with its information.
    struct View {
        int contentKind = 0;
        int value = 0;
        int width = 0;
        int height = 0;
    };

    // Fetches the item and answers its title and pictures. The target is held until the answer and is not
    // called when nothing else holds it any more; with showWaiting the waiting box shows meanwhile.
    static bool RequestContentSummary(int appId, cocos2d::CCObject* target, SEL_vqContentCallBack callback,
                                      int userData, bool showWaiting, const std::string& reference);
    // Fetches the item as `view.contentKind` and answers a view of it of that size.
    static bool RequestContentInfo(int appId, const View& view, cocos2d::CCObject* target,
                                   SEL_vqContentCallBack callback, int userData, bool showWaiting,
                                   const std::string& reference);
    static bool OpenContentReference(int appId, const std::string& reference);
    static bool OpenContentComments(int appId, const std::string& reference);
};
