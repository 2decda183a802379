/*
 * Reads a picture or document from the top level of the body and describes it as a resource item.
 */
#include "features/chat/core/vqWeChatContentImgInfo.h"

#include "base/vqJson.h"

bool vqWeChatContentImgInfo::parse(vqJson* body) {
    if (!vqWeChatContentBaseInfor::parse(body))
        return false;
    file = body->getString("Name", "");
    width = body->getInt("Width", 0);
    height = body->getInt("Height", 0);
    // A missing action means a plain picture; unknown numbers are kept and listed as "image".
    action = body->getInt("action", kPlain);
    title = body->getString("title", "");
    key = body->getString("key", "");
    return true;
}

bool vqWeChatContentImgInfo::appendResource(vqJson* list) const {
    if (list == nullptr)
        return false;
    auto* item = new vqJson();
    item->setString("type", action == kDocument ? "doc" : "image");
    item->setStdString("res", file);
    // The item of a document carries no size, even if the body gave one.
    if (action != kDocument) {
        item->setInt("width", width);
        item->setInt("height", height);
    }
    return list->appendObjectToArray(nullptr, item, true);
}
