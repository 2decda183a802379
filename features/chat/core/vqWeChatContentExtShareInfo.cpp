/*
 * Copies a shared link's fields out of the body's "ext" object.
 */
#include "features/chat/core/vqWeChatContentExtShareInfo.h"

#include "base/vqJson.h"

bool vqWeChatContentExtShareInfo::parse(vqJson* body) {
    if (!vqWeChatContentBaseInfor::parse(body))
        return false;
    vqJson* ext = body->getObject("ext", false);
    // Without "ext" the parse fails, although the type is already stored; fields missing inside it
    // just take their defaults.
    if (ext == nullptr)
        return false;
    title = ext->getString("title", "");
    contentText = ext->getString("cont", "");
    picture = ext->getString("image", "");
    link = ext->getString("url", "");
    subType = ext->getInt("sub_type", 0);
    width = ext->getInt("width", 0);
    height = ext->getInt("height", 0);
    return true;
}
