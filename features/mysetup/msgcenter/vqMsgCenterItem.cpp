/*
 * Turns one JSON element of the list reply into a message and compares messages for the list's
 * duplicate check.
 */
#include "features/mysetup/msgcenter/vqMsgCenterItem.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

namespace {

// A "sub_id" longer than any content reference names none.
constexpr size_t kMostSubIdBytes = 64 * 1024;

}  // namespace

vqMsgCenterItem vqMsgCenterItem::Read(vqJson* element, int kind) {
    vqMsgCenterItem item;
    item.kind = kind;
    item.msgTime = element->getInt64("msg_time", 0);
    item.text = element->getString("text", "");
    item.appId = element->getInt("app_id", -1);
    item.fromUser = element->getInt("from_user", -1);
    const std::string subId = element->getString("sub_id", "");
    vqJson inner;
    // "sub_id" is a string that itself holds JSON. If it is too long or cannot be parsed, the
    // content id and link stay empty and both comment ids stay -1; if it parses without those ids,
    // they become 0.
    if (subId.size() <= kMostSubIdBytes && inner.parse(subId.c_str())) {
        item.contentId = inner.getString("content_id", "");
        item.commentIdSelf = inner.getInt("comment_id_self", 0);
        item.commentId = inner.getInt("comment_id", 0);
        item.appLink = inner.getString("app_link", "");
    }
    // The hint becomes part of the text, so SameMessage compares it too.
    if (!item.appLink.empty())
        item.text += GetRscString("@msgcenter_click", "");
    return item;
}

bool vqMsgCenterItem::SameMessage(const vqMsgCenterItem& other) const {
    return msgTime == other.msgTime && text == other.text && appId == other.appId &&
           contentId == other.contentId && commentId == other.commentId &&
           commentIdSelf == other.commentIdSelf && fromUser == other.fromUser;
}
