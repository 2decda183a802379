/*
 * Maps a body to a new content object, first by "Type" and then, for text, by the "type" number
 * inside "ext". The object is still empty, so the caller has to run parse on it and heed its
 * answer.
 */
#include "features/chat/core/vqWeChatContentFactory.h"

#include "base/vqJson.h"
#include "features/chat/core/vqWeChatContentCmdInfo.h"
#include "features/chat/core/vqWeChatContentExtShareInfo.h"
#include "features/chat/core/vqWeChatContentExtVideoInfo.h"
#include "features/chat/core/vqWeChatContentImgInfo.h"
#include "features/chat/core/vqWeChatContentTxtInfo.h"
#include "features/chat/core/vqWeChatContentVoiceInfo.h"

#include <strings.h>

namespace {

vqWeChatContentBaseInfor* makeFor(vqJson* body) {
    const char* type = body->getString("Type", "");
    if (strcasecmp(type, "text") == 0) {
        vqJson* ext = body->getObject("ext", false);
        // Plain text is text without "ext". With an unlisted number, as in "ext":{"type":7}, the
        // result is null even if the body has a "Text".
        if (ext == nullptr)
            return new vqWeChatContentTxtInfo();
        switch (ext->getInt("type", 0)) {
            case 1:
                return new vqWeChatContentExtShareInfo();
            case 2:
                return new vqWeChatContentExtVideoInfo();
            default:
                return nullptr;
        }
    }
    if (strcasecmp(type, "voice") == 0)
        return new vqWeChatContentVoiceInfo();
    if (strcasecmp(type, "image") == 0)
        return new vqWeChatContentImgInfo();
    if (strcasecmp(type, "cmd") == 0)
        return new vqWeChatContentCmdInfo();
    return nullptr;
}

}  // namespace

vqWeChatContentBaseInfor* vqWeChatContentFactory::create(vqJson* body) {
    if (body == nullptr)
        return nullptr;
    vqWeChatContentBaseInfor* content = makeFor(body);
    // The pool takes over the creator's reference; a caller that keeps the content longer must
    // retain it.
    if (content != nullptr)
        content->autorelease();
    return content;
}
