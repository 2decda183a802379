/*
 * Reads a video's fields from the "ext" object and can describe the video again as a resource item
 * for a list.
 */
#include "features/chat/core/vqWeChatContentExtVideoInfo.h"

#include "base/vqJson.h"

bool vqWeChatContentExtVideoInfo::parse(vqJson* body) {
    if (!vqWeChatContentBaseInfor::parse(body))
        return false;
    vqJson* ext = body->getObject("ext", false);
    // Only a missing "ext" fails here; a missing size or duration is read as zero.
    if (ext == nullptr)
        return false;
    preview = ext->getString("preview", "");
    video = ext->getString("video", "");
    width = ext->getInt("width", 0);
    height = ext->getInt("height", 0);
    durationSeconds = ext->getFloat("duration", 0);
    return true;
}

bool vqWeChatContentExtVideoInfo::appendResource(vqJson* list) const {
    if (list == nullptr)
        return false;
    auto* item = new vqJson();
    item->setString("type", "video");
    item->setStdString("res", video);
    item->setInt("width", width);
    item->setInt("height", height);
    // The fraction is cut off: 12.9 seconds are listed as 12.
    item->setInt("duration", static_cast<int>(durationSeconds));
    return list->appendObjectToArray(nullptr, item, true);
}
