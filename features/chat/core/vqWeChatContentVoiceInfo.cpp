/*
 * Reads the voice file reference and its length; missing fields become empty or zero.
 */
#include "features/chat/core/vqWeChatContentVoiceInfo.h"

#include "base/vqJson.h"

bool vqWeChatContentVoiceInfo::parse(vqJson* body) {
    if (!vqWeChatContentBaseInfor::parse(body))
        return false;
    file = body->getString("Name", "");
    durationMs = body->getInt("Duration", 0);
    return true;
}
