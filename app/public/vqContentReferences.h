#pragma once

#include "app/public/vqUriOrigin.h"
#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {
class CCNode;
}

// The answer to a content request: (result, message, title, picture, view, userData). Result 0 the item was
// found, -1 it is gone, else a failure; the message is "" on success, else a text or an "@" key. The title
// and picture come with a summary, the view with an item's information.
typedef void (cocos2d::CCObject::*SEL_vqContentCallBack)(int result, const std::string& message,
                                                         const std::string& title, const std::string& image,
                                                         cocos2d::CCNode* view, int userData);
#define content_selector(_SELECTOR) (SEL_vqContentCallBack)(&_SELECTOR)

// Items other apps share, reached through the parser of the app that owns them. Every operation answers
// false when that app has no parser.
class vqContentReferences {
public:
    // A view of the item asked for with its information. Kind and flags travel as 16-bit values, width and
    // height as signed 16-bit ones.
    struct View {
        int contentKind = 0;
        int flags = 0;
        int width = 0;
        int height = 0;
    };

    // Fetches the item and answers its title and picture. The target is held until the answer and is not
    // called when nothing else holds it any more; with showWaiting the waiting box shows meanwhile. True
    // means exactly one answer comes.
    static bool RequestContentSummary(int appId, cocos2d::CCObject* target, SEL_vqContentCallBack callback,
                                      int userData, bool showWaiting, const std::string& reference);
    // Fetches the item as `view.contentKind` and answers a view of it of that size.
    static bool RequestContentInfo(int appId, const View& view, cocos2d::CCObject* target,
                                   SEL_vqContentCallBack callback, int userData, bool showWaiting,
                                   const std::string& reference);
    // Opens the item (for a comment on it, when the numbers are set); its link runs as coming from
    // `origin`, the source of the reference.
    static bool OpenContentReference(int appId, int commentId, int commentSubId, int commentUserId,
                                     const std::string& reference, const std::string& commentText,
                                     vqUriOrigin origin);
    static bool OpenContentReference(int appId, const std::string& reference, vqUriOrigin origin);
    // Posts a reply to a comment made on the item; true when it was started.
    static bool ReplyContentComment(int appId, int commentId, int commentSubId, int commentUserId,
                                    const std::string& reference, const std::string& commentText,
                                    const std::string& replyText);
};
