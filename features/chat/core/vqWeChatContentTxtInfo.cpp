/*
 * Reads the message text; a body without "Text" parses as empty text.
 */
#include "features/chat/core/vqWeChatContentTxtInfo.h"

#include "base/vqJson.h"

bool vqWeChatContentTxtInfo::parse(vqJson* body) {
    if (!vqWeChatContentBaseInfor::parse(body))
        return false;
    m_strText = body->getString("Text", "");
    return true;
}
