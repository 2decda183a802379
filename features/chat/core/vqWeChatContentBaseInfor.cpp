/*
 * Reads the one field common to all bodies and refuses a null body.
 */
#include "features/chat/core/vqWeChatContentBaseInfor.h"

#include "base/vqJson.h"

bool vqWeChatContentBaseInfor::parse(vqJson* body) {
    if (body == nullptr)
        return false;
    m_strType = body->getString("Type", "");
    return true;
}
