/*
 * Turns a command body into a code and, for a mute, a user list and a length. An unknown command
 * still parses and keeps the code kUnknown.
 */
#include "features/chat/core/vqWeChatContentCmdInfo.h"

#include "base/vqJson.h"

#include <cstring>

bool vqWeChatContentCmdInfo::parse(vqJson* body) {
    if (!vqWeChatContentBaseInfor::parse(body))
        return false;
    const char* command = body->getString("Cmd", "");
    if (std::strcmp(command, "DeleteMessage") == 0) {
        m_nCode = kDeleteMessage;
    } else if (std::strcmp(command, "CancleMessage") == 0) {
        m_nCode = kCancelMessage;
    } else if (std::strcmp(command, "BanUser") == 0) {
        m_nCode = kBanUser;
        vqJson param;
        const char* p1 = body->getString("P1", "");
        // P1 is JSON text inside a string, hence the second parse; if it is empty or malformed,
        // the code stays kBanUser with its lists untouched.
        if (*p1 != '\0' && param.parse(p1)) {
            std::vector<int> ids;
            param.getIntVector("banned_user", &ids);
            if (ids.size() > kMaxBannedUsers)
                ids.resize(kMaxBannedUsers);
            m_bannedUsers.assign(ids.begin(), ids.end());
            m_nBanLength = param.getInt("ban_minutes", 0);
        }
    }
    return true;
}
